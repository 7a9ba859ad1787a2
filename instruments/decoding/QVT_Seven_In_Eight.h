#pragma once

#include <juce_core/juce_core.h>

/** The one codec for 8-bit data carried in 7-bit SysEx data bytes: every seven data bytes travel as
    their low seven bits followed by one byte holding their seven top bits (the first byte's in
    bit 6, the seventh's in bit 0). Used for sequence dumps in both directions. */
namespace QVT_Seven_In_Eight
{
inline constexpr int dataPerGroup = 7;
inline constexpr int packedPerGroup = 8;

/** 8 x ceil (n / 7): the packed size of n data bytes. */
int packedSize (int dataSize);

/** Packs `size` bytes; a short last group is filled with zero data bytes, so every group has
    eight bytes. No packed byte is above 0x7F. */
juce::Array<juce::uint8> pack (const juce::uint8* data, int size);

/** `pack` into `out`, which holds packedSize (size) bytes; returns that size. For a sender that
    frames many messages and writes them straight into each message's buffer. */
int packInto (const juce::uint8* data, int size, juce::uint8* out);

/** Unpacks `groupCount` groups (7 bytes each) from `packed`; a packed byte at or beyond
    `packedSize` reads as 0, so a short input never reads past its end. */
juce::Array<juce::uint8> unpack (const juce::uint8* packed, int packedSize, int groupCount);
} // namespace QVT_Seven_In_Eight
