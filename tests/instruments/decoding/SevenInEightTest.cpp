/*
 * Checks the packing of eight-bit data into seven-bit bytes, each direction alone and both
 * together. Seven data bytes lose their top bits, which follow together in an eighth byte. Small
 * wrappers convert the juce arrays to vectors for comparison; unpackBytes takes the number of
 * groups separately from the byte count, which lets a test ask for more than the input holds.
 */
#include "instruments/decoding/QVT_Seven_In_Eight.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace
{
using Bytes = std::vector<juce::uint8>;

Bytes toVector (const juce::Array<juce::uint8>& array) { return Bytes (array.begin(), array.end()); }

Bytes packBytes (const Bytes& data) { return toVector (QVT_Seven_In_Eight::pack (data.data(), (int) data.size())); }

Bytes unpackBytes (const Bytes& packed, int groups)
{
    return toVector (QVT_Seven_In_Eight::unpack (packed.data(), (int) packed.size(), groups));
}
} // namespace

TEST (SevenInEight, WorkedExamplesPackAndUnpack)
{
    const Bytes data { 0x81, 0x02, 0xFF, 0x00, 0x7F, 0x80, 0x10 };
    // The top bits of the first, third and sixth bytes are set, which gives 0x40 + 0x10 + 0x02 =
    // 0x52 in the last place.
    const Bytes packed { 0x01, 0x02, 0x7F, 0x00, 0x7F, 0x00, 0x10, 0x52 };
    EXPECT_EQ (packBytes (data), packed);
    EXPECT_EQ (unpackBytes (packed, 1), data);

    // The first byte's top bit travels in bit 6 of the eighth byte, the seventh's in bit 0.
    EXPECT_EQ (unpackBytes ({ 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x41 }, 1),
               (Bytes { 0x81, 0x02, 0x03, 0x04, 0x05, 0x06, 0x87 }));
}

TEST (SevenInEight, TopBitByteSetsOrLeavesEveryByte)
{
    Bytes packed;
    for (int group = 0; group < 4; ++group)
        for (int j = 0; j < 8; ++j)
            packed.push_back ((juce::uint8) (j < 7 ? 0x10 * group + j : 0x7F));

    for (const auto byte : unpackBytes (packed, 4))
        EXPECT_GE (byte, 0x80);

    for (int group = 0; group < 4; ++group)
        packed[(size_t) (8 * group + 7)] = 0;

    const auto plain = unpackBytes (packed, 4);
    for (int group = 0; group < 4; ++group)
        for (int j = 0; j < 7; ++j)
            EXPECT_EQ (plain[(size_t) (7 * group + j)], packed[(size_t) (8 * group + j)]);
}

TEST (SevenInEight, PackedSizesAndPadding)
{
    // Sizes round up to whole groups: 8 bytes need two groups, so 16, and 3073 / 7 = 439 groups
    // give 3512.
    const struct
    {
        int dataSize, packedSize;
    } cases[] { { 0, 0 },   { 1, 8 },       { 7, 8 },       { 8, 16 },   { 175, 200 },
                { 56, 64 }, { 1806, 2064 }, { 3073, 3512 }, { 532, 608 } };

    for (const auto& c : cases)
    {
        EXPECT_EQ (QVT_Seven_In_Eight::packedSize (c.dataSize), c.packedSize) << c.dataSize;
        EXPECT_EQ ((int) packBytes (Bytes ((size_t) c.dataSize, 0xAB)).size(), c.packedSize) << c.dataSize;
    }

    // A short last group is filled with zero data bytes before its top-bit byte.
    EXPECT_EQ (packBytes ({ 0xFF, 0x01 }), (Bytes { 0x7F, 0x01, 0, 0, 0, 0, 0, 0x40 }));
}

TEST (SevenInEight, RandomRoundTripsStaySevenBit)
{
    std::mt19937 random (7);

    // Sizes 0 to 59 cover each remainder of seven as well as the empty block.
    for (int size = 0; size < 60; ++size)
    {
        Bytes data ((size_t) size);
        for (auto& byte : data)
            byte = (juce::uint8) random();

        const auto packed = packBytes (data);
        for (const auto byte : packed)
            ASSERT_LE (byte, 0x7F);

        auto decoded = unpackBytes (packed, (int) packed.size() / 8);
        // Unpacking returns whole groups, 14 bytes for size 8, so the last six are padding. The
        // check is fatal because begin() + size below must stay within the result.
        ASSERT_GE (decoded.size(), data.size());
        EXPECT_TRUE (std::all_of (decoded.begin() + size, decoded.end(), [] (auto b) { return b == 0; }));
        decoded.resize ((size_t) size);
        EXPECT_EQ (decoded, data) << size;
    }
}

TEST (SevenInEight, ShortInputReadsAsZeroWithoutOverrun)
{
    // Exactly three bytes on the heap: the sanitizer catches any read past them.
    const Bytes packed { 0x11, 0x22, 0x33 };
    EXPECT_EQ (unpackBytes (packed, 2), (Bytes { 0x11, 0x22, 0x33, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 }));
    EXPECT_TRUE (unpackBytes ({}, 0).empty());
}
