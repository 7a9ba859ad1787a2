#!/usr/bin/env bash
# Starts the standalone application on its own virtual display, waits for its window and checks
# that a second start quits without opening another.
set -u
app="$1"
export HOME="$(mktemp -d)"   # a fresh settings folder, so no earlier run interferes

xvfb-run -a -s "-screen 0 1920x1080x24" bash -c '
    "$0" > "$HOME/app.log" 2>&1 &
    pid=$!
    for _ in $(seq 1 100); do
        if xwininfo -root -tree 2>/dev/null | grep -q "\"VAZIRura\""; then
            geometry=$(xwininfo -root -tree | grep "\"VAZIRura\"" | head -n 1)
            echo "found window: $geometry"
            # One instance at a time: a second start quits at once and opens no window.
            timeout 20 "$0" > "$HOME/second.log" 2>&1
            second=$?
            windows=$(xwininfo -root -tree | grep -c "\"VAZIRura\"")
            kill -TERM $pid; wait $pid
            if [ $second -ne 0 ] || [ "$windows" -ne 1 ]; then
                echo "a second start exited with $second and left $windows windows"; cat "$HOME/second.log"; exit 1
            fi
            exit 0
        fi
        if ! kill -0 $pid 2>/dev/null; then
            echo "the application exited before it showed a window"; cat "$HOME/app.log"; exit 1
        fi
        sleep 0.2
    done
    echo "no window titled VAZIRura appeared"; cat "$HOME/app.log"; kill -KILL $pid; exit 1
' "$app"
