#!/bin/sh
# The translator's step after the code's texts have changed: writes build/po/kettenreaktion.pot and merges it into
# every catalogue of po/, which then shows the new texts untranslated and the changed ones fuzzy.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
mkdir -p "$root/build/po"
"$root/po/extract.sh" "$root/build/po/kettenreaktion.pot"
grep -v '^#' "$root/po/LINGUAS" | while read -r code; do
    msgmerge --quiet --update --backup=none --no-location --sort-output "$root/po/$code.po" \
        "$root/build/po/kettenreaktion.pot"
done
