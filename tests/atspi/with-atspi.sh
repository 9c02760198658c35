#!/usr/bin/env bash
# Runs a command on a D-Bus session bus of its own with the accessibility bus started on it and marked enabled,
# as a desktop does while a screen reader runs, so that applications started by the command offer their
# accessibility tree. Passes on the command's exit status.
#   with-atspi.sh COMMAND [ARGUMENT...]
set -uo pipefail

readonly ready_timeout_s=20

if [[ $# -eq 0 ]]; then
    echo "usage: $0 COMMAND [ARGUMENT...]" >&2
    exit 2
fi
# First a private session bus; the script runs again inside it.
if [[ -z "${KR_ATSPI_SESSION:-}" ]]; then
    exec env KR_ATSPI_SESSION=1 dbus-run-session -- "$0" "$@"
fi

launcher_pid=
stop_launcher() {
    [[ -n "$launcher_pid" ]] && kill "$launcher_pid" 2>/dev/null && wait "$launcher_pid" 2>/dev/null
}
trap stop_launcher EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

a11y_bus() {
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus "$@"
}

/usr/libexec/at-spi-bus-launcher --launch-immediately &
launcher_pid=$!
tries=$((ready_timeout_s * 10))
until a11y_bus org.a11y.Bus.GetAddress >/dev/null 2>&1; do
    tries=$((tries - 1))
    if [[ $tries -le 0 ]]; then
        echo "with-atspi.sh: the accessibility bus did not start" >&2
        exit 1
    fi
    sleep 0.1
done
# What a screen reader sets when it starts: applications started from now on make their accessibility tree.
a11y_bus org.freedesktop.DBus.Properties.Set string:org.a11y.Status string:IsEnabled variant:boolean:true >/dev/null \
    || { echo "with-atspi.sh: cannot enable accessibility" >&2; exit 1; }

"$@"
