#!/usr/bin/env bash
# Time from launch to the first frame: builds of the standalone application against an empty
# window application built here from the same JUCE, all on one virtual display. Each start runs
# with --quit-after-first-frame, so the process ends once its first frame is painted: its run
# time is the start, with nothing polled meanwhile. Under perf (when installed) each start also
# counts its CPU time (task-clock, every thread), which the machine's load moves far less than
# wall time. The starts take turns, after one uncounted start of each that also checks the window
# shows at 1440 x 810; prints every run, the medians, the fastest and each build's ratios.
#   RUNS   counted starts of each (25)
#   CPUS   pins the display and every start to these cores (taskset list, e.g. 6,7); unpinned if unset
#   bench/startup/measure_startup.sh build/release/VAZIRura_artefacts/Release/Standalone/VAZIRura [another build ...]
set -eu
here="$(cd "$(dirname "$0")" && pwd)"
apps=()
for app in "$@"; do apps+=("$(realpath "$app")"); done
runs="${RUNS:-25}"
pin=()
[ -n "${CPUS:-}" ] && pin=(taskset -c "$CPUS")

baseline_build="$here/../../build/startup-baseline"
cmake -S "$here" -B "$baseline_build" -G Ninja -DCMAKE_BUILD_TYPE=Release > /dev/null
cmake --build "$baseline_build" --parallel 3 > /dev/null
empty="$baseline_build/EmptyWindow_artefacts/Release/EmptyWindow"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export HOME="$work/home"   # one settings folder for all runs, as a user has
perf_available=0
perf stat -x, -e task-clock,duration_time true > /dev/null 2>&1 && perf_available=1

"${pin[@]}" xvfb-run -a -s "-screen 0 1920x1080x24" bash -c '
    set -eu
    runs="$1"; empty="$2"; work="$3"; use_perf="$4"

    # True once a top-level window with this title is mapped at the size both applications open with.
    shown() {
        local id info
        for id in $(xwininfo -root -children 2> /dev/null | awk -v t="\"$1\":" "\$2 == t { print \$1 }"); do
            info="$(xwininfo -id "$id" 2> /dev/null)" || continue
            grep -q "Map State: IsViewable" <<< "$info" &&
                grep -q "Width: 1440" <<< "$info" && grep -q "Height: 810" <<< "$info" && return 0
        done
        return 1
    }

    # Not counted: fills the file cache, the application writes its settings file, and the window
    # must show at its size.
    check_window() {
        "$1" > /dev/null 2>&1 &
        local pid=$! _
        for _ in $(seq 1 1000); do
            shown "$2" && { kill -TERM $pid; wait $pid 2> /dev/null || true; return 0; }
            kill -0 $pid 2> /dev/null || break
            sleep 0.01
        done
        echo "$1 showed no window titled $2 at 1440 x 810" >&2; exit 1
    }

    # "<wall ms> <cpu ms>" of one start to its first frame (cpu "-" without perf). perf times the
    # program from its own start, leaving out that of perf.
    time_to_frame() {
        local start end status
        if [ "$use_perf" = 1 ]; then
            timeout 20 perf stat -x, -e task-clock,duration_time -o "$work/stat" "$1" --quit-after-first-frame > /dev/null 2>&1 && status=0 || status=$?
        else
            start=$(date +%s%N)
            timeout 20 "$1" --quit-after-first-frame > /dev/null 2>&1 && status=0 || status=$?
            end=$(date +%s%N)
        fi
        [ $status -eq 0 ] || { echo "$1 did not end after its first frame (status $status; built before --quit-after-first-frame?)" >&2; exit 1; }
        if [ "$use_perf" = 1 ]; then
            awk -F, "/task-clock/ { cpu = \$1 } /duration_time/ { wall = \$1 / 1e6 } END { printf \"%.1f %.1f\", wall, cpu }" "$work/stat"
        else
            awk -v ns=$((end - start)) "BEGIN { printf \"%.1f -\", ns / 1e6 }"
        fi
    }

    median() { sort -n | awk "{ v[NR] = \$1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }"; }
    fastest() { sort -n | head -1; }
    column() { awk -v c="$1" "{ print \$c }" "$2"; }

    shift 4
    check_window "$empty" EmptyWindow
    for app in "$@"; do check_window "$app" VAZIRura; done

    for run in $(seq 1 "$runs"); do
        t=$(time_to_frame "$empty"); echo "$t" >> "$work/empty"
        line="run $run (wall/cpu ms): empty window $t"
        for i in $(seq 1 $#); do
            t=$(time_to_frame "${!i}"); echo "$t" >> "$work/app$i"
            line="$line, build $i $t"
        done
        echo "$line"
    done

    ew=$(column 1 "$work/empty" | median)
    echo "medians of $runs starts to the first frame: empty window ${ew} ms wall" \
        "(fastest $(column 1 "$work/empty" | fastest))"
    [ "$use_perf" = 1 ] && ec=$(column 2 "$work/empty" | median) && echo "  empty window: ${ec} ms cpu"
    for i in $(seq 1 $#); do
        aw=$(column 1 "$work/app$i" | median)
        line="  build $i (${!i}): ${aw} ms wall (fastest $(column 1 "$work/app$i" | fastest)), ratio $(awk "BEGIN { printf \"%.2f\", $aw / $ew }")"
        if [ "$use_perf" = 1 ]; then
            ac=$(column 2 "$work/app$i" | median)
            line="$line; ${ac} ms cpu, ratio $(awk "BEGIN { printf \"%.2f\", $ac / $ec }")"
        fi
        echo "$line"
    done
' bash "$runs" "$empty" "$work" "$perf_available" "${apps[@]}"
