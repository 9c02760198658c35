#!/bin/sh
# Writes the catalogue template: every text the code marks for translation (N_, tr, trc, trn), with the comments
# for translators, from the sources of both editions, and the texts of the desktop entry and the software centre's
# metainfo, which the package's build translates from the same catalogues. With --code or --packaging, only the one
# or the other: the program leaves the packaging's texts out of what it carries.
# Usage: po/extract.sh [--code | --packaging] OUTPUT.pot
set -eu
parts="code packaging"
case "$1" in
--code | --packaging)
    parts=${1#--}
    shift
    ;;
esac
output=$(realpath -m "$1")
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
common="--from-code=UTF-8 --add-comments=TRANSLATORS: --no-location --sort-output --package-name=Kettenreaktion
    --msgid-bugs-address=https://kettenreaktion.invalid/"
# Every part after the first joins the template the first has written.
join=
for part in $parts; do
    # shellcheck disable=SC2086
    case "$part" in
    code)
        find core lesson hosts experiment reactor scenes -name '*.cpp' -o -name '*.h' | LC_ALL=C sort |
            xgettext --files-from=- --output="$output" $join --language=C++ --qt $common \
                --keyword= --keyword=N_ --keyword=tr --keyword=trc:1c,2 --keyword=trn:1,2
        ;;
    packaging)
        # The desktop entry's keys that carry text for people; its Name is the program's and stays as it is.
        xgettext --output="$output" $join --language=Desktop $common \
            --keyword= --keyword=GenericName --keyword=Comment --keyword=Keywords packaging/*.desktop.in
        xgettext --output="$output" --join-existing --its=/usr/share/gettext/its/metainfo.its $common \
            packaging/*.metainfo.xml.in
        ;;
    esac
    join=--join-existing
done
