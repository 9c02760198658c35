#!/usr/bin/env bash
# Builds the browser edition into build/web with the web preset, and installs the browser tests' driver from the
# lockfile with npm ci into the folder given (build/node), only when the lockfile changed.
# Usage: tests/web/prepare.sh NODE_DIR
set -euo pipefail
node_dir=${1:?usage: tests/web/prepare.sh NODE_DIR}
here=$(cd "$(dirname "$0")" && pwd)
cd "$here/../.."

[[ -f build/wasm/CMakeCache.txt ]] || cmake --preset web
cmake --build --preset web

tools/npm-ci.sh "$here" "$node_dir"
