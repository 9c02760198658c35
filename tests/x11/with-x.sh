#!/usr/bin/env bash
# Runs a command on a display of its own: a fresh Xvfb on a free display number
# with the openbox window manager, so that frames, placement, focus and closing
# through the frame behave as on a desktop. Passes on the command's exit status.
# KR_SCREEN_SIZE sets another screen, as WIDTHxHEIGHTxDEPTH.
#   with-x.sh COMMAND [ARGUMENT...]
set -uo pipefail

readonly screen_size=${KR_SCREEN_SIZE:-1280x1024x24}
readonly ready_timeout_s=20

if [[ $# -eq 0 ]]; then
    echo "usage: $0 COMMAND [ARGUMENT...]" >&2
    exit 2
fi

workdir=$(mktemp -d "${TMPDIR:-/tmp}/with-x.XXXXXX") || exit 1
xvfb_pid=
openbox_pid=

# Called by the trap, which shellcheck does not follow.
# shellcheck disable=SC2317
stop_servers() {
    [[ -n "$openbox_pid" ]] && kill "$openbox_pid" 2>/dev/null && wait "$openbox_pid" 2>/dev/null
    [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    rm -rf "$workdir"
}
trap stop_servers EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

fail() {
    echo "with-x.sh: $*" >&2
    [[ -s "$workdir/xvfb.log" ]] && sed 's/^/  Xvfb: /' "$workdir/xvfb.log" >&2
    [[ -s "$workdir/openbox.log" ]] && sed 's/^/  openbox: /' "$workdir/openbox.log" >&2
    exit 1
}

# Polls a command once every 0.1 s until it succeeds or the time runs out.
wait_until() {
    local tries=$((ready_timeout_s * 10))
    until "$@" >/dev/null 2>&1; do
        tries=$((tries - 1))
        [[ $tries -gt 0 ]] || return 1
        sleep 0.1
    done
}

# Xvfb picks a free display itself and writes its number once it accepts clients.
mkfifo "$workdir/displayfd" || fail "cannot create a pipe in $workdir"
Xvfb -displayfd 3 -screen 0 "$screen_size" -nolisten tcp 3>"$workdir/displayfd" >"$workdir/xvfb.log" 2>&1 &
xvfb_pid=$!
read -r -t "$ready_timeout_s" display_number <"$workdir/displayfd" || fail "Xvfb did not start"
[[ "$display_number" =~ ^[0-9]+$ ]] || fail "Xvfb reported no display number"
export DISPLAY=":$display_number"

# Settings, caches and runtime files of the window manager and the programs stay in
# the work folder, so runs do not meet.
export XDG_CONFIG_HOME="$workdir/config" XDG_CACHE_HOME="$workdir/cache" XDG_DATA_HOME="$workdir/data"
export XDG_RUNTIME_DIR="$workdir/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR" || fail "cannot create $XDG_RUNTIME_DIR"
openbox >"$workdir/openbox.log" 2>&1 &
openbox_pid=$!
# Called by wait_until, which shellcheck does not follow.
# shellcheck disable=SC2317
wm_ready() {
    xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'
}
wait_until wm_ready || fail "openbox did not start on $DISPLAY"

export QT_QPA_PLATFORM=xcb
"$@"
status=$?
exit "$status"
