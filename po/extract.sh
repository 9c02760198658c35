#!/bin/sh
# Writes the catalogue template: every text the code marks for translation (N_, tr, trc, trn), with the comments
# for translators, from the sources of both editions. Usage: po/extract.sh OUTPUT.pot
set -eu
output=$(realpath -m "$1")
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
find experiment scenes shell -name '*.cpp' -o -name '*.h' | LC_ALL=C sort |
    xgettext --files-from=- --output="$output" --language=C++ --qt --from-code=UTF-8 \
        --keyword= --keyword=N_ --keyword=tr --keyword=trc:1c,2 --keyword=trn:1,2 \
        --add-comments=TRANSLATORS: --package-name=Kettenreaktion --msgid-bugs-address=https://kettenreaktion.invalid/ --no-location \
        --sort-output
