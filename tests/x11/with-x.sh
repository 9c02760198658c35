#!/usr/bin/env bash
# Runs a command on a display of its own: a fresh Xvfb on a free display number
# with the openbox window manager, so that frames, placement, focus and closing
# through the frame behave as on a desktop. Passes on the command's exit status.
# KR_SCREEN_SIZE sets another screen, as WIDTHxHEIGHTxDEPTH.
#   with-x.sh COMMAND [ARGUMENT...]
set -uo pipefail

readonly screen_size=${KR_SCREEN_SIZE:-1280x1024x24}
readonly ready_timeout_s=20
readonly start_tries=3

if [[ $# -eq 0 ]]; then
    echo "usage: $0 COMMAND [ARGUMENT...]" >&2
    exit 2
fi

workdir=$(mktemp -d "${TMPDIR:-/tmp}/with-x.XXXXXX") || exit 1
xvfb_pid=
openbox_pid=
reason=

# Stops the window manager and the server of a try that failed, or of the run.
stop_processes() {
    [[ -n "$openbox_pid" ]] && kill "$openbox_pid" 2>/dev/null && wait "$openbox_pid" 2>/dev/null
    [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    openbox_pid=
    xvfb_pid=
}

# Called by the trap, which shellcheck does not follow.
# shellcheck disable=SC2317
stop_servers() {
    stop_processes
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

# Settings, caches and runtime files of the window manager and the programs stay in
# the work folder, so runs do not meet.
export XDG_CONFIG_HOME="$workdir/config" XDG_CACHE_HOME="$workdir/cache" XDG_DATA_HOME="$workdir/data"
export XDG_RUNTIME_DIR="$workdir/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR" || fail "cannot create $XDG_RUNTIME_DIR"

# Called by wait_until, which shellcheck does not follow.
# shellcheck disable=SC2317
wm_ready() {
    xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'
}
# The window manager is up, or has ended without coming up, which no waiting mends.
# shellcheck disable=SC2317
wm_settled() {
    wm_ready || ! kill -0 "$openbox_pid" 2>/dev/null
}

# One try at the server and the window manager; sets reason where it fails.
start_servers() {
    # Xvfb picks a free display itself and writes its number once it accepts clients.
    rm -f "$workdir/displayfd"
    mkfifo "$workdir/displayfd" || fail "cannot create a pipe in $workdir"
    Xvfb -displayfd 3 -screen 0 "$screen_size" -nolisten tcp 3>"$workdir/displayfd" >"$workdir/xvfb.log" 2>&1 &
    xvfb_pid=$!
    if ! read -r -t "$ready_timeout_s" display_number <"$workdir/displayfd"; then
        reason="Xvfb did not start"
        return 1
    fi
    if ! [[ "$display_number" =~ ^[0-9]+$ ]]; then
        reason="Xvfb reported no display number"
        return 1
    fi
    export DISPLAY=":$display_number"
    openbox >"$workdir/openbox.log" 2>&1 &
    openbox_pid=$!
    if ! wait_until wm_settled || ! wm_ready; then
        reason="openbox did not start on $DISPLAY"
        return 1
    fi
}

# On a busy machine a server or the window manager sometimes fails to come up once; a fresh pair is tried before
# giving up.
for ((try = 1; ; try++)); do
    start_servers && break
    [[ $try -lt $start_tries ]] || fail "$reason, $start_tries times"
    echo "with-x.sh: $reason; trying again" >&2
    stop_processes
done

export QT_QPA_PLATFORM=xcb
"$@"
status=$?
exit "$status"
