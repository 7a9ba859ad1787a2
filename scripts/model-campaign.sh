#!/usr/bin/env bash
# Plays a campaign of the seeded model runs on a Release build without sanitizers (build/rel, made
# here when missing): RUNS runs of each family, split over PROCESSES processes, each playing its
# own range of seeds from FIRST_SEED on. Prints, per family, the runs, the failed ones with their
# seeds (replay one with `VAZ_MODEL_SEED=<seed>` and the family's filter) and the runs a second the
# family made over its wall time. Every process's output is kept in build/rel/campaign/.
#
# Usage: scripts/model-campaign.sh [RUNS (3000)] [PROCESSES (cores)] [FAMILY...]
# Families: zelka-dravik wendra tovin-synth2 tovin-synth rhythm held-editors (default: all).
# FIRST_SEED (default 100000) moves the seed ranges; MODEL_BUILD_JOBS limits the build (default 3);
# VAZ_MODEL_LEAVE_OUT passes on to the runs. The status is non-zero when a run failed.
set -euo pipefail
cd "$(dirname "$0")/.."

runs="${1:-3000}"
processes="${2:-$(nproc)}"
shift $(($# < 2 ? $# : 2))
first_seed="${FIRST_SEED:-100000}"
build=build/rel

declare -A executable=(
    [zelka-dravik]=presets [wendra]=presets [tovin-synth2]=presets [tovin-synth]=presets
    [rhythm]=rhythm [held-editors]=editor
)
declare -A filter=(
    [zelka-dravik]='LibrarianModel.ZelkaDravik*'
    [wendra]='LibrarianModel.Wendra*'
    [tovin-synth2]='LibrarianModel.TovinSynth2*'
    [tovin-synth]='LibrarianModel.TovinSynthRuns*'
    [rhythm]='LibrarianModel.TovinRhythm*'
    [held-editors]='Models/HeldEditors.*'
)
# A family whose filter holds several cases (one a model) plays its runs among them.
declare -A cases=([held-editors]=8)
families=("$@")
[ ${#families[@]} -gt 0 ] || families=(zelka-dravik wendra tovin-synth2 tovin-synth rhythm held-editors)

if [ ! -f "$build/build.ninja" ]; then
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_C_COMPILER="$(command -v clang)" -DCMAKE_CXX_COMPILER="$(command -v clang++)" \
        -DVAZ_BUILD_TESTS=ON > /dev/null
fi
targets=()
for family in "${families[@]}"; do
    [ -n "${filter[$family]:-}" ] || { echo "unknown family: $family" >&2; exit 2; }
    targets+=("${executable[$family]}_tests")
done
mapfile -t targets < <(printf '%s\n' "${targets[@]}" | sort -u)
cmake --build "$build" --parallel "${MODEL_BUILD_JOBS:-3}" --target "${targets[@]}"

logs="$build/campaign"
rm -rf "$logs"
mkdir -p "$logs"
failed_total=0
# Each process takes an equal share of the seeds; the first ones take one more.
for family in "${families[@]}"; do
    started=$(date +%s.%N)
    next=$first_seed
    for ((p = 0; p < processes; ++p)); do
        share=$((runs / processes + (p < runs % processes ? 1 : 0)))
        share=$(((share + ${cases[$family]:-1} - 1) / ${cases[$family]:-1}))
        [ "$share" -gt 0 ] || continue
        VAZ_MODEL_SEEDS=$share VAZ_MODEL_FIRST_SEED=$next \
            "$build/tests/${executable[$family]}_tests" --gtest_filter="${filter[$family]}" \
            > "$logs/$family.$p.log" 2>&1 &
        next=$((next + share))
    done
    wait || true
    seconds=$(awk -v a="$started" -v b="$(date +%s.%N)" 'BEGIN { print b - a }')
    # Each campaign ends with "<family>: N runs, F failed, S s, R runs/s"; a failed run's report
    # begins "seed N (replay: ...)".
    made=$(cat "$logs/$family".*.log | { grep -oE ': [0-9]+ runs, [0-9]+ failed' || true; } | awk '{ r += $2 } END { print r + 0 }')
    lost=$(cat "$logs/$family".*.log | { grep -oE ': [0-9]+ runs, [0-9]+ failed' || true; } | awk '{ f += $4 } END { print f + 0 }')
    # A failed run's report comes twice: as it fails, and in the test's failure message.
    seeds=$(cat "$logs/$family".*.log | { grep -oE '^seed [0-9]+ \(replay' || true; } | awk '{ print $2 }' | sort -nu |
        tr '\n' ' ')
    crashed=$(grep -L 'runs/s' "$logs/$family".*.log | tr '\n' ' ' || true)
    printf '%-13s %6d runs, %4d failed, %7.1f s, %6.2f runs/s (%d processes)%s\n' "$family" "$made" "$lost" \
        "$seconds" "$(awk -v r="$made" -v s="$seconds" 'BEGIN { print r / s }')" "$processes" "${seeds:+, failed seeds: $seeds}"
    if [ -n "$crashed" ]; then
        echo "  ended before its summary: $crashed"
        lost=$((lost + 1))
    fi
    failed_total=$((failed_total + lost))
done
[ "$failed_total" -eq 0 ]
