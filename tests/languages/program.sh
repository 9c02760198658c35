#!/bin/sh
# The real program and --lang: an unknown code refused in one line that names it and the codes there are, with
# nothing written; German chosen with --lang de drawing, frame for frame, what the program draws without the option;
# and another language drawing something else. Usage: program.sh PROGRAM
set -u
program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# shellcheck source=/dev/null
. "$(dirname "$0")/checks.sh"

for arguments in "--lang xx" "--lang xx --video $work/refused.mp4" "--video $work/refused.mp4 --lang=xx"; do
    # shellcheck disable=SC2086
    "$program" $arguments >"$work/out" 2>"$work/err"
    status=$?
    [ "$status" -ne 0 ] || fail "$arguments: exit status 0"
    [ "$(cat "$work/err")" = "kettenreaktion: Unbekannte Sprache: xx (es gibt de, en, tr, pl, uk)" ] ||
        fail "$arguments: said $(cat "$work/err")"
    [ ! -s "$work/out" ] || fail "$arguments: printed $(cat "$work/out")"
    [ ! -e "$work/refused.mp4" ] || fail "$arguments: wrote a video"
done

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
