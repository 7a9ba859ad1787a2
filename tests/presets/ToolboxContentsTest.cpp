// What a cleared toolbox slot holds, byte for byte where it matters to the instrument.

#include "presets/tovin_wendra/device/ToolboxContents.h"

#include <gtest/gtest.h>

// Spot-checks the cleared contents at chosen indices, so a change to a byte not listed here passes
// unnoticed.
TEST (ToolboxContents, ClearedSlotsHoldTheNeutralPatchAndAnEmptySequence)
{
    const auto patch = ToolboxContents::initPatch (ToolboxContents::wendraPatchSize);
    // Stops the test on a wrong size, since the table below reads up to index 80, the last of 81.
    ASSERT_EQ (patch.size(), 81);
    struct Byte
    {
        int index, value;
    };
    // Only the first entry names Byte, which fixes the list's element type for the bare braces
    // after it. A mismatch doesn't end the loop, so one run reports every wrong index.
    for (const auto& b : { Byte { 0, 63 },
                           { 1, 127 },
                           { 12, 0 },
                           { 13, 10 },
                           { 20, 64 },
                           { 30, 50 },
                           { 37, 127 },
                           { 47, 0 },
                           { 48, 32 },
                           { 54, 127 },
                           { 56, 0 },
                           { 57, 127 },
                           { 59, 63 },
                           { 80, 63 } })
        EXPECT_EQ (patch[b.index], b.value) << "byte " << b.index;

    const auto tovin = ToolboxContents::initPatch (ToolboxContents::tovinSynth2PatchSize);
    EXPECT_EQ (tovin.size(), 71);
    // The shorter patch must be a prefix of the longer one, so the values checked above hold for
    // it too, except byte 80.
    EXPECT_EQ (0, std::memcmp (tovin.getRawDataPointer(), patch.getRawDataPointer(), 71));

    const auto sequence = ToolboxContents::initSequence();
    ASSERT_EQ (sequence.size(), 1806);
    EXPECT_EQ (sequence[0], 0xFF);
    EXPECT_EQ (sequence[2], 0);
    EXPECT_EQ (sequence[1536], 0xFE);
    EXPECT_EQ (sequence[1537 + 64], 1);
    EXPECT_EQ (sequence[1536 + 67], 0xFE);
    EXPECT_EQ (sequence[1804], 0x20);
    EXPECT_EQ (sequence[1805], 0);

    // The number is used as given, padded to three digits for patches but two for sequences.
    EXPECT_EQ (ToolboxContents::initPatchName (7), "Init Patch 007");
    EXPECT_EQ (ToolboxContents::initSequenceName (7), "Init Seq 07");
}
