/*
 * Checks byte by byte the MIDI messages that TovinRhythmMessages builds. Patterns, kits and lane
 * blocks are SysEx messages sharing one frame, while a kit replay and the lane follow-ups are
 * lists of control changes. Messages are turned into lists of ints first, and a kit filled with
 * counting values shows from which sound and slot a byte was taken.
 */
#include "frames/device/TovinRhythmMessages.h"

#include "core/shared/QVT_Sysex_Constants.h"
#include "support/models/ControlChangeBytes.h"

#include <gtest/gtest.h>

namespace
{
std::vector<int> bytesOf (const juce::MidiMessage& message)
{
    const auto* data = message.getRawData();
    return { data, data + message.getRawDataSize() };
}

std::vector<std::vector<int>> bytesOf (const std::vector<juce::MidiMessage>& messages)
{
    std::vector<std::vector<int>> result;
    for (const auto& message : messages)
        result.push_back (bytesOf (message));
    return result;
}

// The payload starts at index 7 and ends before 0xF7, so a length is the payload plus 8: 40 for 32
// step bytes, 160 for a kit of 152, 88 for a lane block of 80.
void expectFramed (const std::vector<int>& bytes, size_t length, int type, int second)
{
    ASSERT_EQ (bytes.size(), length);
    EXPECT_EQ (bytes.front(), 0xF0);
    EXPECT_EQ (bytes[1], QVT_Sysex::manufacturerId[0]);
    EXPECT_EQ (bytes[2], QVT_Sysex::manufacturerId[1]);
    EXPECT_EQ (bytes[3], QVT_Sysex::manufacturerId[2]);
    EXPECT_EQ (bytes[4], 0x66);
    EXPECT_EQ (bytes[5], type);
    EXPECT_EQ (bytes[6], second);
    EXPECT_EQ (bytes.back(), 0xF7);
    // Between the first and last byte, MIDI allows only seven-bit values; a higher one would be
    // read as a status byte.
    for (size_t i = 1; i + 1 < bytes.size(); ++i)
        EXPECT_LE (bytes[i], 0x7F) << "data byte " << i;
}

TovinRhythm::Kit countingKit()
{
    TovinRhythm::Kit kit;
    // Values stay below 100, so clamping never alters them. From index 100 they start again at 0,
    // yet the 19 bytes of one sound all differ.
    for (size_t i = 0; i < kit.size(); ++i)
        kit[i] = (juce::uint8) (i % 100);
    return kit;
}

// Sounds lie one after another, 19 bytes each: sound 7, slot 4 is index 137 and holds 37.
int kitByte (const TovinRhythm::Kit& kit, int sound, int slot) { return kit[(size_t) (sound * 19 + slot)]; }
} // namespace

TEST (TovinRhythmMessages, PatternPacksFourStepsPerByteFirstStepHighest)
{
    struct Case
    {
        int track, step;
        size_t byteIndex; // among the 32 step bytes
        int packed;
    };

    // The byte is track * 4 + step / 4, and the step's place within its four picks the bit from
    // 0x08 down to 0x01. Track 1, step 4 gives byte 5 and 0x08; track 0, step 6 gives byte 1 and
    // 0x02.
    for (const auto& c : { Case { 0, 0, 0, 0x08 }, Case { 0, 3, 0, 0x01 }, Case { 0, 6, 1, 0x02 },
                           Case { 1, 4, 5, 0x08 }, Case { 7, 15, 31, 0x01 } })
    {
        TovinRhythm::StepFlags steps {};
        steps[(size_t) c.track][(size_t) c.step] = 1;
        const auto bytes = bytesOf (TovinRhythmMessages::pattern (3, steps));

        SCOPED_TRACE ("track " + std::to_string (c.track) + " step " + std::to_string (c.step));
        expectFramed (bytes, 40, 0x0B, 3);
        // Looks at all 32 bytes, so a step that also lands elsewhere fails.
        for (size_t i = 0; i < 32; ++i)
            EXPECT_EQ (bytes[7 + i], i == c.byteIndex ? c.packed : 0) << "step byte " << i;
    }
}

TEST (TovinRhythmMessages, FillPatternAndFullPatternStaySevenBit)
{
    TovinRhythm::StepFlags steps {};
    for (auto& track : steps)
        track.fill (1);

    const auto bytes = bytesOf (TovinRhythmMessages::pattern (TovinRhythmMessages::fillPatternSlot, steps));
    expectFramed (bytes, 40, 0x0B, 127);
    EXPECT_EQ (bytes[7], 0x0F);
    EXPECT_EQ (bytes[38], 0x0F);
}

TEST (TovinRhythmMessages, KitCarriesSoundZeroFirstAndClampsValuesAboveSevenBits)
{
    auto kit = countingKit();
    kit[0] = 200;
    // The last byte of the kit, found at 7 + 151 = 158 in the message.
    kit[151] = 255;

    const auto bytes = bytesOf (TovinRhythmMessages::kit (5, kit));
    expectFramed (bytes, 160, 0x0D, 5);
    EXPECT_EQ (bytes[7], 127);
    EXPECT_EQ (bytes[8], 1);
    EXPECT_EQ (bytes[7 + 19], 19); // sound 1's first byte
    EXPECT_EQ (bytes[158], 127);

    const auto limited = TovinRhythmMessages::clamped (kit);
    EXPECT_EQ (limited[0], 127);
    EXPECT_EQ (limited[1], 1);
    EXPECT_EQ (limited[151], 127);
}

TEST (TovinRhythmMessages, LaneBlockAddressesAllLanes)
{
    TovinRhythm::AnimationBlock block {};
    block[0] = 12;
    block[79] = 130;

    const auto bytes = bytesOf (TovinRhythmMessages::laneBlock (block));
    // Here the byte after the type is 0x7F, where a pattern or kit carries its slot number.
    expectFramed (bytes, 88, 0x1C, 0x7F);
    EXPECT_EQ (bytes[7], 12);
    EXPECT_EQ (bytes[86], 127);
}

TEST (TovinRhythmMessages, KitReplayShowsEachSoundAndEndsEachOnTheTrackChosenBefore)
{
    const auto kit = countingKit();
    const auto replay = bytesOf (TovinRhythmMessages::kitReplay (kit, 5));

    // Per sound: a track select on CC 95, 19 values, and the select back to track 5.
    ASSERT_EQ (replay.size(), 8u * 21u);
    for (int sound = 0; sound < 8; ++sound)
    {
        const size_t first = (size_t) sound * 21;
        SCOPED_TRACE ("sound " + std::to_string (sound));
        EXPECT_EQ (replay[first], ccBytes (95, sound));
        // Slot n is at first + 1 + n. The checked slots 0 and 4 have a CC of their own for each
        // sound, while slots 5 and 18 use the same CC for all sounds and rely on the track select.
        // Sound 2, slot 5 is message 48: CC 70 with value 43.
        EXPECT_EQ (replay[first + 1], ccBytes (9 + sound, kitByte (kit, sound, 0)));
        EXPECT_EQ (replay[first + 5], ccBytes (52 + sound, kitByte (kit, sound, 4)));
        EXPECT_EQ (replay[first + 6], ccBytes (70, kitByte (kit, sound, 5)));
        EXPECT_EQ (replay[first + 19], ccBytes (83, kitByte (kit, sound, 18)));
        EXPECT_EQ (replay[first + 20], ccBytes (95, 5));
    }
}

TEST (TovinRhythmMessages, LaneFollowUpsSendEachLaneTargetsKitValueAndSkipUnknownIndices)
{
    const auto kit = countingKit();

    struct Case
    {
        const char* name;
        int parameterIndex, track;
        std::vector<std::vector<int>> expected; // before the closing track select
    };

    // Index 0 on track 3 gives CC 9 + 3 = 12; index 16 on track 1 gives CC 70 + 11 = 81 with kit
    // byte 35. Index 17 is skipped although the kit has a slot 17.
    const Case cases[] = {
        { "per-sound parameter on its sound's CC", 0, 3, { ccBytes (12, kitByte (kit, 3, 0)) } },
        { "fifth group", 4, 7, { ccBytes (59, kitByte (kit, 7, 4)) } },
        { "shared parameter after a track select", 5, 2, { ccBytes (95, 2), ccBytes (70, kitByte (kit, 2, 5)) } },
        { "last entry", 16, 1, { ccBytes (95, 1), ccBytes (81, kitByte (kit, 1, 16)) } },
        { "index 17 lies outside the table", 17, 0, {} },
        { "index 127 lies outside the table", 127, 0, {} },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        TovinRhythm::AnimationBlock settings {};
        // Zero would be a valid parameter index, so lanes left at 0 would send values of their
        // own.
        for (int lane = 0; lane < 4; ++lane)
            settings[(size_t) (64 + lane)] = 17; // lanes 1-3 skipped
        // Lane 0's parameter index is at 64 and its track at 68.
        settings[64] = (juce::uint8) c.parameterIndex;
        settings[68] = (juce::uint8) c.track;

        auto expected = c.expected;
        // The closing select is expected even when every lane is skipped.
        expected.push_back (ccBytes (95, 4));
        EXPECT_EQ (bytesOf (TovinRhythmMessages::laneFollowUps (settings, kit, 4)), expected);
    }
}
