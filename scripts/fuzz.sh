#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, ASan+UBSan) in build/fuzz, which also writes their seed
# corpora into build/fuzz/seeds, and runs every target over its seeds for the given number of seconds
# each (default 30), as many at once as there are cores. The corpora grow in build/fuzz/corpus,
# never in the source tree; each run's output is in build/fuzz/logs. Any crash, leak, sanitizer
# report or broken promise fails the run.
# FUZZ_BUILD_JOBS limits the build to that many parallel jobs (default: one per core).
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${1:-30}"
cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DVAZ_FUZZ=ON > /dev/null
cmake --build build/fuzz --parallel "${FUZZ_BUILD_JOBS:-$(nproc)}"

mkdir -p build/fuzz/logs

# Runs one target over its corpus; its exit status goes beside its log.
fuzz_one() {
    local fuzzer="$1" name corpus log
    name="$(basename "$fuzzer" _fuzzer)"
    corpus="build/fuzz/corpus/$name"
    log="build/fuzz/logs/$name.log"
    mkdir -p "$corpus"

    # stdout and stderr are closed: some readers print a line per message, as the program always
    # has, and the framework one per failed assertion. Reports still come, on a copy of stderr.
    # Each target runs alone on its corpus, so there is nothing to reload from it each second; and
    # naming each newly reached function started the symbolizer on the target's debug information
    # while the target waited, 0.3 to 0.6 s of a short run. A report is still symbolized.
    # A feature counts as rare, for choosing which input to mutate next, until 16 inputs have met
    # it rather than 255: libFuzzer looks each feature of every input up in its list of rare ones,
    # which early in a run holds most of the thousands of features a device target reaches,
    # a quarter of the target's time. In 3 s the state and instrument-message targets then ran
    # nearly twice the inputs and reached as much or more.
    local status=0
    "$fuzzer" -max_total_time="$seconds" -max_len=8192 -close_fd_mask=3 -reload=0 -print_funcs=0 \
        -entropic_feature_frequency_threshold=16 \
        -artifact_prefix="build/fuzz/${name}-" -print_final_stats=1 "$corpus" "build/fuzz/seeds/$name" \
        > "$log" 2>&1 || status=$?
    echo "$status" > "build/fuzz/logs/$name.status"
}

# The targets are single-threaded: one per core at a time.
for fuzzer in build/fuzz/tests/fuzz/*_fuzzer; do
    while [ "$(jobs -rp | wc -l)" -ge "$(nproc)" ]; do wait -n || true; done
    fuzz_one "$fuzzer" &
done
wait

failed=()
for fuzzer in build/fuzz/tests/fuzz/*_fuzzer; do
    name="$(basename "$fuzzer" _fuzzer)"
    log="build/fuzz/logs/$name.log"
    runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")"
    rate="$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log")"
    printf '%-22s %10s inputs %8s/s\n' "$name" "${runs:-?}" "${rate:-?}"

    if [ "$(cat "build/fuzz/logs/$name.status")" -ne 0 ]; then
        tail -n 40 "$log"
        failed+=("$name")
    fi
done

if [ "${#failed[@]}" -ne 0 ]; then
    echo "Fuzzing found faults in: ${failed[*]} (inputs saved as build/fuzz/<target>-crash-*)"
    exit 1
fi
