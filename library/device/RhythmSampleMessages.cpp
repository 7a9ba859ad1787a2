#include "library/device/RhythmSampleMessages.h"

#include "core/shared/QVT_Sysex_Constants.h"
#include "core/shared/QVT_Sysex_Helpers.h"
#include "instruments/decoding/QVT_Seven_In_Eight.h"

#include <cmath>

void writeRhythmSysExHeader (juce::Array<juce::uint8>& body)
{
    QVT_Shared::writeSysExHeader (body, RhythmSample::modelId);
}

namespace RhythmSample
{
namespace
{
constexpr juce::uint8 sampleType = 0x64;
constexpr juce::uint8 slotTableType = 0x18;
constexpr juce::uint8 optimiseType = 0x19;
constexpr juce::uint8 deleteType = 0x1B;
constexpr int typeOffset = 5;
constexpr int sampleDataOffset = 6; // after F0, the maker's identifier, the model and the type
constexpr float peakLevel = 0.98f;
constexpr int blockCountBytes = 4;

juce::MidiMessage rhythmMessage (std::initializer_list<juce::uint8> bytes, const juce::uint8* more = nullptr,
                                 int moreSize = 0)
{
    juce::Array<juce::uint8> body;
    writeRhythmSysExHeader (body);
    body.addArray (bytes);
    body.addArray (more, moreSize);
    return juce::MidiMessage::createSysExMessage (body.getRawDataPointer(), body.size());
}

juce::uint32 roundUpToGroups (size_t size)
{
    return (juce::uint32) ((size + QVT_Seven_In_Eight::dataPerGroup - 1) / QVT_Seven_In_Eight::dataPerGroup);
}

/** A decoded float file may hold samples that are no number or infinite; they are taken as silence,
    so that they neither become the peak nor reach the conversion to 16 bits. */
void silenceWhatIsNoNumber (float* samples, int length)
{
    for (int i = 0; i < length; ++i)
        if (!std::isfinite (samples[i]))
            samples[i] = 0.0f;
}

/** A scaled sample in 16 bits, at most the peak level. Only channels at extreme levels that cancel
    in the mix reach past it, where the scaled channels' sum loses the precision the peak was taken
    with: those are held at the peak level, and a sum that is no number is silence. */
juce::int16 toSample (double scaled)
{
    const auto limit = (double) peakLevel * 32767.0;
    return std::isnan (scaled) ? 0 : (juce::int16) juce::jlimit (-limit, limit, scaled);
}

/** Resamples both channels in place, front to back (each output reads only positions at or after
    its own index), on one running single-precision position; returns the peak of L + R. */
float resampleInPlace (float* left, float* right, int inputLength, double sampleRate)
{
    const auto step = (float) (sampleRate / outputRate);
    float position = 0.0f;
    float peak = 0.0f;

    for (int i = 0; i < inputLength; ++i)
    {
        position += step;
        // Past the end at a rate so high that the position passes what an int holds.
        const auto whole = position < (float) inputLength ? (int) position : inputLength;
        const float fraction = position - (float) whole;
        if (whole + 1 < inputLength)
        {
            left[i] = left[whole + 1] * fraction + (1.0f - fraction) * left[whole];
            right[i] = right[whole + 1] * fraction + (1.0f - fraction) * right[whole];
        }
        else
        {
            left[i] = right[i] = 0.0f;
        }
        peak = juce::jmax (peak, std::abs (left[i] + right[i]));
    }
    return peak;
}
} // namespace

Sizes Sizes::of (size_t blockSize)
{
    Sizes sizes;
    const auto groups = roundUpToGroups (blockSize);
    sizes.block = (juce::uint32) blockSize;
    sizes.padded = groups * (juce::uint32) QVT_Seven_In_Eight::dataPerGroup;
    sizes.packed = groups * (juce::uint32) QVT_Seven_In_Eight::packedPerGroup;
    sizes.messageCount = (int) ((sizes.padded + rawBytesPerMessage - 1) / rawBytesPerMessage);
    return sizes;
}

int convertedLength (int inputLength, double sampleRate)
{
    return sampleRate > 0.0 ? (int) ((double) inputLength * outputRate / sampleRate) : 0;
}

juce::MemoryBlock makeBlock (juce::AudioBuffer<float>& buffer, double sampleRate)
{
    // A header may claim any rate; one that is no finite number converts to nothing.
    if (!std::isfinite (sampleRate) || sampleRate < outputRate || buffer.getNumChannels() < 2)
        return {};

    const int inputLength = buffer.getNumSamples();
    const int length = convertedLength (inputLength, sampleRate);
    auto* left = buffer.getWritePointer (0);
    auto* right = buffer.getWritePointer (1);
    silenceWhatIsNoNumber (left, inputLength);
    silenceWhatIsNoNumber (right, inputLength);
    const float peak = resampleInPlace (left, right, inputLength, sampleRate);

    juce::MemoryBlock block ((size_t) (blockCountBytes + 2 * length), true);
    auto* bytes = static_cast<juce::uint8*> (block.getData());
    const auto byteCount = (juce::uint32) (2 * length);
    for (int k = 0; k < blockCountBytes; ++k)
        bytes[k] = (juce::uint8) (byteCount >> (8 * k));

    // Audio so quiet that no float gain lifts it to full scale stays silent.
    if (const float gain = peak > 0.0f ? peakLevel / peak : 0.0f; std::isfinite (gain) && gain > 0.0f)
    {
        for (int i = 0; i < length; ++i)
        {
            const auto sample = toSample ((double) (gain * right[i] + gain * left[i]) * 32767.0);
            bytes[blockCountBytes + 2 * i] = (juce::uint8) (sample & 0xFF);
            bytes[blockCountBytes + 2 * i + 1] = (juce::uint8) (((juce::uint16) sample) >> 8);
        }
    }

    return block;
}

juce::MidiMessage startMessage (juce::uint32 padded, int slot)
{
    const auto topBits =
        (juce::uint8) ((((padded >> 23) & 1) << 2) | (((padded >> 15) & 1) << 1) | ((padded >> 7) & 1));
    return rhythmMessage ({ sampleType, 0x01, topBits, (juce::uint8) ((padded >> 16) & 0x7F),
                            (juce::uint8) ((padded >> 8) & 0x7F), (juce::uint8) (padded & 0x7F),
                            (juce::uint8) (slot & 0x7F) });
}

juce::MidiMessage dataMessage (const juce::MemoryBlock& block, int index)
{
    const auto first = (size_t) index * rawBytesPerMessage;
    const auto count = first < block.getSize() ? juce::jmin ((size_t) rawBytesPerMessage, block.getSize() - first) : 0;

    // Framed straight into one buffer: an upload builds thousands of these.
    static const auto header = []
    {
        juce::Array<juce::uint8> bytes { QVT_Sysex::start };
        juce::Array<juce::uint8> body;
        writeRhythmSysExHeader (body);
        bytes.addArray (body);
        bytes.addArray ({ sampleType, (juce::uint8) 0x03 });
        return bytes;
    }();

    const int size = header.size() + QVT_Seven_In_Eight::packedSize ((int) count) + 1;
    juce::HeapBlock<juce::uint8> bytes ((size_t) size);
    std::memcpy (bytes, header.getRawDataPointer(), (size_t) header.size());
    QVT_Seven_In_Eight::packInto (static_cast<const juce::uint8*> (block.getData()) + first, (int) count,
                                  bytes + header.size());
    bytes[size - 1] = QVT_Sysex::end;
    return juce::MidiMessage (bytes.get(), size);
}

int packedBytesIn (const juce::MidiMessage& message)
{
    return juce::jmax (0, message.getRawDataSize() - sampleDataOffset - 2);
}

juce::MidiMessage endMessage() { return rhythmMessage ({ sampleType, 0x04 }); }

juce::MidiMessage optimiseMessage() { return rhythmMessage ({ optimiseType, 0x01 }); }

juce::MidiMessage deleteMessage (const std::vector<int>& slots)
{
    juce::Array<juce::uint8> listed;
    for (const auto slot : slots)
        listed.add ((juce::uint8) (slot & 0x7F));
    return rhythmMessage ({ deleteType, 0x01 }, listed.getRawDataPointer(), listed.size());
}

juce::MidiMessage deleteAllMessage() { return rhythmMessage ({ deleteType, 0x01, allSlots }); }

std::optional<Reply> parseReply (const juce::MidiMessage& message)
{
    const auto* bytes = message.getRawData();
    const int size = message.getRawDataSize();
    if (!message.isSysEx() || QVT_Shared::checkSysExHeader (bytes, size, modelId) != QVT_Result::ok)
        return {};

    // The data bytes that lie between the type and the closing F7.
    const int dataSize = size - sampleDataOffset - 1;
    const auto hasData = [&] (int count) { return dataSize >= count; };
    const auto at = [&] (int offset) { return (int) bytes[sampleDataOffset + offset]; };
    const auto slotOf = [] (int byte, bool allowAll)
    { return byte < slotCount || (allowAll && byte == allSlots) ? byte : -1; };

    if (size <= typeOffset)
        return {};

    switch (bytes[typeOffset])
    {
        case slotTableType:
            return Reply { Reply::Kind::slotTable };

        case sampleType:
            if (!hasData (1))
                return {};
            if (at (0) == 0x02)
                return Reply { Reply::Kind::ready };
            if (at (0) == 0x05)
                return Reply { Reply::Kind::done };
            if (at (0) == 0x06 && hasData (2))
                return Reply { Reply::Kind::error, at (1) };
            return {};

        case optimiseType:
            if (!hasData (1))
                return {};
            if (at (0) == 0x02 && hasData (4))
                return Reply { Reply::Kind::optimiseProgress, 0, at (1) * 128 + at (2), slotOf (at (3), false) };
            if (at (0) == 0x03)
                return Reply { Reply::Kind::optimiseComplete };
            return {};

        case deleteType:
            if (hasData (2) && at (0) == 0x02)
                return Reply { Reply::Kind::deleted, 0, 0, slotOf (at (1), true) };
            return {};

        default:
            return {};
    }
}
} // namespace RhythmSample
