/*
 * Tallies heap allocations through the sanitizer's malloc hook, which runs on the allocating
 * thread and uses that thread's own flag and counter, so no lock is needed.
 */
#include "AllocationCounter.h"

#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
extern "C" int __sanitizer_install_malloc_and_free_hooks (void (*mallocHook) (const volatile void*, std::size_t),
                                                          void (*freeHook) (const volatile void*));
#define VAZ_CAN_COUNT_ALLOCATIONS 1
#endif

namespace
{
thread_local bool counting = false;
thread_local long long allocationsOnThisThread = 0;

#if VAZ_CAN_COUNT_ALLOCATIONS
void onAllocation (const volatile void*, std::size_t)
{
    if (counting)
        ++allocationsOnThisThread;
}

void onRelease (const volatile void*) {}

const bool hooksInstalled = __sanitizer_install_malloc_and_free_hooks (onAllocation, onRelease) != 0;
#endif
} // namespace

namespace AllocationCounter
{
// Scopes on one thread share the counter and must not nest: an inner one would reset the outer's
// count and end its counting.
Scope::Scope()
{
    allocationsOnThisThread = 0;
    counting = true;
}

Scope::~Scope() { counting = false; }

long long Scope::count() const
{
#if VAZ_CAN_COUNT_ALLOCATIONS
    return hooksInstalled ? allocationsOnThisThread : -1;
#else
    return -1;
#endif
}
} // namespace AllocationCounter
