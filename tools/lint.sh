#!/usr/bin/env bash
# Static checks. The formats are checked with the tests; the linters run on their own (./dev lint) and in CI.
#   tools/lint.sh format           the C++ formatted with clang-format
#   tools/lint.sh prettier         JavaScript, HTML, CSS and JSON formatted with Prettier (.prettierrc.json)
#   tools/lint.sh tidy BUILD_DIR   clang-tidy clean on the program's code (BUILD_DIR has compile_commands.json)
#   tools/lint.sh scripts          the JavaScript linted with ESLint (eslint.config.cjs), the Python with flake8
#                                  (.flake8) and the shell scripts with shellcheck
#   tools/lint.sh install          installs Prettier and ESLint from tools/lint/package-lock.json into build/lint
# Each prints what it found when it fails. prettier and scripts install what they need first.
set -euo pipefail
cd "$(dirname "$0")/.."

# Prettier and ESLint, pinned by the lockfile, are installed here with npm ci.
readonly node_dir=build/lint

# Our C++ sources, wherever they are, but not what a build generated.
sources_in() {
    find "$@" -path '*/build' -prune -o \( -name '*.cpp' -o -name '*.h' \) -print | sort
}

# Every file of the tree for which the test given to find holds, but nothing a build or npm made.
tree_files() {
    find . \( -path ./build -o -path ./.git -o -name node_modules \) -prune -o -type f \( "$@" \) -print |
        sed 's|^\./||' | sort
}

# The scripts that start with a #! line naming the interpreter given (bash, sh, python3) or have its extension.
scripts_of() {
    local interpreter=$1 extension=$2 file
    while read -r file; do
        if [[ $file == *.$extension ]] || head -n1 "$file" | grep -Eq "^#!.*[/ ]$interpreter\b"; then
            echo "$file"
        fi
    done < <(tree_files ! -name '*.*' -o -name "*.$extension")
}

install() {
    tools/npm-ci.sh tools/lint "$node_dir"
}

prettier() {
    install >/dev/null
    local files
    # npm writes its lockfiles itself.
    mapfile -t files < <(tree_files -name '*.js' -o -name '*.cjs' -o -name '*.html' -o -name '*.css' \
        -o -name '*.json' ! -name package-lock.json)
    if ! "$node_dir/node_modules/.bin/prettier" --check --log-level warn "${files[@]}"; then
        echo "lint: prettier: the files above are not formatted; $node_dir/node_modules/.bin/prettier --write FILE" \
            "formats one" >&2
        return 1
    fi
    echo "lint: prettier: ${#files[@]} files formatted"
}

# ESLint, flake8 and shellcheck; each prints its findings, and all run even when one fails.
scripts() {
    install >/dev/null
    local failed=() python shell
    NODE_PATH=$node_dir/node_modules "$node_dir/node_modules/.bin/eslint" --max-warnings 0 . || failed+=(eslint)
    mapfile -t python < <(scripts_of python3 py)
    flake8 "${python[@]}" || failed+=(flake8)
    mapfile -t shell < <(scripts_of '(ba)?sh' sh)
    shellcheck "${shell[@]}" || failed+=(shellcheck)
    if [[ ${#failed[@]} -gt 0 ]]; then
        echo "lint: ${failed[*]}: the findings above" >&2
        return 1
    fi
    echo "lint: eslint, flake8 (${#python[@]} files) and shellcheck (${#shell[@]} files) clean"
}

format() {
    local sources
    mapfile -t sources < <(sources_in core lesson hosts scenes experiment reactor tools tests bench)
    if ! clang-format --dry-run --Werror "${sources[@]}"; then
        echo "lint: clang-format: the files above are not formatted; clang-format -i FILE formats one" >&2
        return 1
    fi
    # Includes are written from the project's root, so that a file says where what it uses lives.
    if grep -n '^#include "\.\./' "${sources[@]}"; then
        echo "lint: includes: the lines above climb out of their folder; write them from the project's root" >&2
        return 1
    fi
    echo "lint: clang-format: ${#sources[@]} files formatted, every include from the project's root"
}

tidy() {
    local build=$1 checked file failed=()
    mapfile -t checked < <(sources_in core lesson hosts scenes experiment reactor tools bench | grep -v '^hosts/web/' | grep '\.cpp$')
    local reports
    reports=$(mktemp -d)
    trap 'rm -rf "$reports"' RETURN
    # One report per file, so that what clang-tidy says about a file is printed in one piece. The little script is
    # quoted for sh, which gets its arguments from xargs.
    # shellcheck disable=SC2016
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
    mapfile -t web < <(sources_in hosts/web | grep '\.cpp$')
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
prettier) prettier ;;
tidy) tidy "${2:?usage: tools/lint.sh tidy BUILD_DIR}" ;;
scripts) scripts ;;
install) install ;;
*)
    sed -n '3,9p' "$0" | sed 's/^# \{0,1\}//' >&2
    exit 2
    ;;
esac
