/*
 * Builds raw SysEx messages byte by byte and checks how the dump walkers turn them into ordered
 * lists of controller relays. message wraps a body in header and end byte, patchDump fills 128
 * positions, and toCcs flattens the relays into Cc values that are easy to compare. A patch
 * position yields nothing, one plain controller, or an NRPN group of four controllers in the order
 * 99, 98, 38, 6. The walkers return an empty optional for input they refuse.
 */
#include "instruments/decoding/QVT_Patch_Dump_Walk.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
namespace M = QVT_Zelka_Dravik_Models;
namespace W = QVT_Patch_Dump_Walk;
using Bytes = std::vector<juce::uint8>;

Bytes message (int model, int type, const Bytes& body)
{
    // Byte 4 carries the model and byte 5 the message type, so the body starts at index 6.
    Bytes bytes { 0xF0, 0x00, 0x51, 0x56, (juce::uint8) model, (juce::uint8) type };
    bytes.insert (bytes.end(), body.begin(), body.end());
    bytes.push_back (0xF7);
    return bytes;
}

/** A patch dump whose value at position p is `valueAt (p)`. */
template <typename ValueAt>
Bytes patchDump (int model, ValueAt valueAt)
{
    // Two bytes precede the values, so position p sits at index 8 + p and a whole dump has 6 + 2 +
    // 128 + 1 = 137 bytes, with F7 at index 136.
    Bytes body { 0, 0 };
    for (int p = 0; p < 128; ++p)
        body.push_back ((juce::uint8) valueAt (p));
    return message (model, 0x02, body);
}

struct Cc
{
    int channel, controller, value;
    bool locked;
    bool operator== (const Cc& o) const
    {
        return channel == o.channel && controller == o.controller && value == o.value && locked == o.locked;
    }
};

std::ostream& operator<< (std::ostream& out, const Cc& cc)
{
    return out << "ch" << cc.channel << " CC" << cc.controller << "=" << cc.value << (cc.locked ? " locked" : "");
}

std::vector<Cc> toCcs (const std::vector<QVT_Editor_Relay>& relays)
{
    std::vector<Cc> ccs;
    for (const auto& relay : relays)
    {
        EXPECT_TRUE (relay.message.isController());
        ccs.push_back ({ relay.message.getChannel(), relay.message.getControllerNumber(),
                         relay.message.getControllerValue(), relay.underLock });
    }
    return ccs;
}

// A refused dump and a dump without relays both come back as an empty list, so a caller that
// expects relays has to check for emptiness itself.
std::vector<Cc> walkPatch (const QVT_Zelka_Dravik_Model& model, const Bytes& dump, int channel = 1)
{
    const auto patch = W::walkPatchDump (model, dump.data(), (int) dump.size(), channel);
    return patch ? toCcs (patch->relays) : std::vector<Cc> {};
}

// Looks for four neighbouring entries with the given values; channel and lock are not compared.
// The bound is written as i + 3 < size because size() - 3 would wrap around for a list shorter
// than three.
bool containsNrpn (const std::vector<Cc>& ccs, int msb, int lsb, int dataLsb, int dataMsb)
{
    for (size_t i = 0; i + 3 < ccs.size(); ++i)
        if (ccs[i].controller == 99 && ccs[i].value == msb && ccs[i + 1].controller == 98 && ccs[i + 1].value == lsb &&
            ccs[i + 2].controller == 38 && ccs[i + 2].value == dataLsb && ccs[i + 3].controller == 6 &&
            ccs[i + 3].value == dataMsb)
            return true;
    return false;
}
} // namespace

TEST (PatchDumpWalk, ZelkaEightWalkInPositionOrder)
{
    const auto dump = patchDump (0x18, [] (int p) { return p; });
    const auto patch = W::walkPatchDump (M::zelka8(), dump.data(), (int) dump.size(), 3);
    ASSERT_TRUE (patch.has_value());

    ASSERT_EQ (patch->image.size(), 128);
    for (int p = 0; p < 128; ++p)
        EXPECT_EQ (patch->image[p], p);

    // Positions 0-4 are plain controllers, 5 is VoiceDrift (NRPN 36/0), 6 is CC 16 again.
    const std::vector<Cc> head {
        { 3, 5, 0, false },  { 3, 9, 1, false }, { 3, 12, 2, false }, { 3, 14, 3, false }, { 3, 15, 4, false },
        { 3, 99, 36, true }, { 3, 98, 0, true }, { 3, 38, 5, true },  { 3, 6, 0, true },   { 3, 16, 6, false },
    };
    const auto ccs = toCcs (patch->relays);
    // Fatal if the list is too short, because the range built below would run past its end.
    ASSERT_GE (ccs.size(), head.size());
    EXPECT_EQ (std::vector<Cc> (ccs.begin(), ccs.begin() + (long) head.size()), head);

    // 84 plain positions and 43 converted ones; position 102 has no controller.
    EXPECT_EQ (ccs.size(), 84u + 43u * 4u);
    EXPECT_EQ (ccs.back(), (Cc { 3, 95, 127, false }));
}

TEST (PatchDumpWalk, ChordInvertPositionPerModel)
{
    // Only position 56 is non-zero, so a data value of 64 identifies it. The model byte stays 0x18
    // for all three walks; the model argument picks the table.
    const auto dump = patchDump (0x18, [] (int p) { return p == 56 ? 64 : 0; });

    // A failed conversion can print a notice, so stdout is captured and dropped.
    testing::internal::CaptureStdout();
    EXPECT_TRUE (containsNrpn (walkPatch (M::zelka8(), dump), 36, 7, 64, 0));
    EXPECT_TRUE (containsNrpn (walkPatch (M::dravik8(), dump), 36, 7, 64, 0));
    EXPECT_FALSE (containsNrpn (walkPatch (M::zelka5S(), dump), 36, 7, 64, 0));
    testing::internal::GetCapturedStdout();
}

TEST (PatchDumpWalk, ChannelIsLimitedToOneToSixteen)
{
    const auto dump = patchDump (0x19, [] (int) { return 1; });
    const struct
    {
        int given, used;
    } cases[] { { 1, 1 }, { 16, 16 }, { 0, 1 }, { -4, 1 }, { 17, 16 } };

    for (const auto& c : cases)
    {
        testing::internal::CaptureStdout();
        const auto ccs = walkPatch (M::dravik8(), dump, c.given);
        testing::internal::GetCapturedStdout();
        // Without this, a refused dump would give an empty list and the loop would pass without
        // checking anything.
        ASSERT_FALSE (ccs.empty());
        for (const auto& cc : ccs)
            EXPECT_EQ (cc.channel, c.used) << c.given;
    }
}

TEST (PatchDumpWalk, MalformedDumpsAreRefused)
{
    const auto good = patchDump (0x18, [] (int p) { return p % 100; });
    const auto withByte = [&good] (size_t index, juce::uint8 value)
    {
        auto bytes = good;
        bytes[index] = value;
        return bytes;
    };
    auto truncated = good;
    // Removes the last value but keeps F7, so only the length is wrong, 136 instead of 137.
    truncated.erase (truncated.end() - 2);
    auto longer = good;
    longer.insert (longer.end() - 1, 0x00);

    const struct
    {
        const char* name;
        Bytes bytes;
    } cases[] {
        { "truncated", truncated },
        { "one byte too many", longer },
        { "header only", Bytes (good.begin(), good.begin() + 6) },
        { "empty", {} },
        { "missing F7", withByte (136, 0x00) },
        { "foreign identifier", withByte (2, 0x52) },
        { "wrong type", withByte (5, 0x03) },
        { "byte above 0x7F", withByte (70, 0x80) },
    };

    for (const auto& c : cases)
        EXPECT_FALSE (W::walkPatchDump (M::zelka8(), c.bytes.data(), (int) c.bytes.size(), 1).has_value()) << c.name;

    // The untouched dump passes, which ties the refusals above to the damage done in each case.
    EXPECT_TRUE (W::walkPatchDump (M::zelka8(), good.data(), (int) good.size(), 1).has_value());
}

TEST (PatchDumpWalk, EffectPresetWalkRelaysEverythingUnderTheLock)
{
    Bytes body { 4 };
    for (int p = 0; p < 22; ++p)
        body.push_back ((juce::uint8) (p + 10));
    const auto dump = message (0x1A, 0x32, body);

    const auto relays = W::walkFxDump (M::dravik5S(), dump.data(), (int) dump.size(), 2);
    ASSERT_TRUE (relays.has_value());
    const auto ccs = toCcs (*relays);

    ASSERT_EQ (ccs.size(), 1u + 21u * 4u);
    // Position 0 is the plain CC 41, yet it is locked, unlike the plain controllers of a patch
    // walk.
    EXPECT_EQ (ccs[0], (Cc { 2, 41, 10, true }));
    EXPECT_EQ (ccs[1], (Cc { 2, 99, 34, true }));
    EXPECT_EQ (ccs[2], (Cc { 2, 98, 1, true }));
    EXPECT_EQ (ccs[3], (Cc { 2, 38, 11, true }));
    EXPECT_EQ (ccs[4], (Cc { 2, 6, 0, true }));
    EXPECT_TRUE (containsNrpn (ccs, 34, 3, 31, 6)); // controller 148, the last position

    auto shortDump = dump;
    shortDump.erase (shortDump.begin() + 10);
    EXPECT_FALSE (W::walkFxDump (M::dravik5S(), shortDump.data(), (int) shortDump.size(), 2).has_value());
}

TEST (PatchDumpWalk, MuteSlotsFromTwoNibbles)
{
    const auto report = message (0x18, 0x04, { 0x0A, 0x05 });
    const auto relays = W::muteSlotRelays (report.data(), (int) report.size(), 1);
    ASSERT_TRUE (relays.has_value());
    const auto ccs = toCcs (*relays);
    ASSERT_EQ (ccs.size(), 32u);

    // The nibbles 1010 and 0101 are complements, so the pattern flips at slot 4. Each slot takes
    // four entries, with its state in CC 38 and its number in CC 6; slot 5 starts at index 20.
    const int expected[8] { 127, 0, 127, 0, 0, 127, 0, 127 };
    for (int slot = 0; slot < 8; ++slot)
    {
        EXPECT_EQ (ccs[(size_t) (4 * slot)], (Cc { 1, 99, 32, true }));
        EXPECT_EQ (ccs[(size_t) (4 * slot + 1)], (Cc { 1, 98, 0, true }));
        EXPECT_EQ (ccs[(size_t) (4 * slot + 2)], (Cc { 1, 38, expected[slot], true })) << slot;
        EXPECT_EQ (ccs[(size_t) (4 * slot + 3)], (Cc { 1, 6, slot, true }));
    }

    const auto tooShort = message (0x18, 0x04, { 0x0A });
    EXPECT_FALSE (W::muteSlotRelays (tooShort.data(), (int) tooShort.size(), 1).has_value());
}
