/*
 * Checks a delay time knob of 256 positions: 0 to 127 show clock divisions, 128 to 255 plain
 * numbers. The tests go from the bands, through the text and time value of a position, to the
 * position chosen for a time or after a sync change.
 */
#include "pages/effects/device/DelayTimeScale.h"

#include <gtest/gtest.h>

TEST (DelayTimeScale, ClockDivisionBandsSplitTheRangeInNine)
{
    // value range -> band
    const std::tuple<int, int, int> bands[] { { 0, 14, 0 },  { 15, 28, 1 },   { 29, 42, 2 },
                                              { 43, 56, 3 }, { 57, 71, 4 },   { 72, 85, 5 },
                                              { 86, 99, 6 }, { 100, 113, 7 }, { 114, 127, 8 } };

    // Trying both ends of a band catches a border shifted either way. The table equals value * 9 /
    // 128 in whole numbers: 14 gives 126 / 128 = 0, 15 gives 135 / 128 = 1.
    for (const auto& [first, last, band] : bands)
    {
        EXPECT_EQ (clockDivisionBand (first), band) << first;
        EXPECT_EQ (clockDivisionBand (last), band) << last;
    }
}

TEST (DelayTimeScale, TheTimeKnobReadsDivisionsLongestFirstThenNumbers)
{
    const std::pair<int, const char*> texts[] { { 0, "6/4" },    { 14, "6/4" },  { 15, "4/4" },   { 57, "1/4" },
                                                { 77, "1/8D" },  { 78, "1/8D" }, { 113, "1/12" }, { 114, "1/16" },
                                                { 127, "1/16" }, { 128, "0" },   { 192, "64" },   { 255, "127" } };

    for (const auto& [position, text] : texts)
        EXPECT_EQ (DelayTimeKnob::textFor (position), text) << position;
}

TEST (DelayTimeScale, PositionsGiveTheTimeValueOfTheirHalf)
{
    // The lower half runs backwards as 128 - position, held to 127 at position 0; the upper half
    // is position - 128.
    const std::pair<int, int> values[] { { 0, 127 }, { 1, 127 }, { 2, 126 }, { 100, 28 },
                                         { 127, 1 }, { 128, 0 }, { 130, 2 }, { 255, 127 } };

    for (const auto& [position, value] : values)
        EXPECT_EQ (DelayTimeKnob::timeValueFor (position), value) << position;
}

TEST (DelayTimeScale, ReceivedAndStartingTimesLandInTheHalfOfTheSyncState)
{
    struct Case
    {
        int time;
        bool synced;
        int received, starting;
    };

    // Unsynced, both functions give 128 + time. Synced, a received time gives 128 - time, so 50
    // lands on 78, which reads back as 50; a starting time gives 127 - time.
    const Case cases[] {
        { 50, true, 78, 77 },  // both read "1/8D"
        { 0, true, 128, 127 }, // a synced 0 from the instrument lands on the free "0"
        { 50, false, 178, 178 }, { 0, false, 128, 128 }, { 127, false, 255, 255 },
    };

    for (const auto& c : cases)
    {
        EXPECT_EQ (DelayTimeKnob::positionForReceivedTime (c.time, c.synced), c.received) << c.time << " " << c.synced;
        EXPECT_EQ (DelayTimeKnob::positionForStartingTime (c.time, c.synced), c.starting) << c.time << " " << c.synced;
    }
}

TEST (DelayTimeScale, ASyncChangeMirrorsKnobsOutOfTheWrongHalf)
{
    struct Case
    {
        bool synced;
        int before, after;
    };

    // A moved knob lands on 255 - position, so 200 becomes 55. The edge rows fix where moving
    // begins: synced, 127 moves and 126 stays; unsynced, 129 moves and 130 stays.
    const Case cases[] {
        { true, 200, 55 },   { true, 127, 128 },  { true, 126, 126 },  { true, 0, 0 },
        { false, 128, 127 }, { false, 129, 126 }, { false, 100, 155 }, { false, 130, 130 },
    };

    for (const auto& c : cases)
        EXPECT_EQ (DelayTimeKnob::positionAfterSyncChange (c.before, c.synced), c.after) << c.before << " " << c.synced;
}
