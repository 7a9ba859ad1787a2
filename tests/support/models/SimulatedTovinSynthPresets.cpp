/*
 * Teaches a simulated instrument how to answer the names command, a store and a program change.
 * Names and values are computed from the slot number alone, so a test gets the expected content
 * from the same functions, and an acknowledged store changes nothing that is reported later. The
 * store and program change rows share one pair of counters, which starts and ends a configured
 * silence; the names row ignores them.
 */
#include "support/models/SimulatedTovinSynthPresets.h"

#include "support/models/SimulatedWendraTovinDumps.h"

#include <algorithm>
#include <atomic>
#include <memory>

namespace SimulatedTovinSynthPresets
{
namespace
{
constexpr int model = 100, slotCount = 16;

bool isCommand (const juce::MidiMessage& m, std::initializer_list<int> command)
{
    const auto* bytes = m.getRawData();
    // The size is tested before byte 4 is read. This is a prefix match: { 0x07, 0x7F } needs at
    // least 7 bytes, and whatever follows the command, such as a store's number and name, is
    // ignored.
    if (!m.isSysEx() || m.getRawDataSize() < 5 + (int) command.size() || bytes[4] != model)
        return false;
    return std::equal (command.begin(), command.end(), bytes + 5);
}

juce::MidiMessage storeAcknowledged()
{
    const juce::uint8 body[] = { 0x00, 0x51, 0x56, model, 0x08, 0x02 };
    // createSysExMessage adds F0 and F7 itself, so the body must not hold them.
    return juce::MidiMessage::createSysExMessage (body, (int) sizeof (body));
}
} // namespace

std::string nameOf (int slot) { return "PRESET " + std::string (slot < 10 ? "0" : "") + std::to_string (slot); }

std::vector<int> valuesOf (int slot)
{
    std::vector<int> values;
    // Slots 0 to 15 start at slot * 8, so no two share their first value; slot 16 would repeat
    // slot 0. The mask keeps the values in seven bits: slot 15 ends with 120 + 93 = 213, which
    // becomes 85.
    for (int i = 0; i < 32; ++i)
        values.push_back ((slot * 8 + i * 3) & 0x7F);
    return values;
}

void teach (SimulatedInstrument& instrument, Faults faults)
{
    using SimulatedWendraTovinDumps::tovinName;

    // Shared by the rows, which the instrument's receive thread calls one at a time.
    const auto answersLeft = std::make_shared<std::atomic<int>> (faults.answersBeforeSilence);
    const auto silentLeft = std::make_shared<std::atomic<int>> (faults.silentFor);
    // Call it once per message, since a call can use up a count. With 2 answers and a silence of
    // 1, two calls return true, the third returns false and sets the first counter to -1, and all
    // later calls return true.
    const auto answers = [answersLeft, silentLeft]
    {
        const auto left = answersLeft->load();
        if (left > 0)
            answersLeft->store (left - 1);
        if (left != 0)
            return true;
        // Silent: for good, or until it has left its share unanswered.
        const auto silent = silentLeft->load();
        if (silent > 0)
            silentLeft->store (silent - 1);
        if (silent == 1)
            answersLeft->store (-1);
        return false;
    };

    instrument.addReply (
        [] (const juce::MidiMessage& m) {
            return isCommand (m, { 0x07, 0x7F });
        },
        [unanswered = faults.namesUnanswered] (const juce::MidiMessage&)
        {
            std::vector<juce::MidiMessage> names;
            for (int slot = 0; slot < slotCount && !unanswered; ++slot)
                names.push_back (tovinName (slot, nameOf (slot)));
            return names;
        });
    instrument.addReply (
        [] (const juce::MidiMessage& m) {
            return isCommand (m, { 0x08, 0x01 });
        },
        [answers] (const juce::MidiMessage&) {
            return answers() ? std::vector<juce::MidiMessage> { storeAcknowledged() }
                             : std::vector<juce::MidiMessage> {};
        });
    instrument.addReply ([] (const juce::MidiMessage& m)
                         { return m.isProgramChange() && m.getProgramChangeNumber() < slotCount; },
                         [answers, missing = std::move (faults.slotsWithoutDump)] (const juce::MidiMessage& m)
                         {
                             const auto slot = m.getProgramChangeNumber();
                             std::vector<juce::MidiMessage> replies;
                             // Asked before the slot is looked up, so a preset without a dump uses
                             // up an answer too.
                             if (!answers())
                                 return replies;
                             if (std::find (missing.begin(), missing.end(), slot) == missing.end())
                                 replies.push_back (SimulatedWendraTovinDumps::tovinPatchDump (slot, valuesOf (slot)));
                             replies.push_back (tovinName (slot, nameOf (slot)));
                             return replies;
                         });
}
} // namespace SimulatedTovinSynthPresets
