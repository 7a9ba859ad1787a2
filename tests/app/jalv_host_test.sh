#!/usr/bin/env bash
# Runs the LV2 plug-in in a real third-party host: jalv on a JACK server with the dummy driver.
# The host is not built with the sanitizers, so their runtimes are preloaded for the plug-in.
# Also reads the plug-in's data as hosts list it (lv2info): the author's mail is a mailto: address.
set -u
bundle="$1"
uri="$2"

work="$(mktemp -d)"
export HOME="$work"
export JACK_DEFAULT_SERVER="vaz-test-$$"
export LV2_PATH="$(dirname "$bundle")"

cleanup() { [ -n "${jack_pid:-}" ] && kill "$jack_pid" 2>/dev/null; wait 2>/dev/null; rm -rf "$work"; }
trap cleanup EXIT

# When jalv quits, JACK takes its client out of the graph, waits for the next cycle and then cancels
# the client's process thread, asynchronously: a thread still inside the plug-in's run, late for
# its cycle on a loaded machine, is unwound from within the sanitized plug-in, which the sanitizer
# runtime cannot survive. In synchronous mode every cycle waits for its clients to finish (up to
# the client timeout, here far beyond any cycle), so the thread is cancelled only while it waits.
jackd --no-realtime --sync --timeout 10000 -d dummy -r 48000 -p 256 > "$work/jackd.log" 2>&1 &
jack_pid=$!
for _ in $(seq 1 50); do
    jack_lsp > /dev/null 2>&1 && break
    sleep 0.1
done

# A sanitized plug-in needs its compiler's sanitizer runtimes loaded before anything else.
runtimes="$(ldd "$bundle"/*.so 2>/dev/null | awk '/lib(a|ub)san|libclang_rt\.asan/ { print $3 }' | paste -sd:)"
if [ -n "$runtimes" ]; then
    export LD_PRELOAD="$runtimes"
    export ASAN_OPTIONS="detect_leaks=0"   # the host's own allocations are not ours to judge
    export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:suppressions=$(dirname "$0")/jalv_ubsan.supp"
fi

# jalv reads commands from its standard input and quits at its end: after two seconds of running
# we ask for the settable controls, which jalv prints as "<symbol> = <value>", and give it a
# second to finish printing them before the input ends.
{ sleep 2; echo "controls"; sleep 1; } | timeout 30 jalv -n vaz-jalv-test "$uri" > "$work/jalv.log" 2> "$work/jalv.err"
status=$?
# Kept apart: the plug-in's diagnostics on stderr would otherwise cut into the printed controls.
cat "$work/jalv.log" "$work/jalv.err"
unset LD_PRELOAD

if [ $status -ne 0 ]; then
    echo "jalv exited with status $status"
    cat "$work/jackd.log"
    exit 1
fi
cat "$work/jalv.log" "$work/jalv.err" | grep -q "Exiting" || { echo "jalv did not quit cleanly"; exit 1; }

# The 300 generic parameters "#000" .. "#299", each at 0 ("#" is written "_23" in the symbols).
controls="$(grep -aoE '__23[0-9]{3} = [-0-9.]+' "$work/jalv.log" | sort -u)"
expected="$(seq -f '__23%03g = 0.000000' 0 299)"
[ "$controls" = "$expected" ] || { echo "jalv did not show the parameters #000 .. #299 at 0"; exit 1; }

# Without its scheme the address would read as a file in the bundle.
email="$(lv2info "$uri" | sed -n 's/^[[:space:]]*Author Email:[[:space:]]*//p')"
[ "$email" = "mailto:support@velto.example" ] || { echo "lv2info shows the author's mail as '$email'"; exit 1; }
