#pragma once

#include <juce_core/juce_core.h>

#include <array>

/** The fixed bytes of every SysEx message exchanged with the instruments. */
namespace QVT_Sysex
{
/** The maker's three-byte manufacturer identifier. One constant for the whole program: every frame
    that is written or checked uses it, and nothing can configure it. */
inline constexpr std::array<juce::uint8, 3> manufacturerId { 0x00, 0x51, 0x56 };

inline constexpr juce::uint8 start = 0xF0;
inline constexpr juce::uint8 end = 0xF7;

/** The highest byte that may stand between start and end. */
inline constexpr juce::uint8 maxDataByte = 0x7F;
} // namespace QVT_Sysex
