/*
 * Each builder lists the bytes that follow the model byte, starting with the message type, and
 * hands the list to `frame`, which puts F0, the identifier and the model in front and F7 behind.
 * Index 0 of such a list is therefore byte 5 of the finished message. Blocks of values come from a
 * callback and are appended to the list, while names are appended character by character.
 * `teachRhythmTransfer` ties the rhythm builders to an instrument's reply table, so those messages
 * are built when a request arrives, not when the rows are added.
 */
#include "support/models/SimulatedDumps.h"

#include "instruments/decoding/QVT_Seven_In_Eight.h"
#include "support/models/SimulatedModels.h"

using SimulatedModels::frame;

namespace SimulatedDumps
{
namespace
{
// Calls `valueAt` in order with 0 to `count` - 1. The position counts from the start of the block,
// not of the message: in a patch dump, position 0 ends up at byte 8.
std::vector<int> values (int count, const ValueAt& valueAt)
{
    std::vector<int> result;
    for (int i = 0; i < count; ++i)
        result.push_back (valueAt (i));
    return result;
}

void append (std::vector<int>& bytes, const std::vector<int>& more)
{
    bytes.insert (bytes.end(), more.begin(), more.end());
}

// Adds one entry per character and no terminator, so a name ends where the frame's F7 stands. A
// character above 0x7F is not turned into a 7-bit value here.
void appendText (std::vector<int>& bytes, const juce::String& text)
{
    for (const auto character : text)
        bytes.push_back ((int) character);
}

/** The packed part split into `count` type-0x10 messages. */
void appendPart (std::vector<juce::MidiMessage>& messages, int modelId, int part, int slot,
                 const std::vector<juce::uint8>& block, int count)
{
    const auto packed = QVT_Seven_In_Eight::pack (block.data(), (int) block.size());
    // Rounds up, so that no remainder needs an extra message: 3512 packed bytes in 3 messages give
    // a chunk of 1171 and lengths 1171, 1171 and 1170. `count` must be at least 1. A short block
    // can yield fewer messages than asked for: 8 bytes with a count of 5 give chunks of 2, hence 4
    // messages. An empty block yields none, as the loop never starts.
    const int chunk = (packed.size() + count - 1) / count;

    for (int start = 0; start < packed.size(); start += chunk)
    {
        std::vector<int> bytes { 0x10, part, slot };
        for (int i = start; i < juce::jmin (start + chunk, packed.size()); ++i)
            bytes.push_back (packed[i]);
        messages.push_back (frame (modelId, bytes));
    }
}

bool isRequest (const juce::MidiMessage& message, int type)
{
    // The length test comes before the indexing, so a short channel message is never read past its
    // end. Eight bytes are F0, three identifier bytes, model, type, 7F and F7.
    const auto* data = message.getRawData();
    return message.isSysEx() && message.getRawDataSize() == 8 && data[4] == rhythmModel && data[5] == type &&
           data[6] == 0x7F;
}
} // namespace

juce::MidiMessage zelkaDravikPatchDump (int modelId, const ValueAt& valueAt)
{
    return zelkaDravikPatchDump (modelId, 0, 0, valueAt);
}

juce::MidiMessage zelkaDravikPatchDump (int modelId, int bank, int slot, const ValueAt& valueAt)
{
    std::vector<int> bytes { 0x02, bank, slot };
    append (bytes, values (128, valueAt));
    return frame (modelId, bytes);
}

juce::MidiMessage zelkaDravikFxDump (int modelId, int slot, const ValueAt& valueAt)
{
    std::vector<int> bytes { 0x32, slot };
    append (bytes, values (22, valueAt));
    return frame (modelId, bytes);
}

juce::MidiMessage zelkaDravikName (int modelId, int type, int bank, int slot, const juce::String& name)
{
    std::vector<int> bytes { type, bank, slot, 0 };
    appendText (bytes, name);
    return frame (modelId, bytes);
}

// The index in `names` becomes the slot number, so the list has to start at slot 0 and have an
// entry for every slot up to its last. An empty list gives no messages.
std::vector<juce::MidiMessage> zelkaDravikNameList (int modelId, int type, int bank,
                                                    const std::vector<juce::String>& names)
{
    std::vector<juce::MidiMessage> messages;
    for (size_t slot = 0; slot < names.size(); ++slot)
        messages.push_back (zelkaDravikName (modelId, type, bank, (int) slot, names[slot]));
    return messages;
}

juce::MidiMessage zelkaDravikSettings (int modelId, int channelByte, int omni, int mpe, int mpeMaster, int mpeChannels)
{
    // Index i is message byte i + 5, hence the "- 5" below, which keeps the positions readable as
    // message bytes. Index 43 is byte 48, the last one before F7; whatever is not set stays 0.
    std::vector<int> bytes (44, 0); // bytes 5 .. 48
    bytes[0] = 0x2E;
    bytes[1] = channelByte;
    bytes[2] = omni;
    bytes[24 - 5] = mpe;
    bytes[26 - 5] = mpeMaster;
    bytes[48 - 5] = mpeChannels;
    return frame (modelId, bytes);
}

juce::MidiMessage zelkaDravikSettings (int modelId, const ValueAt& valueAt)
{
    // Here the callback receives the position in the whole message, unlike the block builders,
    // which count from 0. Positions 6 to 57 are 52 values; with five bytes before the type, the
    // type itself and F7 they make 59 bytes.
    constexpr int lastPosition = 57;
    std::vector<int> bytes { 0x2E };
    for (int position = 6; position <= lastPosition; ++position)
        bytes.push_back (valueAt (position));
    return frame (modelId, bytes);
}

// All messages of part 0 come before those of part 1. `messagesPerPart` applies to each part
// separately, so 4 gives eight messages for full-sized blocks.
std::vector<juce::MidiMessage> zelkaDravikSequence (int modelId, int slot, const std::vector<juce::uint8>& notes,
                                                    const std::vector<juce::uint8>& settings, int messagesPerPart)
{
    std::vector<juce::MidiMessage> messages;
    appendPart (messages, modelId, 0, slot, notes, messagesPerPart);
    appendPart (messages, modelId, 1, slot, settings, messagesPerPart);
    return messages;
}

juce::MidiMessage tovinSynth2PatchDump (int bank, int slot, const ValueAt& valueAt)
{
    std::vector<int> bytes { 0x02, bank, slot };
    append (bytes, values (71, valueAt));
    return frame (104, bytes);
}

juce::MidiMessage tovinSynth2PatchName (int bank, int slot, const juce::String& name)
{
    // Bank and slot share one byte: bank 1, slot 3 gives 11. The slot must stay below 8, or the
    // number runs into the next bank.
    std::vector<int> bytes { 0x03, bank * 8 + slot, 0 };
    appendText (bytes, name);
    return frame (104, bytes);
}

juce::MidiMessage rhythmKit (int kitNumber, const ValueAt& valueAt)
{
    std::vector<int> bytes { 0x0D, kitNumber };
    append (bytes, values (152, valueAt));
    return frame (rhythmModel, bytes);
}

juce::MidiMessage rhythmPattern (int patternNumber, const RhythmSteps& steps)
{
    std::vector<int> bytes { 0x0B, patternNumber };

    for (const auto& track : steps)
    {
        for (int group = 0; group < 4; ++group)
        {
            int byte = 0;
            // Packs four steps into the low half of a byte, the first one highest: steps 0 and 3
            // of a group give 8 | 1 = 9. The result never exceeds 15, so it is a valid data byte.
            for (int b = 0; b < 4; ++b)
                if (track[(size_t) (4 * group + b)])
                    byte |= 8 >> b;
            bytes.push_back (byte);
        }
    }

    return frame (rhythmModel, bytes);
}

juce::MidiMessage rhythmAllLanes (const ValueAt& valueAt)
{
    std::vector<int> bytes { 0x1C, 0x7F };
    append (bytes, values (80, valueAt));
    return frame (rhythmModel, bytes);
}

juce::MidiMessage rhythmLane (int lane, const ValueAt& valueAt)
{
    std::vector<int> bytes { 0x1C, 0x40 + lane };
    append (bytes, values (20, valueAt));
    return frame (rhythmModel, bytes);
}

juce::MidiMessage rhythmAnimationValue (int code, int offset, int value)
{
    return frame (rhythmModel, { 0x1C, code, offset, value });
}

juce::MidiMessage rhythmName (int type, int number, const juce::String& name)
{
    std::vector<int> bytes { type, number };
    appendText (bytes, name);
    return frame (rhythmModel, bytes);
}

juce::MidiMessage rhythmSampleSlots (int freeMemory, const std::vector<bool>& used)
{
    // Splits the number into 7-bit halves: 300 becomes 2 and 44. Bits above the fourteenth are
    // dropped, so 16383 is the largest value that survives.
    std::vector<int> bytes { 0x18, (freeMemory >> 7) & 0x7F, freeMemory & 0x7F };

    // The inner bound lets the last byte be partly filled: 64 flags take ten bytes, the tenth
    // holding just flag 63 in bit 0. Flags 0 and 2 alone give a first byte of 5.
    for (size_t first = 0; first < used.size(); first += 7)
    {
        int byte = 0;
        for (size_t bit = 0; bit < 7 && first + bit < used.size(); ++bit)
            if (used[first + bit])
                byte |= 1 << bit;
        bytes.push_back (byte);
    }

    return frame (rhythmModel, bytes);
}

void teachRhythmTransfer (SimulatedInstrument& instrument, std::function<int (int kit, int index)> kitValue,
                          std::function<RhythmSteps (int pattern)> patternSteps,
                          std::function<int (int pattern, int index)> laneValue)
{
    // Has to happen before the rows below are added, because they copy `laneValue`; an empty
    // function copied there would throw when called. The mask keeps the sum a data byte: pattern
    // 127, index 3 gives 2.
    if (!laneValue)
        laneValue = [] (int pattern, int index) { return (pattern + index) & 0x7F; };
    // The row outlives this call, so it holds its own copy of `kitValue`. The inner lambda may
    // capture by reference, since `rhythmKit` has finished with it before the handler returns.
    instrument.addReply ([] (const juce::MidiMessage& m) { return m.isProgramChange(); },
                         [kitValue] (const juce::MidiMessage& m) -> std::vector<juce::MidiMessage>
                         {
                             const int kit = m.getProgramChangeNumber();
                             return { rhythmKit (kit, [&] (int i) { return kitValue (kit, i); }) };
                         });

    instrument.addReply ([] (const juce::MidiMessage& m) { return isRequest (m, 0x10); },
                         [] (const juce::MidiMessage&)
                         {
                             std::vector<juce::MidiMessage> names;
                             for (int kit = 0; kit < 8; ++kit)
                                 names.push_back (rhythmName (0x0E, kit, "Kit " + juce::String (kit)));
                             return names;
                         });

    // One controller message brings two replies, the steps first and then the animation block,
    // both for the pattern named by the controller's value.
    instrument.addReply ([] (const juce::MidiMessage& m) { return m.isControllerOfType (0); },
                         [patternSteps, laneValue] (const juce::MidiMessage& m) -> std::vector<juce::MidiMessage>
                         {
                             const int pattern = m.getControllerValue();
                             return { rhythmPattern (pattern, patternSteps (pattern)),
                                      rhythmAllLanes ([&] (int i) { return laneValue (pattern, i); }) };
                         });

    instrument.addReply ([] (const juce::MidiMessage& m) { return isRequest (m, 0x0F); },
                         [] (const juce::MidiMessage&)
                         {
                             std::vector<juce::MidiMessage> names;
                             for (int pattern = 0; pattern < 16; ++pattern)
                                 names.push_back (rhythmName (0x0C, pattern, "Pattern " + juce::String (pattern)));
                             return names;
                         });
}
} // namespace SimulatedDumps
