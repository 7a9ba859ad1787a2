/*
 * Plays the sample memory as a small state machine behind one reply row. `teach` routes matching
 * requests to `receive`, which records what arrived and picks the answer from the current
 * behaviour. A start message opens a new upload, and data and end messages then apply to the
 * latest one. One mutex guards the behaviour and all records, and the getters return copies, so a
 * test can read them while requests still come in.
 */
#include "support/models/SimulatedRhythmSamples.h"

#include "support/models/SimulatedDumps.h"
#include "support/models/SimulatedModels.h"

namespace
{
constexpr int rhythmModelId = SimulatedDumps::rhythmModel;
constexpr int headerSize = 5; // F0, the maker's identifier, the model

// Requiring at least seven bytes also covers `receive`, which reads the type at byte 5 and the
// sub-type at byte 6 without a check of its own.
bool isSampleMemoryRequest (const juce::MidiMessage& message)
{
    const auto* bytes = message.getRawData();
    const int size = message.getRawDataSize();
    return message.isSysEx() && size > headerSize + 1 && bytes[4] == rhythmModelId &&
           (bytes[5] == 0x64 || bytes[5] == 0x19 || bytes[5] == 0x1B);
}

/** Seven data bytes from each group of eight: the low bits, then the group's top-bit byte. */
void unpackInto (const juce::uint8* packed, int size, std::vector<juce::uint8>& out)
{
    // The top bits are stored from bit 6 down: with 0x40 as the eighth byte, a first byte of 0x05
    // becomes 0x85 and the other six stay as they are. An incomplete last group is skipped.
    for (int group = 0; group + 8 <= size; group += 8)
        for (int k = 0; k < 7; ++k)
            out.push_back ((juce::uint8) (packed[group + k] | (((packed[group + 7] >> (6 - k)) & 1) << 7)));
}
} // namespace

juce::MidiMessage SimulatedRhythmSamples::reply (std::initializer_list<int> bytes)
{
    return SimulatedModels::frame (rhythmModelId, std::vector<int> (bytes));
}

juce::MidiMessage SimulatedRhythmSamples::slotTable (int usedBlocks, const std::vector<bool>& used)
{
    return SimulatedDumps::rhythmSampleSlots (usedBlocks, used);
}

void SimulatedRhythmSamples::teach (SimulatedInstrument& instrument)
{
    // The row keeps a pointer to this object, which must therefore outlive the instrument's use of
    // it. Behaviour set after teaching still takes effect, as it is read per request.
    instrument.addReply (isSampleMemoryRequest,
                         [this] (const juce::MidiMessage& request) { return receive (request); });
}

void SimulatedRhythmSamples::setBehaviour (const Behaviour& newBehaviour)
{
    const std::lock_guard lock (mutex);
    behaviour = newBehaviour;
}

std::vector<SimulatedRhythmSamples::Upload> SimulatedRhythmSamples::uploads() const
{
    const std::lock_guard lock (mutex);
    return received;
}

std::vector<std::vector<int>> SimulatedRhythmSamples::deleteRequests() const
{
    const std::lock_guard lock (mutex);
    return deletes;
}

int SimulatedRhythmSamples::optimiseRequests() const
{
    const std::lock_guard lock (mutex);
    return optimiseCount;
}

std::vector<juce::MidiMessage> SimulatedRhythmSamples::receive (const juce::MidiMessage& request)
{
    // Held for the whole request. The mutex is not recursive, so nothing below may call the
    // locking getters; `reply` is static and takes no lock.
    const std::lock_guard lock (mutex);
    const auto* bytes = request.getRawData();
    const int size = request.getRawDataSize();
    const int type = bytes[5], sub = bytes[6];

    if (type == 0x64 && sub == 0x01 && size == 13)
    {
        Upload upload;
        // Byte 7 carries the top bits of the three size bytes: bit 2 for byte 8, bit 1 for byte 9,
        // bit 0 for byte 10. Bytes 1, 0, 3, 0x69 give 768 + 128 + 105 = 1001.
        upload.announcedSize =
            (juce::uint32) ((((bytes[7] >> 2) & 1) << 23) | (bytes[8] << 16) | (((bytes[7] >> 1) & 1) << 15) |
                            (bytes[9] << 8) | ((bytes[7] & 1) << 7) | bytes[10]);
        upload.slot = bytes[11];
        received.push_back (upload);
        if (behaviour.answerStart)
            return { reply ({ 0x64, 0x02 }) };
        return {};
    }

    if (type == 0x64 && sub == 0x03 && !received.empty())
    {
        auto& upload = received.back();
        upload.messageSizes.push_back (size);
        // Eight bytes are framing, so the rest must be whole groups of eight. Once false, the flag
        // stays false for this upload.
        upload.wellFormed = upload.wellFormed && bytes[size - 1] == 0xF7 && (size - 8) % 8 == 0;
        for (int i = 1; i < size - 1; ++i)
            upload.wellFormed = upload.wellFormed && bytes[i] <= 0x7F;
        unpackInto (bytes + 7, size - 8, upload.data);
        return {};
    }

    if (type == 0x64 && sub == 0x04 && !received.empty())
    {
        auto& upload = received.back();
        upload.ended = true;
        if (!behaviour.answerEnd)
            return {};
        // A configured error wins over the size check. Unpacking yields multiples of seven, so
        // 1000 sample bytes must be announced as 1001 to get "done".
        if (behaviour.errorCode != 0)
            return { reply ({ 0x64, 0x06, behaviour.errorCode }) };
        if (upload.data.size() != upload.announcedSize)
            return { reply ({ 0x64, 0x06, 0x03 }) };
        return { reply ({ 0x64, 0x05 }) };
    }

    if (type == 0x19 && sub == 0x01)
    {
        ++optimiseCount;
        std::vector<juce::MidiMessage> replies;
        for (size_t i = 0; i < behaviour.optimiseBlocks.size(); ++i)
        {
            const int blocks = behaviour.optimiseBlocks[i];
            // The block count goes out as two 7-bit bytes: 240 becomes 1 and 112.
            replies.push_back (reply ({ 0x19, 0x02, (blocks >> 7) & 0x7F, blocks & 0x7F, (int) i }));
        }
        if (behaviour.completeOptimise)
            replies.push_back (reply ({ 0x19, 0x03 }));
        return replies;
    }

    if (type == 0x1B && sub == 0x01)
    {
        // The slots lie between the sub-type and F7. They are recorded even when the answer is
        // withheld.
        const std::vector<int> slots (bytes + 7, bytes + size - 1);
        deletes.push_back (slots);
        std::vector<juce::MidiMessage> replies;
        if (behaviour.answerDelete)
            for (const auto slot : slots)
                replies.push_back (reply ({ 0x1B, 0x02, slot }));
        return replies;
    }

    return {};
}
