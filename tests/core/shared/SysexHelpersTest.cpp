/*
 * Exercises the byte-level SysEx helpers: writing and checking the header, searching for status
 * bytes, splitting a file into messages, packing and unpacking flags, and turning messages into
 * objects or text. The small builders at the top make the frames, which share one layout: F0,
 * three maker bytes, the model, the data, F7. Many cases sit right on a limit, such as 5 and 6
 * bytes or 256 and 257, so the exact result codes and sizes are part of what callers can rely on.
 */
#include "core/shared/QVT_Sysex_Constants.h"
#include "core/shared/QVT_Sysex_Helpers.h"
#include "support/models/DeviceProbe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

namespace
{
using Bytes = std::vector<juce::uint8>;

const Bytes maker { QVT_Sysex::manufacturerId.begin(), QVT_Sysex::manufacturerId.end() };

/** F0, the maker's identifier, the model, then `rest` (which brings its own F7 where wanted). */
Bytes makerFrame (int model, const Bytes& rest)
{
    // F0, three maker bytes and the model make five bytes; with an empty `rest` the frame is one
    // byte short of the smallest accepted message.
    Bytes bytes { 0xF0 };
    bytes.insert (bytes.end(), maker.begin(), maker.end());
    bytes.push_back ((juce::uint8) model);
    bytes.insert (bytes.end(), rest.begin(), rest.end());
    return bytes;
}

Bytes concat (std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const auto& p : parts)
        all.insert (all.end(), p.begin(), p.end());
    return all;
}

/** A message of `size` bytes: F0, zeros, F7. */
Bytes messageOfSize (int size)
{
    // Parentheses, not braces: this is a count and a fill value. `size` must be at least 2 for F0
    // and F7 to have a byte each.
    Bytes bytes ((size_t) size, 0x00);
    bytes.front() = 0xF0;
    bytes.back() = 0xF7;
    return bytes;
}
} // namespace

TEST (SysexHelpers, ManufacturerIdentifierIsOneConstantStartingWithZero)
{
    // In MIDI a leading zero announces a three-byte identifier.
    EXPECT_EQ (QVT_Sysex::manufacturerId[0], 0x00);
    for (auto b : QVT_Sysex::manufacturerId)
        EXPECT_LE (b, 0x7F);
}

TEST (SysexHelpers, WriteHeaderGrowsShortBodiesAndOverwritesLongOnes)
{
    // The array holds a body without F0, so the header is four bytes: the maker's three and the
    // model.
    juce::Array<juce::uint8> empty;
    QVT_Shared::writeSysExHeader (empty, 120);
    EXPECT_EQ (Bytes (empty.begin(), empty.end()), concat ({ maker, { 120 } }));

    juce::Array<juce::uint8> longer;
    for (int i = 0; i < 10; ++i)
        longer.add ((juce::uint8) (0x10 + i));
    QVT_Shared::writeSysExHeader (longer, 0x118); // the model id is cut to 8 bits
    // Bytes 0x10 to 0x13 give way to the header; 0x14 to 0x19 stay where they were.
    EXPECT_EQ (Bytes (longer.begin(), longer.end()), concat ({ maker, { 0x18, 0x14, 0x15, 0x16, 0x17, 0x18, 0x19 } }));
}

TEST (SysexHelpers, CheckHeaderReportsTheFirstFailingTest)
{
    struct Case
    {
        const char* what;
        Bytes message;
        int expectedModel;
        int result;
    };

    // The tests run in the order length (102), maker (103), model (104). The last case fails both
    // length and maker, and reports 102.
    const Case cases[] = {
        { "five bytes, header correct", makerFrame (24, {}), 24, 102 },
        { "six bytes, all correct", makerFrame (24, { 0xF7 }), 24, 0 },
        { "first maker byte wrong", { 0xF0, 0x01, maker[1], maker[2], 24, 0xF7 }, 24, 103 },
        { "last maker byte wrong", { 0xF0, maker[0], maker[1], 0x7F, 24, 0xF7 }, 24, 103 },
        { "wrong model", makerFrame (25, { 0xF7 }), 24, 104 },
        { "any model", makerFrame (99, { 0xF7 }), QVT_Shared::anyModel, 0 },
        { "short and foreign", { 0xF0, 0x41, 0xF7 }, 24, 102 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        EXPECT_EQ (QVT_Shared::checkSysExHeader (c.message.data(), (int) c.message.size(), c.expectedModel), c.result);
    }

    // The length test must come before any read, as there is nothing to read here.
    EXPECT_EQ (QVT_Shared::checkSysExHeader (nullptr, 0, 24), 102);
}

TEST (SysexHelpers, SingleTestsNeverReadPastTheMessage)
{
    const Bytes threeBytes { 0xF0, maker[0], maker[1] };
    EXPECT_FALSE (QVT_Shared::hasMakerId (threeBytes.data(), 3));
    EXPECT_FALSE (QVT_Shared::matchesModelId (threeBytes.data(), 3, 24));
    // anyModel matches even where the model byte is absent, so a match does not prove that the
    // message is long enough; hasSysExHeaderLength answers that.
    EXPECT_TRUE (QVT_Shared::matchesModelId (threeBytes.data(), 3, QVT_Shared::anyModel));
    EXPECT_FALSE (QVT_Shared::hasSysExHeaderLength (5));
    EXPECT_TRUE (QVT_Shared::hasSysExHeaderLength (6));
}

// Every length up to past two blocks of four words and every place, with a second status byte
// after the first: the block-, word- and byte-wise search must neither miss nor pass the first,
// nor read past the last byte (each buffer is exactly its length, for the sanitizer).
TEST (SysexHelpers, FindStatusByteFindsTheFirstByteAbove7FAndReadsNoFurtherThanTheSize)
{
    for (int size = 0; size <= 72; ++size)
    {
        // `first == size` stands for a buffer without a status byte, for which the size itself is
        // the expected answer.
        for (int first = 0; first <= size; ++first)
        {
            // 0x7F is the highest data byte and 0x80 the lowest status byte, so a comparison that
            // is off by one fails.
            Bytes bytes ((size_t) size, 0x7F);

            if (first < size)
                bytes[(size_t) first] = 0x80;
            if (first + 1 < size)
                bytes[(size_t) first + 1] = 0xF7;

            EXPECT_EQ (QVT_Shared::findStatusByte (bytes.data(), size), first) << "size " << size;
        }
    }
}

TEST (SysexHelpers, SplitFirmwareFile)
{
    const auto first = makerFrame (24, { 0x01, 0x02, 0xF7 });
    const auto second = makerFrame (24, { 0x03, 0xF7 });

    struct Case
    {
        const char* what;
        Bytes file;
        int result;
        int messages; // appended to the one already in the list
    };

    // 110 is expected once 256 bytes hold no F7, or when something malformed follows a complete
    // message; 109 when fewer bytes hold no F7 and nothing was split off before. The limit of 256
    // counts F0 and F7. Messages found before the failure stay in the list, and splitting stops
    // there: in the last case the well-formed second message is not added.
    const Case cases[] = {
        { "two messages", concat ({ first, second }), 0, 2 },
        { "empty file", {}, 109, 0 },
        { "no F7, under 256 bytes", Bytes (200, 0x01), 109, 0 },
        { "no F7, 256 bytes", Bytes (256, 0x01), 110, 0 },
        { "a 256-byte message", messageOfSize (256), 0, 1 },
        { "a 257-byte message", messageOfSize (257), 110, 0 },
        { "message not starting with F0", concat ({ first, { 0x01, 0x02, 0xF7 } }), 110, 1 },
        { "truncated: bytes after the last F7", concat ({ first, { 0xF0, 0x00, 0x01 } }), 110, 1 },
        { "only a partial message", { 0xF0, 0x00, 0x01 }, 109, 0 },
        { "status byte inside a message", concat ({ { 0xF0, 0x01, 0x90, 0x02, 0xF7 }, second }), 110, 0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // Starts with an unrelated message to show that the split appends and does not clear the
        // list.
        juce::Array<juce::MidiMessage> messages { juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100) };
        EXPECT_EQ (QVT_Shared::splitSysExMessages (juce::MemoryBlock (c.file.data(), c.file.size()), messages),
                   c.result);
        EXPECT_EQ (messages.size(), 1 + c.messages);
    }

    juce::Array<juce::MidiMessage> messages;
    const auto file = concat ({ first, second });
    ASSERT_EQ (QVT_Shared::splitSysExMessages (juce::MemoryBlock (file.data(), file.size()), messages), 0);
    // The stored messages keep their F0 and F7.
    EXPECT_EQ (DeviceProbe::bytesOf<juce::uint8> (messages[0]), first);
    EXPECT_EQ (DeviceProbe::bytesOf<juce::uint8> (messages[1]), second);
}

TEST (SysexHelpers, NrpnObjectHoldsTheFourControllerValuesInOrder)
{
    juce::MidiRPNMessage nrpn {};
    nrpn.parameterNumber = 300;
    nrpn.value = 1000;
    const auto object = QVT_Shared::makeNrpnObject (nrpn);

    ASSERT_EQ (object.size(), 4);
    // 300 = 2 * 128 + 44 and 1000 = 7 * 128 + 104. The MSB on controller 6 comes before the LSB on
    // 38 here, unlike the order in which an NRPN is sent.
    const std::pair<const char*, int> expected[] = { { "99", 2 }, { "98", 44 }, { "6", 7 }, { "38", 104 } };
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ (object.getName (i).toString(), expected[i].first);
        EXPECT_EQ ((int) object.getValueAt (i), expected[i].second);
    }
}

TEST (SysexHelpers, PackFlagBytesPutsTheFirstFlagInTheTopBit)
{
    struct Case
    {
        std::vector<int> setFlags;
        int byteIndex;
        juce::uint8 byteValue;
    };

    // Flag f goes to byte f / 8 at bit 7 - f % 8: flag 15 is byte 1, bit 0 (0x01), and flags 8 and
    // 9 give 0x80 + 0x40 = 0xC0.
    const Case cases[] = { { { 0 }, 0, 0x80 }, { { 15 }, 1, 0x01 }, { { 8, 9 }, 1, 0xC0 }, { { 127 }, 15, 0x01 } };

    for (const auto& c : cases)
    {
        juce::uint8 flags[128] {};
        for (auto f : c.setFlags)
            flags[f] = 1;

        juce::Array<juce::uint8> output;
        QVT_Shared::packFlagBytes (flags, output);
        // Checked before the bytes, because a juce::Array reads as 0 past its end and would hide
        // missing ones.
        ASSERT_EQ (output.size(), 16);
        for (int i = 0; i < 16; ++i)
            EXPECT_EQ (output[i], i == c.byteIndex ? c.byteValue : 0) << "byte " << i;
    }

    // An output longer than 16 bytes keeps its tail.
    juce::uint8 none[128] {};
    juce::Array<juce::uint8> longer;
    // Eighteen bytes of 0x55; packing overwrites the first 16 and must leave the last two.
    longer.insertMultiple (0, 0x55, 18);
    QVT_Shared::packFlagBytes (none, longer);
    EXPECT_EQ (longer.size(), 18);
    EXPECT_EQ (longer[15], 0);
    EXPECT_EQ (longer[16], 0x55);
}

TEST (SysexHelpers, UnpackBitsMsbFirstTakesTheTopBitFirstAndWritesOnlyItsShare)
{
    std::array<juce::uint8, 10> output;
    output.fill (7); // bytes it must not write keep this

    QVT_Shared::unpackBitsMsbFirst ({ 0x81 }, output.data());
    // Each input byte fills eight output bytes: 0x81 is 1000 0001. The caller must provide that
    // room, as only a bare pointer is passed.
    EXPECT_EQ (Bytes (output.begin(), output.end()), (Bytes { 1, 0, 0, 0, 0, 0, 0, 1, 7, 7 }));

    output.fill (7);
    QVT_Shared::unpackBitsMsbFirst ({}, output.data());
    EXPECT_TRUE (std::all_of (output.begin(), output.end(), [] (auto b) { return b == 7; }));
}

TEST (SysexHelpers, PackedStepFlagsUnpackToTheSameFlags)
{
    // The fixed seed gives the same flags on every run, so a failing round can be repeated.
    juce::Random random (128);

    for (int round = 0; round < 20; ++round)
    {
        std::array<juce::uint8, 128> flags {};
        // Strictly 0 or 1, since unpacking writes those two values and the arrays are compared
        // whole.
        for (auto& flag : flags)
            flag = (juce::uint8) (random.nextBool() ? 1 : 0);

        juce::Array<juce::uint8> packed;
        QVT_Shared::packFlagBytes (flags.data(), packed);

        std::array<juce::uint8, 128> unpacked {};
        // The 16 packed bytes fill all 128 places.
        QVT_Shared::unpackBitsMsbFirst (packed, unpacked.data());
        EXPECT_EQ (unpacked, flags) << "round " << round;
    }
}

TEST (SysexHelpers, MessageBytesToText)
{
    // 178 is 0xB0 + 2, the control change status for channel 3.
    EXPECT_EQ (QVT_Shared::messageBytesToText (juce::MidiMessage::controllerEvent (3, 74, 5)), "178,74,5");
    const juce::uint8 body[] = { 0x00, 0x7F };
    // createSysExMessage adds F0 and F7 around the body, which appear as 240 and 247.
    EXPECT_EQ (QVT_Shared::messageBytesToText (juce::MidiMessage::createSysExMessage (body, 2)), "240,0,127,247");
}
