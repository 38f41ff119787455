#!/usr/bin/env bash
# Builds the editor (optimised) and starts it.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)

"$root/scripts/install-dependencies.sh" editor

cmake -S "$root" -B "$root/build/release" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DVUROLAB_BUILD_TESTS=OFF -DVUROLAB_BUILD_BENCHMARKS=OFF
cmake --build "$root/build/release" --target VuroLab

exec "$root/build/release/VuroLab" "$@"
