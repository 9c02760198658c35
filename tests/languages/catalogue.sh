#!/bin/sh
# Every catalogue in po/ against the code: listed in LINGUAS, valid for msgfmt (header, placeholders, plural forms),
# complete (no entry fuzzy or untranslated), with every text the code marks for translation and none it no longer
# has. Usage: catalogue.sh
set -u
root=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# shellcheck source=/dev/null
. "$(dirname "$0")/checks.sh"

"$root/po/extract.sh" "$work/kettenreaktion.pot" || fail "the texts cannot be extracted"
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
