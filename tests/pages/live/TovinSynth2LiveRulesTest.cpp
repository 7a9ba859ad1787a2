// The Tovin synthesizer 2.0 live page's numbers: scale notes, and the scale and custom-note
// messages with their short forms.

#include "pages/live/device/TovinSynth2LiveRules.h"
#include "support/models/DeviceProbe.h"

#include <gtest/gtest.h>

using namespace TovinSynth2LiveRules;

namespace
{
// MidiMessage copies the bytes it is given, so the local buffer may end with the call.
juce::MidiMessage incoming (std::vector<int> bytes)
{
    std::vector<juce::uint8> raw (bytes.begin(), bytes.end());
    return juce::MidiMessage (raw.data(), (int) raw.size());
}

// Takes the three bytes after F0 from a message the code under test builds, so the expected header
// follows that one source; the model byte and the closing F7 are written here.
std::vector<int> withHeader (std::vector<int> data)
{
    std::vector<int> bytes { 0xf0, 0x00, 0x00, 0x00, synth2ModelId };
    const auto header = DeviceProbe::bytesOf (presetScalesMessage ({}));
    std::copy (header.begin() + 1, header.begin() + 4, bytes.begin() + 1);
    bytes.insert (bytes.end(), data.begin(), data.end());
    bytes.push_back (0xf7);
    return bytes;
}
} // namespace

TEST (TovinSynth2LiveRules, ScaleNotesStayOnTheKeyboard)
{
    EXPECT_EQ (scaleNotes (60, 1), (std::array<int, 8> { 60, 62, 64, 65, 67, 69, 71, 72 }));
    // Steps past the top are held at 127, not dropped, so the array keeps eight notes.
    EXPECT_EQ (scaleNotes (120, 28), (std::array<int, 8> { 120, 127, 127, 127, 127, 127, 127, 127 }));
    // 60 - 70 would be -10 and becomes 0; the five offsets left out are 0 and give the root.
    EXPECT_EQ (notesFrom (60, { 1, -70, 3 }), (std::array<int, 8> { 61, 0, 63, 60, 60, 60, 60, 60 }));
    EXPECT_EQ (scaleNames().size(), scaleCount);
    EXPECT_EQ (scaleNames()[5], "BLUES PENTATONC");
}

TEST (TovinSynth2LiveRules, OutgoingMessages)
{
    EXPECT_EQ (DeviceProbe::bytesOf (presetScalesMessage ({ 1, 2, 9, 4, 5, 6, 7 })),
               withHeader ({ 0x24, 0x01, 1, 2, 9, 4, 5, 6, 7 }));
    // Five header bytes, two type bytes, seven slots and F7 make 15: an empty slot still takes its
    // byte.
    EXPECT_EQ (DeviceProbe::bytesOf (presetScalesMessage ({})).size(), 15u);
    // Offsets travel with 63 added: -5 + 63 = 58 = 0x3a.
    EXPECT_EQ (DeviceProbe::bytesOf (customNoteMessage (2, -5)), withHeader ({ 0x25, 0x02, 0x02, 0x3a }));
}

TEST (TovinSynth2LiveRules, IncomingMessagesAndTheirShortForms)
{
    const auto scales = readPresetScales (incoming (withHeader ({ 0x24, 0x01, 2, 5, 0x0a, 0x0b, 0x13, 0x1c, 0x1d })));
    ASSERT_TRUE (scales.has_value());
    EXPECT_EQ ((*scales)[0], 2);
    EXPECT_EQ ((*scales)[5], 28);
    EXPECT_FALSE ((*scales)[6].has_value()) << "29 is outside the table";

    const auto offsets = readCustomOffsets (incoming (withHeader ({ 0x25, 0x02, 63, 64, 0, 127, 70, 63, 63, 60 })));
    ASSERT_TRUE (offsets.has_value());
    EXPECT_EQ (*offsets, (std::array<int, 8> { 0, 1, -63, 64, 7, 0, 0, -3 }));

    // One byte short, six scales of seven, and the whole message is refused.
    EXPECT_FALSE (readPresetScales (incoming (withHeader ({ 0x24, 0x01, 2, 5, 0x0a, 0x0b, 0x13, 0x1c }))));
    EXPECT_FALSE (readCustomOffsets (incoming (withHeader ({ 0x25, 0x02, 63, 64, 0, 127, 70, 63, 63 }))));
    // Long enough for eight offsets, so only the type 0x24 can refuse it.
    EXPECT_FALSE (readCustomOffsets (incoming (withHeader ({ 0x24, 0x01, 2, 5, 0x0a, 0x0b, 0x13, 0x1c, 0, 0 }))));

    // The type is a data byte: a header alone once gave its closing F7 as the type.
    EXPECT_EQ (sysExType (incoming (withHeader ({ 0x25 }))), 0x25);
    EXPECT_EQ (sysExType (incoming (withHeader ({}))), -1);
    EXPECT_EQ (sysExType (juce::MidiMessage::controllerEvent (1, 5, 0x25)), -1);
}
