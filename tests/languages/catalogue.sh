#!/bin/sh
# Every catalogue in po/ against the code: listed in LINGUAS, valid for msgfmt (header, placeholders, plural forms),
# complete (no entry fuzzy or untranslated), with every text the code marks for translation and none it no longer
# has. The template carries every comment for translators, and the program's texts and the packaging's (which the
# program leaves out of what it carries) are apart. Usage: catalogue.sh
set -u
root=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# shellcheck source=/dev/null
. "$(dirname "$0")/checks.sh"

"$root/po/extract.sh" "$work/kettenreaktion.pot" || fail "the texts cannot be extracted"

# xgettext takes a comment for translators only from directly above the line that marks the text.
grep -rho --include='*.cpp' --include='*.h' --include='*.in' 'TRANSLATORS: .*' \
    "$root/core" "$root/lesson" "$root/hosts" "$root/experiment" "$root/reactor" "$root/scenes" "$root/packaging" | sort -u >"$work/comments"
while read -r comment; do
    grep -qxF "#. $comment" "$work/kettenreaktion.pot" || echo "$comment"
done <"$work/comments" >"$work/lost"
[ -s "$work/lost" ] && fail "comments for translators that miss the template:
$(cat "$work/lost")"

if ! "$root/po/extract.sh" --code "$work/code.pot" || ! "$root/po/extract.sh" --packaging "$work/packaging.pot"; then
    fail "the program's and the packaging's texts cannot be extracted apart"
fi
[ "$(msgcomm --more-than=1 "$work/code.pot" "$work/packaging.pot" | grep -c '^msgid ')" -le 1 ] ||
    fail "texts both in the program and in the packaging, which the program would show untranslated:
$(msgcomm --more-than=1 "$work/code.pot" "$work/packaging.pot")"

codes=$(grep -v '^#' "$root/po/LINGUAS")
for file in "$root"/po/*.po; do
    code=$(basename "$file" .po)
    echo "$codes" | grep -qx "$code" || fail "$code.po is not listed in po/LINGUAS"
done
for code in $codes; do
    catalogue="$root/po/$code.po"
    if ! msgfmt --check --statistics --output-file=/dev/null "$catalogue" 2>"$work/statistics"; then
        fail "$code.po: $(cat "$work/statistics")"
        continue
    fi
    grep -Eq 'fuzzy|untranslated' "$work/statistics" && fail "$code.po: $(cat "$work/statistics")"
    grep -q "^\"Language: $code\\\\n\"$" "$catalogue" || fail "$code.po: its Language header is not $code"
    msgcmp "$catalogue" "$work/kettenreaktion.pot" >"$work/compared" 2>&1 || fail "$code.po lacks texts of the code:
$(cat "$work/compared")"
    grep -q 'not used' "$work/compared" && fail "$code.po has texts the code no longer has:
$(cat "$work/compared")"
done

finish "$(echo "$codes" | tr '\n' ' ')"
