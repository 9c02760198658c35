#!/usr/bin/env bash
# Builds the guide for teachers and the worksheets as printable HTML pages, each one file with its pictures inside,
# drawn afresh by the offscreen renderer.
#   tools/dist/printable.sh SCREENSHOT_TOOL FOLDER
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "$here/../.." && pwd)
screenshots=$(realpath "$1")
mkdir -p "$2"
target=$(cd "$2" && pwd)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The pages link to their pictures as ../screenshots/NAME.png, as they do in the tree.
mkdir -p "$work/unterricht"
cp "$source_dir"/docs/unterricht/*.md "$work/unterricht/"
QT_QPA_PLATFORM=offscreen:configfile=$source_dir/tools/screenshots/projector.json \
    "$screenshots" "$work/screenshots" >/dev/null

cd "$work/unterricht"
for page in *.md; do
    # German whatever the locale, so that the pages are the same on every machine.
    LC_ALL=C.UTF-8 pandoc --standalone --self-contained --metadata lang=de \
        --css "$here/print.css" --lua-filter "$here/links.lua" \
        --output "$target/${page%.md}.html" "$page"
done
