#!/bin/sh
# Rebuilds the generator and repaints assets/explosion.jpg. Run from anywhere.
set -eu
cd "$(dirname "$0")/../.."
# The same build as the tests use, so the generator that writes the picture is the one they check.
[ -f build/default/CMakeCache.txt ] || cmake --preset default
cmake --build --preset default --target make_explosion
build/default/tools/photo/make_explosion assets/explosion.jpg
