#!/usr/bin/env bash
# Static checks. The quick one runs with the tests; the slow one runs on its own (./dev lint) and in CI.
#   tools/lint.sh format           the whole tree formatted with clang-format
#   tools/lint.sh tidy BUILD_DIR   clang-tidy clean on the program's code (BUILD_DIR has compile_commands.json)
# Each prints what it found when it fails.
set -euo pipefail
cd "$(dirname "$0")/.."

# Our C++ sources, wherever they are, but not what a build generated.
sources_in() {
    find "$@" -path '*/build' -prune -o \( -name '*.cpp' -o -name '*.h' \) -print | sort
}

format() {
    local sources
    mapfile -t sources < <(sources_in shell scenes experiment tools tests bench)
    if ! clang-format --dry-run --Werror "${sources[@]}"; then
        echo "lint: clang-format: the files above are not formatted; clang-format -i FILE formats one" >&2
        return 1
    fi
    echo "lint: clang-format: ${#sources[@]} files formatted"
}

tidy() {
    local build=$1 checked file failed=()
    mapfile -t checked < <(sources_in shell scenes experiment tools bench | grep -v '^shell/web/' | grep '\.cpp$')
    local reports
    reports=$(mktemp -d)
    trap 'rm -rf "$reports"' RETURN
    # One report per file, so that what clang-tidy says about a file is printed in one piece.
    printf '%s\n' "${checked[@]}" | xargs -P "$(nproc)" -I{} sh -c \
        'clang-tidy -p "$1" --quiet "$2" >"$3/$(echo "$2" | tr / _)" 2>&1 || echo "$2" >>"$3/failed"' \
        sh "$build" {} "$reports"
    if [[ -s "$reports/failed" ]]; then
        mapfile -t failed < <(sort "$reports/failed")
        for file in "${failed[@]}"; do
            echo "lint: clang-tidy: $file:" >&2
            grep -v '^[0-9]* warnings\? generated\.$' "$reports/$(echo "$file" | tr / _)" >&2 || true
        done
        echo "lint: clang-tidy: ${#failed[@]} of ${#checked[@]} files have findings: ${failed[*]}" >&2
        return 1
    fi
    echo "lint: clang-tidy: ${#checked[@]} files clean"
    tidy_web
}

# The browser edition's host is compiled by Emscripten, whose compiler adds the WebAssembly target and its system
# headers itself: tidy it against the web preset's build, once there is one.
tidy_web() {
    local wasm_build=build/wasm web
    mapfile -t web < <(sources_in shell/web | grep '\.cpp$')
    if [[ ! -f $wasm_build/compile_commands.json ]]; then
        echo "lint: clang-tidy: the browser edition is not built ($wasm_build); its ${#web[@]} files are left out"
        return 0
    fi
    local report
    if ! report=$(clang-tidy -p "$wasm_build" --quiet --extra-arg=--target=wasm32-unknown-emscripten \
        --extra-arg=--sysroot=/usr/share/emscripten/cache/sysroot --extra-arg=-D__EMSCRIPTEN__ \
        --extra-arg=-Xclang --extra-arg=-iwithsysroot/include/compat "${web[@]}" 2>&1); then
        grep -v '^[0-9]* warnings\? generated\.$' <<<"$report" >&2 || true
        echo "lint: clang-tidy: the browser edition's files above have findings" >&2
        return 1
    fi
    echo "lint: clang-tidy: ${#web[@]} files of the browser edition clean"
}

case "${1:-}" in
format) format ;;
tidy) tidy "${2:?usage: tools/lint.sh tidy BUILD_DIR}" ;;
*)
    sed -n '3,5p' "$0" | sed 's/^# \{0,1\}//' >&2
    exit 2
    ;;
esac
