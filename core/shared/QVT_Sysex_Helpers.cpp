/*
 * Builds, checks and splits SysEx messages, and turns flags, NRPNs and raw bytes into other forms.
 * The functions keep no state; callers pass the buffers in. Header offsets come in two kinds:
 * writeSysExHeader starts at index 0 of a body without F0, while the checks read from index 1 of a
 * message that still has it. splitSysExMessages looks only at framing, so maker and model stay
 * unchecked until a piece goes through checkSysExHeader.
 */
#include "core/shared/QVT_Sysex_Helpers.h"

#include "core/shared/QVT_Sysex_Constants.h"

#include <cstdint>
#include <cstring>

namespace QVT_Shared
{
namespace
{
constexpr int headerLength = 4; // manufacturer identifier and model id
constexpr int maxFirmwareMessageSize = 256;

// An index past the end still lands on the next free place, so callers must count up from 0
// without gaps.
void setOrAppend (juce::Array<juce::uint8>& bytes, int index, juce::uint8 value)
{
    if (index < bytes.size())
        bytes.set (index, value);
    else
        bytes.add (value);
}

/** The eight bytes at `bytes` as one word, whatever their alignment. */
std::uint64_t wordAt (const juce::uint8* bytes)
{
    std::uint64_t word;
    std::memcpy (&word, bytes, sizeof (word));
    return word;
}
} // namespace

void writeSysExHeader (juce::Array<juce::uint8>& body, int modelId)
{
    const juce::uint8 header[headerLength] = { QVT_Sysex::manufacturerId[0], QVT_Sysex::manufacturerId[1],
                                               QVT_Sysex::manufacturerId[2], (juce::uint8) modelId };

    for (int i = 0; i < headerLength; ++i)
        setOrAppend (body, i, header[i]);
}

// F0, three identifier bytes and the model id fill five bytes, so a sixth must follow.
bool hasSysExHeaderLength (int size) { return size > 5; }

bool hasMakerId (const juce::uint8* message, int size)
{
    return message != nullptr && size > 3 && message[1] == QVT_Sysex::manufacturerId[0] &&
           message[2] == QVT_Sysex::manufacturerId[1] && message[3] == QVT_Sysex::manufacturerId[2];
}

// With 70 bytes and no status byte, the blocks cover 0-63, no whole word fits after that, and the
// byte loop tests 64-69 and returns 70.
int findStatusByte (const juce::uint8* bytes, int size)
{
    constexpr int wordSize = (int) sizeof (std::uint64_t);
    constexpr int blockSize = 4 * wordSize;
    constexpr std::uint64_t topBits = 0x8080808080808080u;
    auto i = 0;

    // Four words at a time while a whole block remains, then word by word from the block that
    // holds a status byte (or the rest), then byte by byte: a long dump takes a quarter of the
    // steps and tests.
    for (; i + blockSize <= size; i += blockSize)
    {
        const auto* block = bytes + i;

        // OR keeps a top bit set in any of the four words; on a hit `i` stays at the block's start
        // for the word loop to narrow down.
        if (((wordAt (block) | wordAt (block + wordSize) | wordAt (block + 2 * wordSize) |
              wordAt (block + 3 * wordSize)) &
             topBits) != 0)
            break;
    }

    for (; i + wordSize <= size; i += wordSize)
        if ((wordAt (bytes + i) & topBits) != 0)
            break;

    while (i < size && bytes[i] <= QVT_Sysex::maxDataByte)
        ++i;

    return i;
}

bool matchesModelId (const juce::uint8* message, int size, int modelId)
{
    if (modelId == anyModel)
        return true;

    return message != nullptr && size > 4 && message[4] == modelId;
}

int checkSysExHeader (const juce::uint8* message, int size, int expectedModelId)
{
    if (message == nullptr || !hasSysExHeaderLength (size))
        return QVT_Result::headerTooShort;

    if (!hasMakerId (message, size))
        return QVT_Result::foreignManufacturer;

    if (!matchesModelId (message, size, expectedModelId))
        return QVT_Result::wrongModel;

    return QVT_Result::ok;
}

int splitSysExMessages (const juce::MemoryBlock& file, juce::Array<juce::MidiMessage>& messages)
{
    const auto* bytes = static_cast<const juce::uint8*> (file.getData());
    const auto size = (int) file.getSize();
    int messageStart = 0;
    int messagesFound = 0;

    for (int i = 0; i < size; ++i)
    {
        const auto count = i - messageStart + 1;

        // F7 is itself above 0x7F, so it must be tested before the data-byte rule below. It may be
        // the 256th byte; any other value there is refused.
        if (bytes[i] == QVT_Sysex::end)
        {
            // The first byte is exempt from the data-byte rule and is checked only here, so a lone
            // F7 also fails.
            if (bytes[messageStart] != QVT_Sysex::start)
                return QVT_Result::malformedSysExFile;

            messages.add (juce::MidiMessage (bytes + messageStart, count, 0.0));
            ++messagesFound;
            messageStart = i + 1;
        }
        else if (count >= maxFirmwareMessageSize || (count > 1 && bytes[i] > QVT_Sysex::maxDataByte))
        {
            return QVT_Result::malformedSysExFile;
        }
    }

    // An empty file ends here, and so does F0 01 02 without F7.
    if (messagesFound == 0)
        return QVT_Result::noCompleteMessage;

    // A file cut short ends in a partial message; sending it would install a truncated firmware.
    return messageStart < size ? QVT_Result::malformedSysExFile : QVT_Result::ok;
}

juce::NamedValueSet makeNrpnObject (const juce::MidiRPNMessage& nrpn)
{
    juce::NamedValueSet object;
    // Parameter 300 gives 300 >> 7 = 2 for "99" and 300 & 0x7F = 44 for "98"; 2 * 128 + 44 is 300
    // again.
    object.set ("99", nrpn.parameterNumber >> 7);
    object.set ("98", nrpn.parameterNumber & 0x7F);
    object.set ("6", nrpn.value >> 7);
    object.set ("38", nrpn.value & 0x7F);
    return object;
}

void packFlagBytes (const juce::uint8* flags, juce::Array<juce::uint8>& output)
{
    constexpr int flagCount = 128;

    for (int byteIndex = 0; byteIndex < flagCount / 8; ++byteIndex)
    {
        juce::uint8 packed = 0;

        // Any non-zero flag counts as on: flags 0 and 3 alone give 0x80 | 0x10 = 0x90.
        for (int bit = 0; bit < 8; ++bit)
            if (flags[byteIndex * 8 + bit] != 0)
                packed |= (juce::uint8) (0x80 >> bit);

        setOrAppend (output, byteIndex, packed);
    }
}

void unpackBitsMsbFirst (juce::Array<juce::uint8> packed, juce::uint8* output)
{
    for (int byteIndex = 0; byteIndex < packed.size(); ++byteIndex)
        for (int bit = 0; bit < 8; ++bit)
            output[byteIndex * 8 + bit] = (juce::uint8) ((packed[byteIndex] >> (7 - bit)) & 1);
}

juce::String messageBytesToText (const juce::MidiMessage& message)
{
    juce::StringArray numbers;
    const auto* bytes = message.getRawData();

    // F0 00 F7 becomes "240,0,247".
    for (int i = 0; i < message.getRawDataSize(); ++i)
        numbers.add (juce::String ((int) bytes[i]));

    return numbers.joinIntoString (",");
}
} // namespace QVT_Shared
