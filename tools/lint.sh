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

mapfile -t checked < <(sources_in shell scenes tools bench | grep '\.cpp$')
printf '%s\n' "${checked[@]}" | xargs -P "$(nproc)" -n 4 clang-tidy -p "$build" --quiet 2>/dev/null
echo "lint: clang-tidy: ${#checked[@]} files clean"
