#!/usr/bin/env bash
# Builds the Debian package from a build folder, unpacks it into a throwaway folder and checks what it holds, as
# an administrator installing it and a teacher starting it would meet it.
#   package.sh build BUILD_DIR WORK_DIR    build the .deb into WORK_DIR and unpack it into WORK_DIR/root
#   package.sh contents WORK_DIR BUILD_DIR the file list, the control fields, the icons and the installed binary
#   package.sh metadata WORK_DIR           desktop file, AppStream metainfo and manual pages
#   package.sh command-line WORK_DIR       the installed program's --help and --version
#   package.sh lintian WORK_DIR            Debian's lintian on the .deb
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "$here/../.." && pwd)
readonly app_id=de.kettenreaktion.Kettenreaktion

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}
finish() {
    [[ $failures -eq 0 ]] || exit 1
    echo "package.sh $1: all checks passed"
}

the_deb() {
    local debs=("$1"/kettenreaktion_*_amd64.deb)
    [[ ${#debs[@]} -eq 1 && -f ${debs[0]} ]] || { echo "no single package in $1" >&2; exit 1; }
    echo "${debs[0]}"
}

# The version as the installed metainfo's release states it.
metainfo_release() {
    sed -n 's/.*<release version="\([^"]*\)".*/\1/p' "$1/usr/share/metainfo/$app_id.metainfo.xml"
}

build() {
    local build_dir=$1 work=$2
    rm -rf "$work"
    mkdir -p "$work"
    cpack -G DEB --config "$build_dir/CPackConfig.cmake" -B "$work"
    dpkg -x "$(the_deb "$work")" "$work/root"
}

contents() {
    local work=$1 build_dir=$2 deb listing
    deb=$(the_deb "$work")
    listing=$(dpkg-deb -c "$deb")

    diff -u "$here/files.txt" <(awk '$1 !~ /^d/ { print $6 }' <<<"$listing" | sort) \
        || fail "the package's files differ from tests/package/files.txt (- expected, + packaged)"
    awk '$2 != "root/root" { print }' <<<"$listing" | grep . && fail "files not owned by root"
    awk '$1 ~ /^d/ && $1 != "drwxr-xr-x" || $1 ~ /^-/ && $6 != "./usr/bin/kettenreaktion" && $1 != "-rw-r--r--" \
         || $6 == "./usr/bin/kettenreaktion" && $1 != "-rwxr-xr-x" { print }' <<<"$listing" | grep . \
        && fail "files or folders with other permissions than Debian's"

    local size png description
    for png in "$work"/root/usr/share/icons/hicolor/*x*/apps/"$app_id".png; do
        size=$(basename "$(dirname "$(dirname "$png")")")
        description=$(file -b "$png")
        [[ $description == "PNG image data, ${size/x/ x }, 8-bit/color RGBA, non-interlaced" ]] \
            || fail "$png is not a ${size} RGBA picture: $description"
    done

    [[ $(dpkg-deb -f "$deb" Package) == kettenreaktion ]] || fail "the package is not called kettenreaktion"
    [[ $(dpkg-deb -f "$deb" Architecture) == amd64 ]] || fail "the package is not for amd64"
    local depends
    depends=$(dpkg-deb -f "$deb" Depends)
    # fonts-liberation is named by hand; the libraries must come from dpkg-shlibdeps reading the binary.
    for package in fonts-liberation libc6 libstdc++6 libqt6widgets6 libqt6gui6 libqt6core6 libfontconfig1; do
        sed 's/ ([^)]*)//g; s/, */\n/g' <<<"$depends" | grep -qxF "$package" || fail "Depends lacks $package: $depends"
    done

    # The installed program must not reach into the folders it was built from.
    local binary=$work/root/usr/bin/kettenreaktion
    readelf --dynamic "$binary" | grep -E 'RPATH|RUNPATH' && fail "the installed binary carries a library path"
    for folder in "$source_dir" "$build_dir"; do
        grep -qF "$folder" "$binary" && fail "the installed binary names $folder"
    done
    readelf --sections "$binary" | grep -q '\.debug_info' && fail "the installed binary is not stripped"
    finish contents
}

metadata() {
    local root=$1/root
    desktop-file-validate "$root/usr/share/applications/$app_id.desktop" || fail "desktop-file-validate"
    appstreamcli validate --no-net --strict --explain "$root/usr/share/metainfo/$app_id.metainfo.xml" \
        || fail "appstreamcli validate"

    # The software centre shows the pictures of docs/screenshots: every one of them, and no other.
    diff -u <(cd "$source_dir/docs/screenshots" && ls -1 -- *.png) \
        <(sed -n 's|.*<image>.*/\([^/<]*\)</image>.*|\1|p' "$root/usr/share/metainfo/$app_id.metainfo.xml" | sort) \
        || fail "the metainfo's screenshots differ from docs/screenshots (- there, + in the metainfo)"

    local page warnings option
    local options
    options=$("$root/usr/bin/kettenreaktion" --help | grep -oE -- '--[a-z][a-z-]*' | sort -u)
    for page in "$root/usr/share/man/man1/kettenreaktion.1.gz" "$root/usr/share/man/de/man1/kettenreaktion.1.gz"; do
        warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null) \
            || fail "man cannot show $page"
        [[ -z $warnings ]] || fail "$page: $warnings"
        # Every option the program knows is documented, as the manual page writes it (with escaped hyphens).
        for option in $options; do
            zgrep -qF -- "${option//-/\\-}" "$page" || fail "$page does not describe $option"
        done
    done
    finish metadata
}

command_line() {
    local work=$1 root=$1/root version help
    local program=$root/usr/bin/kettenreaktion
    version=$(dpkg-deb -f "$(the_deb "$work")" Version)
    [[ $("$program" --version) == "kettenreaktion $version" ]] \
        || fail "--version prints '$("$program" --version)', the package is version $version"
    [[ $(metainfo_release "$root") == "$version" ]] \
        || fail "the metainfo's release is $(metainfo_release "$root"), the package is version $version"
    help=$("$program" --help) || fail "--help ends with an error"
    [[ $help == "Aufruf: kettenreaktion "* && $help == *--version* ]] || fail "--help prints: $help"
    if "$program" --no-such-option 2>/dev/null; then
        fail "an unknown option does not end with an error"
    fi
    # The installed program finds its video module where the package put it.
    local video=$work/installed-video.mp4
    rm -f "$video"
    if ! "$program" --video "$video" --scene 1 --size 320x240 --fps 10 2>/dev/null || [[ ! -s $video ]]; then
        fail "the installed program cannot write a video"
    fi
    rm -f "$video"
    finish command-line
}

run_lintian() {
    local deb
    deb=$(the_deb "$1")
    # Errors and warnings fail, and the package overrides none. What remains are notes: the build's flags (the
    # default preset has no hardening flags; ./dev package builds with them) and the compiler's .comment section.
    lintian --fail-on error,warning --display-info --show-overrides --tag-display-limit 0 "$deb" \
        || fail "lintian"
    finish lintian
}

command=${1:-}
shift || true
case "$command" in
build) build "$@" ;;
contents) contents "$@" ;;
metadata) metadata "$@" ;;
command-line) command_line "$@" ;;
lintian) run_lintian "$@" ;;
*)
    sed -n '2,9p' "$0" >&2
    exit 2
    ;;
esac
