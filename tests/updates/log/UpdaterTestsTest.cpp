// The packet-fault harness: parsing `Tests`, what each fault sends, and the reports.

#include "support/models/DeviceProbe.h"
#include "updates/log/QVT_Updater_Tests.h"

#include <gtest/gtest.h>

namespace
{
using DeviceProbe::bytesOf;

// Builds `count` SysEx messages whose contents start one value later each time: message 0 holds 01
// 02 03..., message 1 holds 02 03 04... Harness::send tells messages apart by these bytes, so they
// must differ; the pattern repeats after 128 messages.
juce::Array<juce::MidiMessage> firmwareFile (int count, int size = 20)
{
    juce::Array<juce::MidiMessage> messages;

    for (int m = 0; m < count; ++m)
    {
        juce::MemoryBlock bytes ((size_t) size);
        bytes[0] = (char) 0xF0;
        // The mask keeps the contents below 0x80, as MIDI requires between F0 and F7.
        for (int i = 1; i < size - 1; ++i)
            bytes[(size_t) i] = (char) ((m + i) & 0x7F);
        bytes[(size_t) size - 1] = (char) 0xF7;
        messages.add (juce::MidiMessage (bytes.getData(), size));
    }

    return messages;
}

struct Harness
{
    // The property is written after `tests` is built, so each test calls loadTests or beginTests
    // before it relies on the parsed faults.
    explicit Harness (const juce::String& testsText) { updater.setProperty ("Tests", testsText, nullptr); }

    // One file sent as the engine sends it: what went out, in order, as message indices (-1: F0 F7,
    // 100 + i: a corrupted message i).
    std::vector<int> send (const juce::Array<juce::MidiMessage>& file, int firmwareIndex)
    {
        std::vector<int> sent;

        for (int index = 0; index < file.size(); ++index)
        {
            // `index` is passed by reference and may be moved back. For "(0,3,DUPLICATE)" the call
            // at index 3 returns message 2 and sets the index so that the loop's increment arrives
            // at 3 again, which gives 2, 2, 3. A loop over a copy of the index would lose message
            // 3.
            const auto message = tests.applyTests (file, firmwareIndex, index);
            // No value means that the message was missed, so nothing goes out for this index.
            if (!message.has_value())
                continue;

            const auto found =
                std::find_if (file.begin(), file.end(),
                              [&] (const juce::MidiMessage& m) { return bytesOf (m) == bytesOf (*message); });
            // The size is tested first because F0 F7 matches no message of the file and would
            // otherwise count as corrupted.
            sent.push_back (message->getRawDataSize() == 2 ? -1
                            : found != file.end()          ? (int) std::distance (file.begin(), found)
                                                           : 100 + index);
        }

        return sent;
    }

    juce::ValueTree updater { "Updater" };
    QVT_Updater_Tests tests { updater };
};
} // namespace

TEST (UpdaterTests, ParsesGroupsExactlyAndIgnoresBadlyFormedOnes)
{
    // ALL expands to files 0, 1 and 2, START to message 0 and END to -1; the faults are CORRUPT 0,
    // MISS 1 and DUPLICATE 2. Text that is no exact keyword reads as a number, so " END" and
    // "corrupt" both give 0. A group without exactly three fields is dropped, while an unknown
    // fault such as 9 is kept.
    const struct
    {
        const char* text;
        std::vector<std::tuple<int, int, int>> expected; // firmware, message, fault
    } cases[] = {
        { "-", {} },
        { "(0,START,CORRUPT)(ALL,END,MISS)(1,25,DUPLICATE)",
          { { 0, 0, 0 }, { 0, -1, 1 }, { 1, -1, 1 }, { 2, -1, 1 }, { 1, 25, 2 } } },
        { "( 0, END, MISS)", { { 0, 0, 0 } } }, // blanks count: the keywords become numbers
        { "(0,5)(1,2,3,4)(2,7,corrupt)", { { 2, 7, 0 } } },
        { "(1,3,9)", { { 1, 3, 9 } } },
    };

    for (const auto& c : cases)
    {
        Harness harness (c.text);
        harness.tests.loadTests();
        std::vector<std::tuple<int, int, int>> parsed;
        for (const auto& test : harness.tests.getTests())
            parsed.emplace_back (test.firmwareIndex, test.messageIndex, test.fault);
        EXPECT_EQ (parsed, c.expected) << c.text;
    }
}

TEST (UpdaterTests, EachFaultChangesWhatIsSent)
{
    // A null `executed` leaves the report unchecked. The report repeats the index as parsed, so
    // END appears as -1 and not as 7. Where two tests name the same message the first one acts:
    // message 5 goes out corrupted and is not missed. An unknown fault sends its message unchanged
    // but is still reported.
    const struct
    {
        const char* text;
        std::vector<int> sent;
        const char* executed;
    } cases[] = {
        { "-", { 0, 1, 2, 3, 4, 5, 6, 7 }, "-" },
        { "(0,START,DUPLICATE)",
          { -1, 0, 1, 2, 3, 4, 5, 6, 7 },
          "Test executed: Packet duplicated at - Firmware Index: 0 Message Index: 0" },
        { "(0,3,DUPLICATE)", { 0, 1, 2, 2, 3, 4, 5, 6, 7 }, nullptr },
        { "(0,3,MISS)",
          { 0, 1, 2, 4, 5, 6, 7 },
          "Test executed: Packet missed at - Firmware Index: 0 Message Index: 3" },
        { "(0,END,MISS)",
          { 0, 1, 2, 3, 4, 5, 6 },
          "Test executed: Packet missed at - Firmware Index: 0 Message Index: -1" },
        { "(0,5,CORRUPT)(0,5,MISS)", { 0, 1, 2, 3, 4, 105, 6, 7 }, nullptr },
        { "(0,99,CORRUPT)", { 0, 1, 2, 3, 4, 5, 6, 107 }, nullptr }, // past the end: the last message
        { "(1,2,MISS)", { 0, 1, 2, 3, 4, 5, 6, 7 }, "-" },           // another file's test
        { "(0,2,7)", { 0, 1, 2, 3, 4, 5, 6, 7 }, "Test executed: Unknown at - Firmware Index: 0 Message Index: 2" },
    };

    for (const auto& c : cases)
    {
        // A new harness for each row keeps fired tests and reports of one row out of the next.
        Harness harness (c.text);
        harness.tests.beginTests();
        EXPECT_EQ (harness.send (firmwareFile (8), 0), c.sent) << c.text;
        if (c.executed != nullptr)
        {
            EXPECT_EQ (harness.updater["TestExecuted"].toString(), c.executed) << c.text;
        }
    }
}

TEST (UpdaterTests, CorruptionZeroesTheMiddleAndSparesShortMessages)
{
    Harness harness ("(0,0,CORRUPT)(1,0,CORRUPT)");
    harness.tests.beginTests();

    auto index = 0;
    const auto longFile = firmwareFile (1, 20);
    const auto sentLong = harness.tests.applyTests (longFile, 0, index);
    ASSERT_TRUE (sentLong.has_value());
    auto expected = bytesOf (longFile[0]);
    // The end of the range is exclusive: with 20 bytes, 10 to 14 become zero and the last five
    // stay.
    std::fill (expected.begin() + 10, expected.begin() + 15, 0); // bytes 10 .. size - 6
    EXPECT_EQ (bytesOf (*sentLong), expected);

    // With 12 bytes the range would run from 10 to 6, so it is empty and the message goes out
    // unchanged.
    const auto shortFile = firmwareFile (1, 12);
    const auto sentShort = harness.tests.applyTests (shortFile, 1, index);
    ASSERT_TRUE (sentShort.has_value());
    EXPECT_EQ (bytesOf (*sentShort), bytesOf (shortFile[0]));
}

TEST (UpdaterTests, ReportsWhetherEveryTestFired)
{
    Harness none ("-");
    none.tests.beginTests();
    EXPECT_EQ (none.updater["TestState"].toString(), "No tests running");
    // With no tests nothing is left unexecuted, so the result counts as success.
    none.tests.reportResult();
    EXPECT_EQ (none.updater["TestState"].toString(), "All tests executed successfully");

    // One firmware file: the tests for files 1 and 2 never fire.
    Harness all ("(ALL,END,MISS)");
    all.tests.beginTests();
    EXPECT_EQ (all.updater["TestState"].toString(), "Executing tests");
    EXPECT_EQ (all.send (firmwareFile (4), 0), (std::vector<int> { 0, 1, 2 }));
    all.tests.reportResult();
    EXPECT_EQ (all.updater["TestState"].toString(), "WARNING: Tests left unexecuted");

    // Reloaded at the next update's start: every test can fire again.
    all.tests.beginTests();
    // Each pass fires the test of its own file, so after three files none is left.
    for (int file = 0; file < 3; ++file)
        all.send (firmwareFile (4), file);
    all.tests.reportResult();
    EXPECT_EQ (all.updater["TestState"].toString(), "All tests executed successfully");
}
