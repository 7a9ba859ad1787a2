#pragma once

#include <juce_core/juce_core.h>

#include <utility>
#include <vector>

namespace damaged_state
{
/** 4096 bytes of reproducible noise. */
inline juce::MemoryBlock noise()
{
    juce::Random random (1234);
    juce::MemoryBlock block (4096);
    random.fillBitsRandomly (block.getData(), block.getSize());
    return block;
}

/** The ways a host can hand back a damaged copy of `intact` state: nothing, a few stray bytes,
    noise, cut short, and with a byte too many. */
inline std::vector<std::pair<const char*, juce::MemoryBlock>> variantsOf (const juce::MemoryBlock& intact)
{
    auto trailing = intact;
    trailing.append ("x", 1);

    return {
        { "empty", {} },
        { "three bytes", juce::MemoryBlock ("\x01\x02\x03", 3) },
        { "noise", noise() },
        { "first half", juce::MemoryBlock (intact.getData(), intact.getSize() / 2) },
        { "all but the last byte", juce::MemoryBlock (intact.getData(), intact.getSize() - 1) },
        { "a byte too many", trailing },
    };
}
} // namespace damaged_state
