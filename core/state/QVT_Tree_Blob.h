#pragma once

#include <juce_data_structures/juce_data_structures.h>

/** A state tree as bytes in the framework's binary tree format, and back.

    The framework's own reader trusts its input: counts in damaged data make it reserve gigabytes
    or loop for billions of elements. `read` therefore walks the bytes first, checking every count
    and length against the bytes that are left, and hands them to the framework only when they hold
    exactly one well-formed tree and nothing more. */
namespace QVT_Tree_Blob
{
/** The tree's bytes. Function and object values, which the format cannot hold, are left out. */
void write (const juce::ValueTree& tree, juce::MemoryBlock& destination);

/** The tree the bytes hold; an invalid tree when they are not exactly one well-formed tree. */
juce::ValueTree read (const void* data, size_t numBytes);
} // namespace QVT_Tree_Blob
