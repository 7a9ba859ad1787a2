// The sanitizers' settings of every fuzz target, built into each, so a run by hand finds what
// scripts/fuzz.sh finds: undefined behaviour stops the run like any other fault, with its stack.
// Allocations keep 10 frames of their stack instead of 30; unwinding 30 on every allocation cost
// the allocation-heavy targets a quarter of their inputs. The runtimes look these up by name, so
// they stay visible whatever the build hides.

extern "C" __attribute__ ((visibility ("default"))) const char* __asan_default_options()
{
    return "malloc_context_size=10";
}

extern "C" __attribute__ ((visibility ("default"))) const char* __ubsan_default_options()
{
    return "halt_on_error=1:print_stacktrace=1";
}
