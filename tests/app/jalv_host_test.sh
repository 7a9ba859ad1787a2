#!/usr/bin/env bash
# Runs the LV2 plug-in in a real third-party host: jalv on a JACK server with the dummy driver.
# The host is not built with the sanitizers, so their runtimes are preloaded for the plug-in.
set -u
bundle="$1"
uri="$2"

work="$(mktemp -d)"
export HOME="$work"
export JACK_DEFAULT_SERVER="vaz-test-$$"
export LV2_PATH="$(dirname "$bundle")"

cleanup() { [ -n "${jack_pid:-}" ] && kill "$jack_pid" 2>/dev/null; wait 2>/dev/null; rm -rf "$work"; }
trap cleanup EXIT

jackd --no-realtime -d dummy -r 48000 -p 256 > "$work/jackd.log" 2>&1 &
jack_pid=$!
for _ in $(seq 1 50); do
    jack_lsp > /dev/null 2>&1 && break
    sleep 0.1
done

if objdump -p "$bundle"/*.so 2>/dev/null | grep -q "libasan"; then
    export LD_PRELOAD="$(gcc -print-file-name=libasan.so):$(gcc -print-file-name=libubsan.so)"
    export ASAN_OPTIONS="detect_leaks=0"   # the host's own allocations are not ours to judge
    export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:suppressions=$(dirname "$0")/jalv_ubsan.supp"
fi

# jalv reads commands from its standard input; after two seconds of running we ask it to quit.
{ sleep 2; echo "quit"; } | timeout 30 jalv -n vaz-jalv-test "$uri" > "$work/jalv.log" 2>&1
status=$?
cat "$work/jalv.log"
unset LD_PRELOAD

if [ $status -ne 0 ]; then
    echo "jalv exited with status $status"
    cat "$work/jackd.log"
    exit 1
fi
grep -q "Exiting" "$work/jalv.log" || { echo "jalv did not quit cleanly"; exit 1; }
