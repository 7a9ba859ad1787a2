// Every fuzz target runs at the same addresses from one run to the next, so one list of inputs
// reaches the same features every time. The framework calls the listeners of a tree node in the
// order of the addresses of the tree objects they listen through, and the device code listens to
// one node through several; with the addresses drawn anew for each run, the same seeds reached
// up to a dozen other branches from run to run, and a run from a fixed seed kept other inputs.
// So a target started with address randomisation asks the system for none and starts itself
// again, before libFuzzer reads its arguments. Where the system refuses, the run goes on as it is.

#include <climits>
#include <sys/personality.h>
#include <unistd.h>

#if __has_include(<valgrind/valgrind.h>)
#include <valgrind/valgrind.h>
#else
#define RUNNING_ON_VALGRIND 0
#endif

namespace
{
void restartWithFixedAddresses (int, char** argv, char** environment)
{
    // Valgrind places the program itself, and a program started again would run outside it.
    if (RUNNING_ON_VALGRIND)
        return;

    const auto current = personality (0xffffffff);

    if (current == -1 || (current & ADDR_NO_RANDOMIZE) != 0)
        return;

    if (personality ((unsigned long) current | ADDR_NO_RANDOMIZE) == -1)
        return;

    // By its own path, not the link to it, so the process keeps its name.
    char path[PATH_MAX];
    const auto length = readlink ("/proc/self/exe", path, sizeof (path) - 1);

    if (length <= 0)
        return;

    path[length] = '\0';
    execve (path, argv, environment);
}

// The loader calls what this section lists with the program's arguments, before libFuzzer starts.
__attribute__ ((section (".init_array"), used)) void (*const restartEarly) (int, char**,
                                                                            char**) = restartWithFixedAddresses;
} // namespace
