#pragma once

// Counts the heap allocations that the calling thread makes while a scope lives, so a benchmark
// can report that its hot path allocates nothing. Counting needs the sanitizers' allocation hooks,
// which the test tree builds with; elsewhere the count reads -1.

namespace AllocationCounter
{
/** Counts from construction to destruction, on the constructing thread only. */
class Scope
{
public:
    Scope();
    ~Scope();

    Scope (const Scope&) = delete;
    Scope& operator= (const Scope&) = delete;

    /** Allocations so far, or -1 when this build cannot count them. */
    long long count() const;
};
} // namespace AllocationCounter
