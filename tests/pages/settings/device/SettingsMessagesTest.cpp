/*
 * Checks the bounds and bit handling of the settings message helpers: one test reads single bytes
 * of a built SysEx by index, the other joins two reply bytes into a filter mask.
 */
#include "pages/settings/device/SettingsMessages.h"

#include <gtest/gtest.h>

TEST (SettingsMessages, ByteAtReadsOnlyBytesBeforeTheClosingF7)
{
    const auto reply = SettingsMessages::make (0x18, SettingsMessages::filterReportId, { 1, 0x0A, 0x05 });
    ASSERT_EQ (reply.getRawDataSize(), 10);

    // The ten bytes run from F0 at 0 to F7 at 9, so index 8 gives the last payload byte, and 9, 10
    // and -1 all give -1.
    const std::pair<int, int> cases[] = { { -1, -1 },  { 0, 0xF0 }, { 5, 0x0C }, { 6, 1 },
                                          { 8, 0x05 }, { 9, -1 },   { 10, -1 } };
    for (const auto& [index, byte] : cases)
        EXPECT_EQ (SettingsMessages::byteAt (reply, index), byte) << index;
}

TEST (SettingsMessages, AFilterMaskIsEightBitsEvenForAByteTheReplyLacks)
{
    struct Case
    {
        int high, low, mask;
    };
    // A missing byte (-1) once shifted a negative number; its four bits now read as set.
    const Case cases[] = {
        { 0x0A, 0x05, 0xA5 }, { 0x7F, 0x7F, 0xFF }, { 0, 0x1C, 0x0C }, { -1, 0x05, 0xF5 }, { 0x03, -1, 0x3F }
    };
    for (const auto& c : cases)
        EXPECT_EQ (SettingsMessages::filterMask (c.high, c.low), c.mask) << c.high << " " << c.low;
}
