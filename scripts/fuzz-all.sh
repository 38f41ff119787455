#!/usr/bin/env bash
# Runs every fuzz target for a million inputs or more (the tests run each only
# briefly). Each target starts from the seed corpus kept in the tree and grows
# a working corpus of its own under build/fuzz-corpus; a finding stops the
# script and leaves its input beside the fuzzers.
#
#     ./scripts/fuzz-all.sh [runs]
set -eu
set -o pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build/tests"
runs="${1:-1000000}"

"$root/scripts/install-dependencies.sh"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug
cmake --build "$build" --target device_fuzzers

fuzzers="$build/tests/device/fuzz"
corpus="$root/build/fuzz-corpus"

# target, longest input, seed folder in the tree (or none)
targets=(
    "uzip_fuzzer 1024 -"
    "sysex_fuzzer 4096 -"
    "document_fuzzer 4096 tests/project/fuzz/corpus/document"
    "received_layout_fuzzer 13000 tests/project/fuzz/corpus/received-layout"
    "firmware_file_fuzzer 4096 tests/updates/fuzz/corpus/firmware-file"
    "release_reply_fuzzer 4096 tests/updates/fuzz/corpus/release-reply"
    "version_text_fuzzer 256 tests/model/fuzz/corpus/version-text"
    "layout_image_fuzzer 12400 tests/model/fuzz/corpus/layout-image"
    "project_image_fuzzer 20600 tests/model/fuzz/corpus/project-image"
)

for entry in "${targets[@]}"; do
    read -r target maxLength seeds <<< "$entry"
    mkdir -p "$corpus/$target"
    folders=("$corpus/$target")
    [ "$seeds" = "-" ] || folders+=("$root/$seeds")

    echo "=== $target: $runs inputs"
    (cd "$fuzzers" && "./$target" -runs="$runs" -max_len="$maxLength" -print_final_stats=1 "${folders[@]}" 2>&1 \
        | grep -E "^(stat::number_of_executed_units|Done|==|SUMMARY)" )
done
