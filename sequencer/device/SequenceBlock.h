#pragma once

#include <juce_core/juce_core.h>

/** The two decoded blocks of a sequence dump are plain byte arrays, read as if padded with zeros:
    a short block from a cut-off dump reads 0 past its end. */
namespace SequenceBlock
{
using Bytes = juce::Array<juce::uint8>;

inline constexpr int numSteps = 64;

inline int byteAt (const Bytes& block, int index)
{
    return juce::isPositiveAndBelow (index, block.size()) ? block[index] : 0;
}
} // namespace SequenceBlock
