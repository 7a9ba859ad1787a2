#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, ASan+UBSan) in build/fuzz and runs each one over its
# seeds for the given number of seconds (default 30). The corpus grows in build/fuzz/corpus, never
# in the source tree. Any crash, leak or sanitizer report fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${1:-30}"
cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DVAZ_FUZZ=ON > /dev/null
cmake --build build/fuzz --parallel "$(nproc)"

for seeds in tests/fuzz/seeds/*/; do
    name="$(basename "$seeds")"
    corpus="build/fuzz/corpus/$name"
    mkdir -p "$corpus"
    echo "Fuzzing ${name} for ${seconds} s"
    UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
        "build/fuzz/tests/fuzz/${name}_fuzzer" -max_total_time="$seconds" -max_len=8192 \
        -artifact_prefix="build/fuzz/" -print_final_stats=1 "$corpus" "$seeds" 2>&1 | tail -n 12
done
