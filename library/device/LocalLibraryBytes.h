#pragma once

#include <juce_core/juce_core.h>

/** Bytes that a library file keeps in an attribute, in the framework's memory-block text form: the
    byte count, ".", then the bytes in the framework's base-64 alphabet. */
namespace LocalLibraryBytes
{
/** The first `maxBytes` bytes of the text, or all of them where it holds fewer; nothing for a text
    without a count. The framework's own decoder allocates whatever count the text claims, so a
    changed file could make it take gigabytes, or fail on a negative count: the count is limited
    before decoding, which keeps exactly the bytes the whole decoding would give. */
juce::MemoryBlock read (const juce::String& text, int maxBytes);
} // namespace LocalLibraryBytes
