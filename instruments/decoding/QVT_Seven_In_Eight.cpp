#include "instruments/decoding/QVT_Seven_In_Eight.h"

#include <algorithm>
#include <array>

namespace
{
/** The seven data bytes of one whole group of eight packed bytes. */
void unpackGroup (const juce::uint8* group, juce::uint8* out)
{
    const int topBits = group[QVT_Seven_In_Eight::dataPerGroup];

    for (int j = 0; j < QVT_Seven_In_Eight::dataPerGroup; ++j)
        out[j] = (juce::uint8) ((group[j] & 0x7F) | (((topBits >> (6 - j)) & 1) << 7));
}
} // namespace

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
    juce::Array<juce::uint8> data;
    data.resize (juce::jmax (0, groupCount) * dataPerGroup); // a group past the input stays zero
    auto* out = data.getRawDataPointer();

    // The groups wholly within the input are read in place, a dump's every group but at most one;
    // the one the input ends in is read from a copy filled out with zeros.
    const int wholeGroups = juce::jlimit (0, juce::jmax (0, groupCount), packedSize / packedPerGroup);

    for (int group = 0; group < wholeGroups; ++group)
        unpackGroup (packed + group * packedPerGroup, out + group * dataPerGroup);

    const int restOfInput = packedSize - wholeGroups * packedPerGroup;

    if (wholeGroups < groupCount && restOfInput > 0)
    {
        std::array<juce::uint8, packedPerGroup> lastGroup {};
        std::copy (packed + wholeGroups * packedPerGroup, packed + packedSize, lastGroup.begin());
        unpackGroup (lastGroup.data(), out + wholeGroups * dataPerGroup);
    }

    return data;
}
} // namespace QVT_Seven_In_Eight
