#!/bin/sh
# The menu entry and the metainfo as the build writes them: every language of po/LINGUAS there, with a translation
# of each text the German has (the entry's generic name, comment and search words; the metainfo's summary, every
# paragraph and every screenshot's caption). Usage: packaging.sh DESKTOP_FILE METAINFO_FILE
set -u
desktop=$1
metainfo=$2
root=$(cd "$(dirname "$0")/../.." && pwd)
# shellcheck source=/dev/null
. "$(dirname "$0")/checks.sh"

# How many elements the metainfo has of a kind, in German (without xml:lang) or in one language.
count() {
    grep -c "<$1$2>" "$metainfo"
}

codes=$(grep -v '^#' "$root/po/LINGUAS")
for key in GenericName Comment Keywords; do
    german=$(sed -n "s/^$key=//p" "$desktop")
    [ -n "$german" ] || fail "the menu entry has no $key"
    for code in $codes; do
        translated=$(sed -n "s/^$key\[$code\]=//p" "$desktop")
        if [ -z "$translated" ] || [ "$translated" = "$german" ]; then
            fail "the menu entry's $key has no translation into $code"
        fi
    done
done
for element in summary p caption; do
    german=$(count "$element" "")
    [ "$german" -gt 0 ] || fail "the metainfo has no $element"
    for code in $codes; do
        [ "$(count "$element" " xml:lang=\"$code\"")" -eq "$german" ] ||
            fail "the metainfo has $(count "$element" " xml:lang=\"$code\"") of its $german ${element}s in $code"
    done
done

finish "$(echo "$codes" | tr '\n' ' ')"
