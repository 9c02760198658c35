#!/bin/sh
# The real program and --lang: German chosen with --lang de drawing, frame for frame, what the program draws without
# the option; and another language drawing something else. Usage: program.sh PROGRAM
set -u
program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# shellcheck source=/dev/null
. "$(dirname "$0")/checks.sh"

# A small, short run of both windows is enough: every text is drawn in its first frames.
frames() {
    "$program" "$@" --size 320x240 --fps 10 >/dev/null 2>&1 || fail "$*: exit status $?"
}
frames --frames "$work/plain"
frames --lang de --frames "$work/de"
frames --lang en --frames "$work/en"
count=$(find "$work/plain" -name '*.png' | wc -l)
[ "$count" -gt 100 ] || fail "only $count frames"
diff -r -q "$work/plain" "$work/de" >/dev/null || fail "--lang de draws other pictures than no option"
cmp -s "$work/plain/frame-00000.png" "$work/en/frame-00000.png" && fail "--lang en draws the German window"

finish
