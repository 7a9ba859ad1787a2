#!/usr/bin/env bash
# Starts the standalone application on its own virtual display, waits for its window and checks
# that a second start by the same user quits without opening another, while another user's start
# opens a window of its own.
set -u
app="$1"
export HOME="$(mktemp -d)"   # a fresh settings folder, so no earlier run interferes
export ALICE="vaz-alice-$$" BOB="vaz-bob-$$"   # users of their own, so no running copy takes part

xvfb-run -a -s "-screen 0 1920x1080x24" bash -c '
    windows() { xwininfo -root -tree 2>/dev/null | grep -c "\"VAZIRura\""; }
    USER="$ALICE" "$0" > "$HOME/app.log" 2>&1 &
    pid=$!
    for _ in $(seq 1 100); do
        if [ "$(windows)" -ge 1 ]; then
            echo "found window: $(xwininfo -root -tree | grep "\"VAZIRura\"" | head -n 1)"
            # One copy per user: a second start by the same user quits at once and opens no window.
            USER="$ALICE" timeout 20 "$0" > "$HOME/second.log" 2>&1
            second=$?
            same=$(windows)
            # Another user on the same machine starts a copy of their own.
            USER="$BOB" "$0" > "$HOME/other.log" 2>&1 &
            other=$!
            for _ in $(seq 1 100); do [ "$(windows)" -ge 2 ] && break; sleep 0.2; done
            both=$(windows)
            kill -TERM $pid $other; wait $pid $other
            if [ $second -ne 0 ] || [ "$same" -ne 1 ]; then
                echo "a second start exited with $second and left $same windows"; cat "$HOME/second.log"; exit 1
            fi
            if [ "$both" -ne 2 ]; then
                echo "another user started a copy and $both windows showed"; cat "$HOME/other.log"; exit 1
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
result=$?

# The framework leaves its lock files in the shared temporary folder.
for folder in /var/tmp /tmp; do rm -f "$folder/juceAppLock_VAZIRura_$ALICE" "$folder/juceAppLock_VAZIRura_$BOB"; done
rm -rf "$HOME"
exit $result
