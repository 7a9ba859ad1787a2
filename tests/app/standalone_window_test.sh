#!/usr/bin/env bash
# Starts the standalone application on its own virtual display and checks what the user sees of
# the start: one top-level window and never a second one, however briefly; then that a second
# start by the same user quits without opening another, while another user's start opens its own;
# and that a start for the start-up measurement ends after its first frame.
set -u
app="$1"
export HOME="$(mktemp -d)"   # a fresh settings folder, so no earlier run interferes
export ALICE="vaz-alice-$$" BOB="vaz-bob-$$"   # users of their own, so no running copy takes part

xvfb-run -a -s "-screen 0 1920x1080x24" bash -c '
    app="$0"
    fail() { echo "$1"; cat "$HOME/app.log"; kill -KILL $pid 2> /dev/null; kill $recorder 2> /dev/null; exit 1; }

    # Every top-level window created, mapped or destroyed, as the X server reports it: a window
    # that lives for a few milliseconds can slip between two polls, but not into this record.
    xev -root -event substructure -event property > "$HOME/windows.log" 2>&1 &
    recorder=$!
    for _ in $(seq 1 100); do
        xprop -root -f VAZ_TEST_READY 8s -set VAZ_TEST_READY yes
        grep -q PropertyNotify "$HOME/windows.log" && break
        sleep 0.05
    done

    USER="$ALICE" "$app" > "$HOME/app.log" 2>&1 &
    pid=$!
    most=0
    for _ in $(seq 1 2000); do
        titled=$(xwininfo -root -children 2> /dev/null | grep -c "\"VAZIRura\":")
        [ "$titled" -gt "$most" ] && most=$titled
        [ "$titled" -gt 0 ] && break
        kill -0 $pid 2> /dev/null || fail "the application exited before it showed a window"
        sleep 0.01
    done
    [ "$most" -gt 0 ] || fail "no window titled VAZIRura appeared"
    main=$(xwininfo -root -children | awk "/\"VAZIRura\":/ { print \$1 }")
    echo "found window $main"

    # What the start defers to after the first paint happens now; no window may come with it.
    sleep 1
    titled=$(xwininfo -root -children | grep -c "\"VAZIRura\":")
    kill $recorder
    # The line after each event names the window: "parent <root>, window <id>, ..." or
    # "event <root>, window <id>, ...".
    windows_of() { awk -v kind="$1" "\$1 == kind { getline; sub(/.*window /, \"\"); sub(/,.*/, \"\"); print }" "$HOME/windows.log" | sort -u; }
    mapped=$(windows_of MapNotify)
    destroyed=$(windows_of DestroyNotify)
    [ "$most" -eq 1 ] && [ "$titled" -eq 1 ] || fail "$most windows titled VAZIRura at once during the start, $titled after it"
    [ "$mapped" = "$main" ] || fail "windows shown during the start: $(echo $mapped) (the main window is $main)"
    [ -z "$destroyed" ] || fail "windows made and thrown away during the start: $(echo $destroyed)"

    # One copy per user: a second start by the same user quits at once and opens no window.
    windows() { xwininfo -root -tree 2> /dev/null | grep -c "\"VAZIRura\""; }
    USER="$ALICE" timeout 20 "$app" > "$HOME/second.log" 2>&1
    second=$?
    same=$(windows)
    # Another user on the same machine starts a copy of their own.
    USER="$BOB" "$app" > "$HOME/other.log" 2>&1 &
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

    # A start of the start-up measurement (bench/startup) ends by itself once its first frame is painted.
    USER="$ALICE" timeout 20 "$app" --quit-after-first-frame > "$HOME/measured.log" 2>&1
    measured=$?
    if [ $measured -ne 0 ]; then
        echo "a start with --quit-after-first-frame exited with $measured"; cat "$HOME/measured.log"; exit 1
    fi
' "$app"
