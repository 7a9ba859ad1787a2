/*
 * Checks which file contents count as a run of whole SysEx messages, and which result code the
 * others get. The helpers build well-formed messages and glue them together; a case then damages
 * one byte, leaves bytes over or exceeds the size limit before the whole block goes to the check.
 */
#include "updates/server/QVT_Firmware_File_Check.h"

#include "core/shared/QVT_Sysex_Helpers.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
/** A SysEx message of `size` bytes in all: F0, data bytes counting up (7-bit), F7. */
std::vector<juce::uint8> message (int size)
{
    std::vector<juce::uint8> bytes { 0xF0 };

    // The size includes F0 and F7, so 12 gives the data bytes 1 to 10. The mask wraps 128 to 0,
    // which keeps long messages within 7 bits.
    for (int i = 1; i < size - 1; ++i)
        bytes.push_back ((juce::uint8) (i & 0x7F));

    bytes.push_back (0xF7);
    return bytes;
}

std::vector<juce::uint8> join (std::initializer_list<std::vector<juce::uint8>> parts)
{
    std::vector<juce::uint8> all;

    for (const auto& part : parts)
        all.insert (all.end(), part.begin(), part.end());

    return all;
}

struct FileCase
{
    const char* name;
    std::vector<juce::uint8> bytes;
    int result;
};

TEST (FirmwareFileCheck, OnlyWholeSysExMessagesMayBeSent)
{
    auto highByteInside = message (12);
    highByteInside[5] = 0x80;

    auto notStartingWithF0 = message (12);
    notStartingWithF0[0] = 0x41;

    // Without an F7 anywhere the result is noCompleteMessage, even for text; with one present, a
    // fault gives malformedSysExFile. The limit counts the framing bytes: 256 passes and 257 does
    // not.
    const FileCase cases[] = {
        { "three messages", join ({ message (10), message (200), message (6) }), QVT_Result::ok },
        { "one message at the size limit", message (256), QVT_Result::ok },
        { "empty file", {}, QVT_Result::noCompleteMessage },
        { "no F7 at all", { 0xF0, 0x01, 0x02 }, QVT_Result::noCompleteMessage },
        { "bytes after the last F7", join ({ message (10), { 0xF0, 0x01 } }), QVT_Result::malformedSysExFile },
        { "a byte above 0x7F inside", join ({ message (10), highByteInside }), QVT_Result::malformedSysExFile },
        { "a message not starting with F0", join ({ message (10), notStartingWithF0 }),
          QVT_Result::malformedSysExFile },
        { "a message over the size limit", message (257), QVT_Result::malformedSysExFile },
        { "text instead of SysEx", { 'P', 'K', 0x03, 0x04 }, QVT_Result::noCompleteMessage },
    };

    for (const auto& c : cases)
        EXPECT_EQ (QVT_Firmware_File_Check::check (juce::MemoryBlock (c.bytes.data(), c.bytes.size())), c.result)
            << c.name;
}
} // namespace
