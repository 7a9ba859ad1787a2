/*
 * Replaces, drops or repeats chosen firmware messages to provoke the transfer's error handling.
 * `beginTests` parses the `Tests` text into a list, `applyTests` looks up each message about to be
 * sent in that list, and `reportResult` tells whether all entries fired. A fault works by changing
 * the caller's message index, which the caller raises by one after each call. Each entry fires
 * once per load, so a file requested again after a fault goes out without that same fault.
 */
#include "updates/log/QVT_Updater_Tests.h"

#include "core/shared/QVT_Text_Helpers.h"
#include "core/trees/QVT_Tree_Ids.h"

#include <algorithm>

namespace
{
// Fields compare exactly: case and blanks count, anything else reads as its leading integer.
int parseField (const juce::String& field, const char* keyword, int keywordValue)
{
    return field == keyword ? keywordValue : QVT_Shared::readLeadingInt (field);
}

int parseMessageIndex (const juce::String& field)
{
    if (field == "START")
        return 0;

    // -1 stands for the last message, because the file's length is not known while parsing;
    // `applyTests` resolves it.
    return field == "END" ? -1 : QVT_Shared::readLeadingInt (field);
}

int parseFault (const juce::String& field)
{
    if (field == "CORRUPT")
        return QVT_Updater_Tests::corrupt;
    if (field == "MISS")
        return QVT_Updater_Tests::miss;

    return parseField (field, "DUPLICATE", QVT_Updater_Tests::duplicate);
}

const char* faultText (int fault)
{
    switch (fault)
    {
        case QVT_Updater_Tests::corrupt:
            return "Packet corrupted at - ";
        case QVT_Updater_Tests::miss:
            return "Packet missed at - ";
        case QVT_Updater_Tests::duplicate:
            return "Packet duplicated at - ";
        default:
            return "Unknown at - ";
    }
}

// Bytes 10 .. size - 6 zeroed; the frame's head and tail stay, so the instrument still parses it.
juce::MidiMessage corrupted (const juce::MidiMessage& message)
{
    const auto size = message.getRawDataSize();

    // At 15 bytes or fewer the range 10 .. size - 6 is empty. The test still counts as executed,
    // though the message goes out unchanged.
    if (size <= 15)
        return message;

    // Works on a copy, since the caller keeps the split messages and sends them again on a
    // re-request. In a 40-byte message bytes 10 to 34 become zero and the last five stay.
    juce::MemoryBlock bytes (message.getRawData(), (size_t) size);
    for (int i = 10; i <= size - 6; ++i)
        bytes[(size_t) i] = 0;

    return juce::MidiMessage (bytes.getData(), size);
}

juce::MidiMessage emptySysEx()
{
    const juce::uint8 bytes[] { 0xF0, 0xF7 };
    return juce::MidiMessage (bytes, 2);
}
} // namespace

QVT_Updater_Tests::QVT_Updater_Tests (juce::ValueTree updaterNode)
    : updater (std::move (updaterNode))
{
}

void QVT_Updater_Tests::setUpdaterProperty (const juce::Identifier& property, const juce::String& value)
{
    updater.setProperty (property, value, nullptr);
}

void QVT_Updater_Tests::beginTests()
{
    loadTests();
    setUpdaterProperty (QVT_Tree_Ids::testState, tests.empty() ? "No tests running" : "Executing tests");
    setUpdaterProperty (QVT_Tree_Ids::testExecuted, "-");
}

void QVT_Updater_Tests::loadTests()
{
    tests.clear();

    // Splitting at both brackets also yields the empty pieces between groups; these, like the
    // default "-", fail the three-field check below.
    for (const auto& group : juce::StringArray::fromTokens (updater[QVT_Tree_Ids::tests].toString(), "()", {}))
    {
        const auto fields = juce::StringArray::fromTokens (group, ",", {});

        if (fields.size() != 3)
            continue;

        const Test test { 0, parseMessageIndex (fields[1]), parseFault (fields[2]), false };

        if (fields[0] == "ALL")
        {
            // Each file index from 0 to 2 gets its own entry. If a file is never sent, its entry
            // stays unexecuted and `reportResult` warns.
            for (int firmware = 0; firmware < 3; ++firmware)
                tests.push_back ({ firmware, test.messageIndex, test.fault, false });
        }
        else
        {
            tests.push_back ({ QVT_Shared::readLeadingInt (fields[0]), test.messageIndex, test.fault, false });
        }
    }
}

std::optional<juce::MidiMessage> QVT_Updater_Tests::applyTests (const juce::Array<juce::MidiMessage>& messages,
                                                                int firmwareIndex, int& messageIndex)
{
    const auto lastIndex = messages.size() - 1;

    if (!juce::isPositiveAndNotGreaterThan (messageIndex, lastIndex))
        return {};

    for (auto& test : tests)
    {
        if (test.executed || test.firmwareIndex != firmwareIndex)
            continue;

        // An index past the end also means the last message: with 120 messages, both END and 500
        // give 119.
        const auto target = test.messageIndex < 0 || test.messageIndex > lastIndex ? lastIndex : test.messageIndex;

        if (target != messageIndex)
            continue;

        // The first match ends the call, so a second test aimed at the same message waits until
        // that message comes up again.
        test.executed = true;
        // The index is reported as it was parsed, so END shows as -1.
        setUpdaterProperty (QVT_Tree_Ids::testExecuted, juce::String ("Test executed: ") + faultText (test.fault) +
                                                            "Firmware Index: " + juce::String (firmwareIndex) + " " +
                                                            "Message Index: " + juce::String (test.messageIndex));

        switch (test.fault)
        {
            case corrupt:
                return corrupted (messages.getReference (messageIndex));

            case miss:
                // At 25, message 26 is sent in its place and the caller goes on with 27; a test
                // aimed at 26 is passed over in this run. When the last message is missed, nothing
                // is left to send.
                if (++messageIndex > lastIndex)
                    return {};
                return messages.getReference (messageIndex);

            case duplicate:
                // At 25, message 24 goes out again and the caller's increment leads back to 25. At
                // 0 there is no earlier message, so an empty SysEx is sent and the index returns
                // to 0.
                --messageIndex;
                return messageIndex < 0 ? emptySysEx() : messages.getReference (messageIndex);

            default:
                return messages.getReference (messageIndex);
        }
    }

    return messages.getReference (messageIndex);
}

void QVT_Updater_Tests::reportResult()
{
    // `all_of` is true for an empty list, so an update without tests also ends with the success
    // text.
    const auto allExecuted = std::all_of (tests.begin(), tests.end(), [] (const Test& test) { return test.executed; });
    setUpdaterProperty (QVT_Tree_Ids::testState,
                        allExecuted ? "All tests executed successfully" : "WARNING: Tests left unexecuted");
}
