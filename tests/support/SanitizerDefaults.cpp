// The sanitizer defaults of every test executable and of the benchmark runner (ignored where the
// sanitizers are off). Each links this file itself: nothing refers to these hooks, so from a library
// the linker would leave them out.

#define VAZ_SANITIZER_HOOK extern "C" __attribute__ ((visibility ("default"), used))

// Declared as the runtimes declare them; not every compiler's sanitizer headers carry all three.
extern "C" const char* __ubsan_default_options();
extern "C" const char* __asan_default_options();
extern "C" const char* __lsan_default_suppressions();

VAZ_SANITIZER_HOOK const char* __ubsan_default_options() { return "print_stacktrace=1:halt_on_error=1"; }

// Freed memory waits in a quarantine of 64 MB rather than 256 before it is reused: that still holds
// the last dozen editor frames a suite built and let go, and the suites that build one frame after
// another no longer spend a third of their time faulting in fresh pages.
// Nor does the allocator hand freed pages back to the system every few seconds: each time it did,
// on every size class at once, each call flushed the page tables of the display's and the MIDI
// threads' cores and the pages faulted in again at the next picture, an eighth of a layout suite's
// time on a busy machine. A suite's memory stays at its peak instead.
// The leak check at exit does not follow the thread-local blocks of libraries loaded at run time
// (curl and its own, at the first web request): following them, it crashes now and then on a
// block a finishing thread is freeing, failing a suite that passed.
VAZ_SANITIZER_HOOK const char* __asan_default_options()
{
    return "quarantine_size_mb=64:allocator_release_to_os_interval_ms=-1:intercept_tls_get_addr=0";
}

// JUCE's LV2 hosting loads lilv's world again on every plug-in search; the lilv copy it carries
// replaces the earlier plug-in classes and path option without freeing them.
VAZ_SANITIZER_HOOK const char* __lsan_default_suppressions()
{
    return "leak:lilv_world_load_plugin_classes\n"
           "leak:lilv_world_set_option\n";
}
