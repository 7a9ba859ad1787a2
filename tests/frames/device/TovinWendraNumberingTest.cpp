// The messages and texts of the Wendra and Tovin synthesizer 2.0 frames' patch and sequence bars,
// their text sliders and routing walk, without a screen.

#include "frames/device/TovinWendraNumbering.h"
#include "frames/device/TovinWendraFrameRules.h"
#include "frames/device/TovinWendraRouting.h"
#include "support/models/DeviceProbe.h"

#include <gtest/gtest.h>

namespace
{
namespace Numbering = TovinWendraNumbering;
namespace Rules = TovinWendraFrameRules;
using DeviceProbe::bytesOf;
using Bytes = std::vector<int>;
} // namespace

// A request carries its bank just before F7. Wendra patches have banks 0 to 7 and sequences 0 to
// 3, so bank 8 is sent as 7 and sequence bank 4 as 3.
TEST (TovinWendraNumbering, NameRequestsAskForTheLastBankWhenTheBankIsOutOfRange)
{
    struct Case
    {
        const Numbering::Kind& kind;
        int bank;
        Bytes bytes;
    };
    // The last two rows fit a bank that is cut to its low eight bits before the range check: 300
    // becomes 44, which is out of range and gives 7, but 256 becomes 0, which is a valid bank.
    const Case cases[] = {
        { Numbering::wendraPatches(), 3, { 0xF0, 0x00, 0x51, 0x56, 0x78, 0x07, 3, 0xF7 } },
        { Numbering::wendraPatches(), 8, { 0xF0, 0x00, 0x51, 0x56, 0x78, 0x07, 7, 0xF7 } },
        { Numbering::wendraPatches(), -1, { 0xF0, 0x00, 0x51, 0x56, 0x78, 0x07, 7, 0xF7 } },
        { Numbering::wendraSequences(), 2, { 0xF0, 0x00, 0x51, 0x56, 0x78, 0x12, 2, 0xF7 } },
        { Numbering::wendraSequences(), 4, { 0xF0, 0x00, 0x51, 0x56, 0x78, 0x12, 3, 0xF7 } },
        { Numbering::tovinSynth2Patches(), 7, { 0xF0, 0x00, 0x51, 0x56, 0x68, 0x07, 7, 0xF7 } },
        { Numbering::tovinSynth2Patches(), 300, { 0xF0, 0x00, 0x51, 0x56, 0x68, 0x07, 7, 0xF7 } },
        { Numbering::tovinSynth2Patches(), 256, { 0xF0, 0x00, 0x51, 0x56, 0x68, 0x07, 0, 0xF7 } },
    };

    for (const auto& c : cases)
        EXPECT_EQ (bytesOf (Numbering::nameRequest (c.kind, c.bank)), c.bytes) << c.bank;
}

TEST (TovinWendraNumbering, AWrittenNameCarriesOnlySevenBitCharactersAndAtMostSixteen)
{
    struct Case
    {
        juce::String typed;
        juce::String stored;
    };
    // Characters above seven bits are dropped, not replaced, and this happens before the cut to
    // sixteen. Two euro signs followed by 200 times "x" therefore store sixteen "x"; cutting first
    // would leave fourteen.
    const Case cases[] = {
        { "Bass 1", "Bass 1" },
        { "Twenty characters!!", "Twenty character" },
        { juce::String::fromUTF8 ("Caf\xc3\xa9 Lead"), "Caf Lead" },
        { juce::String::fromUTF8 ("\xe2\x82\xac\xe2\x82\xac") + juce::String::repeatedString ("x", 200),
          juce::String::repeatedString ("x", 16) },
        { juce::String::repeatedString ("y", 200), juce::String::repeatedString ("y", 16) },
    };

    for (const auto& c : cases)
    {
        EXPECT_EQ (Numbering::storableName (c.typed), c.stored);

        // The write gets the typed name, not the stored one, so it has to reduce the name itself.
        // A character above 0x7F inside the SysEx would break the message.
        const auto message = Numbering::nameWrite (Numbering::wendraSequences(), 63, c.typed);
        // The name follows the number 63 directly, without padding or a terminator, so the length
        // varies: "Bass 1" makes 8 + 6 + 1 = 15 bytes.
        auto expected = Bytes { 0xF0, 0x00, 0x51, 0x56, 0x78, 0x13, 0x41, 63 };
        for (auto character : c.stored)
            expected.push_back ((int) character);
        expected.push_back (0xF7);
        EXPECT_EQ (bytesOf (message), expected) << c.typed;
    }
}

TEST (TovinWendraNumbering, StepsWrapAndFactoryNamesFollowTheNumber)
{
    // Stepping wraps at each kind's own count: 64 for these patches and for Wendra sequences, 128
    // for Wendra patches.
    const auto& patches = Numbering::tovinSynth2Patches();
    EXPECT_EQ (Numbering::stepped (patches, 63, 1), 0);
    EXPECT_EQ (Numbering::stepped (patches, 0, -1), 63);
    EXPECT_EQ (Numbering::stepped (Numbering::wendraPatches(), 127, 1), 0);
    EXPECT_EQ (Numbering::stepped (Numbering::wendraSequences(), 0, -1), 63);

    // A patch step is a program change and a sequence step is a bank select, controller 0.
    // Channels count from 1 here but from 0 in the status byte, so channel 11 gives 0xCA and
    // channel 16 gives 0xBF.
    EXPECT_EQ (bytesOf (Numbering::stepMessage (Numbering::wendraPatches(), 11, 127)), (Bytes { 0xCA, 127 }));
    EXPECT_EQ (bytesOf (Numbering::stepMessage (Numbering::wendraSequences(), 16, 0)), (Bytes { 0xBF, 0, 0 }));

    struct Case
    {
        const Numbering::Kind& kind;
        juce::String name;
        int number;
        juce::String renamed;
    };
    // Only names holding the kind's own default words are renumbered, so "Init Patch 003" stays as
    // it is for a sequence. The number replaces what follows the last space, with three digits for
    // patches and two for sequences. That is why "My Init Patch" at 12 turns into "My Init 012".
    const Case cases[] = {
        { patches, "Init Patch 000", 1, "Init Patch 001" },
        { patches, "User Patch 063", 0, "User Patch 000" },
        { Numbering::wendraPatches(), "User Patch 127", 0, "User Patch 000" },
        { Numbering::wendraSequences(), "Init Seq 00", 17, "Init Seq 17" },
        { Numbering::wendraSequences(), "Init Patch 003", 4, "Init Patch 003" },
        { patches, "Fat Bass", 9, "Fat Bass" },
        { patches, "My Init Patch", 12, "My Init 012" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (Numbering::renumberedName (c.kind, c.name, c.number), c.renamed) << c.name;
}

TEST (TovinWendraNumbering, NameRepliesAreReadOnlyWhenLongEnough)
{
    int number = -1;
    juce::String name;
    // The number is at index 6, and the name runs from index 8 up to F7.
    const juce::uint8 full[] = { 0xF0, 0x00, 0x51, 0x56, 0x78, 0x03, 37, 0, 'A', 'b', 0xF7 };
    ASSERT_TRUE (Numbering::readNameReply (juce::MidiMessage (full, (int) sizeof (full)), number, name));
    EXPECT_EQ (number, 37);
    EXPECT_EQ (name, "Ab");

    // Nine bytes is the shortest reply accepted, and its name is empty. `name` still holds "Ab"
    // from the reply before, so this also shows that the old text is overwritten.
    const juce::uint8 empty[] = { 0xF0, 0x00, 0x51, 0x56, 0x78, 0x03, 5, 0, 0xF7 };
    ASSERT_TRUE (Numbering::readNameReply (juce::MidiMessage (empty, (int) sizeof (empty)), number, name));
    EXPECT_EQ (name, "");

    // One byte shorter, F7 stands where the byte before the name belongs, so the reply is refused.
    const juce::uint8 shortReply[] = { 0xF0, 0x00, 0x51, 0x56, 0x78, 0x03, 5, 0xF7 };
    EXPECT_FALSE (Numbering::readNameReply (juce::MidiMessage (shortReply, (int) sizeof (shortReply)), number, name));
}

TEST (TovinWendraFrameRules, TextSliderValuesRoundTripAndReceivedValuesFindTheirText)
{
    struct Case
    {
        const Rules::TextSlider& slider;
        std::vector<int> sentValues;
    };
    // Each text sends the start of its share of the 128 values, index * 128 / count rounded down.
    // With six directions, index 1 gives 21.3, sent as 21, and index 5 gives 106.7, sent as 106.
    const Case cases[] = {
        { Rules::direction(), { 0, 21, 42, 64, 85, 106 } },
        { Rules::clockDivision(), { 0, 16, 32, 48, 64, 80, 96, 112 } },
        { Rules::octave(), { 0, 32, 64, 96 } },
        { Rules::scale(), { 0, 16, 32, 48, 64, 80, 96, 112 } },
    };
    for (const auto& c : cases)
    {
        // Has to stop the test on a mismatch, because the loop indexes `sentValues` by the
        // slider's own text count.
        ASSERT_EQ ((int) c.sentValues.size(), c.slider.texts.size());
        for (int index = 0; index < c.slider.texts.size(); ++index)
        {
            EXPECT_EQ (c.slider.valueOf (index), c.sentValues[(size_t) index]) << c.slider.controller;
            EXPECT_EQ (c.slider.indexOf (c.slider.valueOf (index)), index) << c.slider.controller;
        }
    }

    // Received values between the sent ones.
    EXPECT_EQ (Rules::direction().indexOf (63), 3);
    // These results fit (value + 1) * count / 128 rounded down. For six texts, 84 gives 510 / 128
    // = 3.98, so 3, and 85 gives 4.03, so 4. The added one is what lets the rounded-down sent
    // values find their own text again. At 127 the result is 6, one past the last index.
    EXPECT_EQ (Rules::direction().indexOf (84), 3);
    EXPECT_EQ (Rules::direction().indexOf (105), 4);
    EXPECT_EQ (Rules::direction().indexOf (127), 6); // the slider limits it to "PEND-NOTE"
    EXPECT_EQ (Rules::scale().indexOf (37), 2);
    EXPECT_EQ (Rules::scale().texts[2], "3 - MINOR");
    EXPECT_EQ (Rules::rootNote().texts[0], "C-1");
    // Note names put middle C, 60, in octave 4: 60 / 12 - 1 = 4. Note 127 is 10 octaves and 7
    // semitones up, hence G9.
    EXPECT_EQ (Rules::rootNote().texts[60], "C4");
    EXPECT_EQ (Rules::rootNote().texts[64], "E4");
    EXPECT_EQ (Rules::rootNote().texts[127], "G9");
}

TEST (TovinWendraFrameRules, ScaleAssignmentsNameKnownScalesAndLeaveUnknownOnesEmpty)
{
    // The 1 after 0x24 marks the kind that is read, and the seven scale numbers follow. The
    // unknown number 100 keeps an empty entry, so the name after it stays in its own position.
    const juce::uint8 assignment[] = { 0xF0, 0x00, 0x51, 0x56, 0x68, 0x24, 1, 0, 1, 9, 27, 28, 100, 2, 0xF7 };
    EXPECT_EQ (Rules::assignedScaleNames (assignment, (int) sizeof (assignment)),
               (juce::StringArray { "CHROMATIC", "MAJOR", "MINOR PENTATONIC", "4THS", "5THS", "", "NATURAL MINOR" }));

    // With only two of the seven numbers present, the result is an empty list, not two names.
    const juce::uint8 truncated[] = { 0xF0, 0x00, 0x51, 0x56, 0x68, 0x24, 1, 0, 1, 0xF7 };
    EXPECT_TRUE (Rules::assignedScaleNames (truncated, (int) sizeof (truncated)).isEmpty());

    const juce::uint8 otherKind[] = { 0xF0, 0x00, 0x51, 0x56, 0x68, 0x24, 0, 0, 1, 9, 27, 28, 100, 2, 0xF7 };
    EXPECT_TRUE (Rules::assignedScaleNames (otherKind, (int) sizeof (otherKind)).isEmpty());
}

TEST (TovinWendraRouting, EachControllerReachesItsPagesInTheWalksOrder)
{
    using Page = TovinWendraRouting::Page;
    struct Case
    {
        const TovinWendraRouting::Table& table;
        int controller;
        std::vector<Page> pages;
    };
    const auto& wendra = TovinWendraRouting::wendraTable();
    const auto& synth2 = TovinWendraRouting::tovinSynth2Table();
    // The two tables disagree on the same number: 37 is an LFO 1 and modulation control on the
    // Wendra but an oscillator control on the other synthesizer. The vectors are compared in
    // order, so controller 84 must list its three envelope pages exactly as written. A controller
    // without a page gives an empty list.
    const Case cases[] = {
        { wendra, 16, { Page::oscillator } },
        { wendra, 37, { Page::lfo1, Page::modulation } },
        { synth2, 37, { Page::oscillator } },
        { wendra, 48, { Page::lfo2, Page::modulation } },
        { synth2, 48, { Page::oscillator } },
        { synth2, 41, { Page::oscillator } },
        { wendra, 41, {} },
        { wendra, 49, { Page::modEnvelope, Page::modulation } },
        { wendra, 84, { Page::ampEnvelope, Page::filterEnvelope, Page::modEnvelope } },
        { synth2, 125, { Page::settings } },
        { synth2, 21, { Page::live } },
        { wendra, 101, { Page::modulation } },
        { wendra, 127, {} },
    };

    for (const auto& c : cases)
        EXPECT_EQ (TovinWendraRouting::pagesFor (c.table[(size_t) c.controller]), c.pages) << c.controller;

    // The frame's own bit reaches no page.
    EXPECT_TRUE (TovinWendraRouting::pagesFor (TovinWendraRouting::Bit::frameControls).empty());
}

TEST (TovinWendraFrameRules, TheWendraWaitsForANewerFirmwareAndTheSynth2OnlyForOnePointZero)
{
    struct Case
    {
        juce::String current, latest;
        bool wendraWaits, synth2Waits;
    };
    // Versions compare part by part as numbers, so 1.10 is newer than 1.9, although it sorts
    // before it as text. The Wendra waits whenever the latest version is newer; the other
    // synthesizer looks at the current version alone and waits at 1.0 even when 1.0 is also the
    // latest.
    const Case cases[] = {
        { "1.9", "1.10", true, false }, { "1.10", "1.9", false, false }, { "2.0", "2.0", false, false },
        { "1.0", "1.2", true, true },   { "1.0", "1.0", false, true },   { "1.0.1", "1.0", false, false },
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ (Rules::wendraFirmwareNotice (c.current, c.latest).isNotEmpty(), c.wendraWaits)
            << c.current << " " << c.latest;
        EXPECT_EQ (Rules::tovinSynth2FirmwareNotice (c.current, c.latest).isNotEmpty(), c.synth2Waits) << c.current;
    }

    EXPECT_TRUE (
        Rules::wendraFirmwareNotice ("1.9", "1.10").startsWith ("You must update Wendra to v1.10 in order to "));
    EXPECT_EQ (Rules::tovinSynth2FirmwareNotice ("1.0", "1.3"),
               "Please update TOVIN synth 2.0 to v1.3 before continuing.");
}
