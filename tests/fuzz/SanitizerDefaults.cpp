// The sanitizers' settings of every fuzz target, built into each, so a run by hand finds what
// scripts/fuzz.sh finds: undefined behaviour stops the run like any other fault, with its stack.
// Allocations keep 10 frames of their stack instead of 30; unwinding 30 on every allocation cost
// the allocation-heavy targets a quarter of their inputs. Freed memory waits in a quarantine of
// 2 MB instead of 256 before it is used again: the targets free 1 to 10 kB per input, so that is
// still some two hundred inputs' worth, far more than any one input frees while a stale pointer
// into it could be used. The full size kept every target touching fresh pages, and the page faults
// and cache misses of filling and cycling it took nearly half of each input's time, most in the
// targets that build a device or a state object per input; at 16 MB the device target still took
// a tenth more processor time per input than at 2. The runtimes look these up by name, so they stay visible
// whatever the build hides.

extern "C" __attribute__ ((visibility ("default"))) const char* __asan_default_options()
{
    return "malloc_context_size=10:quarantine_size_mb=2";
}

extern "C" __attribute__ ((visibility ("default"))) const char* __ubsan_default_options()
{
    return "halt_on_error=1:print_stacktrace=1";
}
