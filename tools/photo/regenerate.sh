#!/bin/sh
# Rebuilds the generator and repaints assets/explosion.jpg. Run from anywhere.
set -eu
cd "$(dirname "$0")/../.."
cmake -S . -B build/photo -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build/photo --target make_explosion
build/photo/tools/photo/make_explosion assets/explosion.jpg
