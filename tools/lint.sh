#!/usr/bin/env bash
# Static checks: the whole tree formatted with clang-format, and clang-tidy clean on the program's code.
# Usage: tools/lint.sh BUILD_DIR   (a configured build folder with compile_commands.json)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:?usage: tools/lint.sh BUILD_DIR}

# Our C++ sources, wherever they are, but not what a build generated.
sources_in() {
    find "$@" -path '*/build' -prune -o \( -name '*.cpp' -o -name '*.h' \) -print | sort
}

mapfile -t sources < <(sources_in shell scenes tools tests bench)
clang-format --dry-run --Werror "${sources[@]}"
echo "lint: clang-format: ${#sources[@]} files formatted"

mapfile -t checked < <(sources_in shell scenes tools bench | grep -v '^shell/web/' | grep '\.cpp$')
printf '%s\n' "${checked[@]}" | xargs -P "$(nproc)" -n 4 clang-tidy -p "$build" --quiet 2>/dev/null
echo "lint: clang-tidy: ${#checked[@]} files clean"

# The browser edition's host is compiled by Emscripten, whose compiler adds the WebAssembly target and its system
# headers itself: tidy it against the web preset's build, once there is one.
wasm_build=build/wasm
mapfile -t web < <(sources_in shell/web | grep '\.cpp$')
if [[ -f $wasm_build/compile_commands.json ]]; then
    clang-tidy -p "$wasm_build" --quiet --extra-arg=--target=wasm32-unknown-emscripten \
        --extra-arg=--sysroot=/usr/share/emscripten/cache/sysroot --extra-arg=-D__EMSCRIPTEN__ \
        --extra-arg=-Xclang --extra-arg=-iwithsysroot/include/compat "${web[@]}" 2>/dev/null
    echo "lint: clang-tidy: ${#web[@]} files of the browser edition clean"
else
    echo "lint: clang-tidy: the browser edition is not built ($wasm_build); its ${#web[@]} files are left out"
fi
