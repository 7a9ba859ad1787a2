#include "instruments/decoding/QVT_Seven_In_Eight.h"

namespace QVT_Seven_In_Eight
{
int packedSize (int dataSize)
{
    return dataSize <= 0 ? 0 : ((dataSize + dataPerGroup - 1) / dataPerGroup) * packedPerGroup;
}

int packInto (const juce::uint8* data, int size, juce::uint8* out)
{
    auto* const start = out;

    for (int groupStart = 0; groupStart < size; groupStart += dataPerGroup)
    {
        juce::uint8 topBits = 0;

        for (int j = 0; j < dataPerGroup; ++j)
        {
            const int index = groupStart + j;
            const juce::uint8 byte = index < size ? data[index] : 0;
            *out++ = (juce::uint8) (byte & 0x7F);

            if ((byte & 0x80) != 0)
                topBits = (juce::uint8) (topBits | (1 << (6 - j)));
        }

        *out++ = topBits;
    }

    return (int) (out - start);
}

juce::Array<juce::uint8> pack (const juce::uint8* data, int size)
{
    juce::Array<juce::uint8> packed;
    packed.resize (packedSize (size));
    packInto (data, size, packed.getRawDataPointer());
    return packed;
}

juce::Array<juce::uint8> unpack (const juce::uint8* packed, int packedSize, int groupCount)
{
    const auto byteAt = [packed, packedSize] (int index) -> juce::uint8
    { return index < packedSize ? packed[index] : 0; };

    juce::Array<juce::uint8> data;
    data.ensureStorageAllocated (juce::jmax (0, groupCount) * dataPerGroup);

    for (int group = 0; group < groupCount; ++group)
    {
        const int groupStart = group * packedPerGroup;
        const juce::uint8 topBits = byteAt (groupStart + dataPerGroup);

        for (int j = 0; j < dataPerGroup; ++j)
        {
            const bool topBitSet = (topBits & (1 << (6 - j))) != 0;
            data.add ((juce::uint8) ((byteAt (groupStart + j) & 0x7F) | (topBitSet ? 0x80 : 0)));
        }
    }

    return data;
}
} // namespace QVT_Seven_In_Eight
