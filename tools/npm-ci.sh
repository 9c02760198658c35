#!/usr/bin/env bash
# Installs the npm packages that PACKAGE_DIR's package-lock.json pins into NODE_DIR with npm ci, only when the
# lockfile changed since the last install there.
# Usage: tools/npm-ci.sh PACKAGE_DIR NODE_DIR
set -euo pipefail
package_dir=${1:?usage: tools/npm-ci.sh PACKAGE_DIR NODE_DIR}
node_dir=${2:?usage: tools/npm-ci.sh PACKAGE_DIR NODE_DIR}

mkdir -p "$node_dir"
if ! cmp -s "$package_dir/package-lock.json" "$node_dir/package-lock.json" || [[ ! -d $node_dir/node_modules ]]; then
    cp "$package_dir/package.json" "$package_dir/package-lock.json" "$package_dir/.npmrc" "$node_dir/"
    (cd "$node_dir" && npm ci --no-audit --no-fund)
fi
