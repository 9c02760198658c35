#!/usr/bin/env bash
# with-x.sh tries the server and the window manager again before giving up: with an openbox that fails its first
# start, as one did on a busy machine, the command still runs under a window manager.
#   retry.sh
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
stubs=$(mktemp -d "${TMPDIR:-/tmp}/retry.XXXXXX") || exit 1
trap 'rm -rf "$stubs"' EXIT
real=$(command -v openbox) || { echo "FAIL: no openbox"; exit 1; }
cat >"$stubs/openbox" <<STUB
#!/bin/sh
[ -e "$stubs/failed" ] || { touch "$stubs/failed"; exit 1; }
exec "$real" "\$@"
STUB
chmod +x "$stubs/openbox"
if ! PATH="$stubs:$PATH" "$here/with-x.sh" sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"'; then
    echo "FAIL: the command did not run under a window manager after openbox failed once"
    echo "0 passed, 1 failed"
    exit 1
fi
[[ -e "$stubs/failed" ]] || { echo "FAIL: the failing openbox never ran"; exit 1; }
echo "1 passed, 0 failed"
