#!/usr/bin/env bash
# Time from launch to a visible window: builds of the standalone application against an empty
# window application built here from the same JUCE, all on one virtual display, polled every 10 ms.
# The starts take turns, after one uncounted start of each; prints every run, the medians and each
# build's ratio to the empty window. RUNS sets the number of counted starts (15).
#   bench/startup/measure_startup.sh build/run/VAZIRura_artefacts/Release/Standalone/VAZIRura [another build ...]
set -eu
here="$(cd "$(dirname "$0")" && pwd)"
apps=()
for app in "$@"; do apps+=("$(realpath "$app")"); done
runs="${RUNS:-15}"

baseline_build="$here/../../build/startup-baseline"
cmake -S "$here" -B "$baseline_build" -G Ninja -DCMAKE_BUILD_TYPE=Release > /dev/null
cmake --build "$baseline_build" --parallel 3 > /dev/null
empty="$baseline_build/EmptyWindow_artefacts/Release/EmptyWindow"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export HOME="$work/home"   # one settings folder for all runs, as a user has

xvfb-run -a -s "-screen 0 1920x1080x24" bash -c '
    set -eu
    runs="$1"; empty="$2"; work="$3"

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

    # Milliseconds from launch until the window shows; the application is then ended.
    time_to_window() {
        local start pid
        start=$(date +%s%N)
        "$1" > /dev/null 2>&1 &
        pid=$!
        until shown "$2"; do
            kill -0 $pid 2> /dev/null || { echo "$1 ended before it showed a window" >&2; exit 1; }
            sleep 0.01
        done
        echo $(( ($(date +%s%N) - start) / 1000000 ))
        kill -TERM $pid; wait $pid 2> /dev/null || true
    }

    median() { sort -n "$1" | awk "{ v[NR] = \$1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }"; }

    shift 3
    # Not counted: fills the file cache, and the application writes its settings file.
    time_to_window "$empty" EmptyWindow > /dev/null
    for app in "$@"; do time_to_window "$app" VAZIRura > /dev/null; done

    for run in $(seq 1 "$runs"); do
        line="run $run: empty window $(time_to_window "$empty" EmptyWindow | tee -a "$work/empty") ms"
        for i in $(seq 1 $#); do
            line="$line, build $i $(time_to_window "${!i}" VAZIRura | tee -a "$work/app$i") ms"
        done
        echo "$line"
    done

    e=$(median "$work/empty")
    echo "median of $runs starts: empty window $e ms"
    for i in $(seq 1 $#); do
        a=$(median "$work/app$i")
        echo "  build $i (${!i}): $a ms, ratio $(awk "BEGIN { printf \"%.2f\", $a / $e }")"
    done
' bash "$runs" "$empty" "$work" "${apps[@]}"
