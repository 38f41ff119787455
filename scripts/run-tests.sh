#!/usr/bin/env bash
# Builds everything (debug, so JUCE's leak detector and assertions are on)
# and runs every test: the unit tests and the window tests under Xvfb.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build/tests"

"$root/scripts/install-dependencies.sh"

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVUROLAB_WARNINGS_AS_ERRORS=ON
cmake --build "$build"

cd "$build"
ctest --output-on-failure --timeout 600 -j2 "$@"
