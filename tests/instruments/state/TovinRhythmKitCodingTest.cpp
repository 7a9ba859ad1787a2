// The rhythm kit's value coding between the wire and the kit pages, each rule through a table of
// its edges.

#include "instruments/tovin/state/TovinRhythmKitCoding.h"

#include <gtest/gtest.h>

using namespace TovinRhythmKit;

TEST (TovinRhythmKitCoding, TuneBothWaysInEachMode)
{
    // One row type serves both tables: received rows feed wire and expect shown, sent rows feed
    // shown and expect wire.
    struct Case
    {
        TuneMode mode;
        int wire, shown;
    };
    // Received values as shown.
    const Case received[] = {
        { TuneMode::speed, 64, 1 },     { TuneMode::speed, 62, 0 },   { TuneMode::speed, 63, 0 },
        { TuneMode::shift, 65, 1 },     { TuneMode::shift, 66, 2 },   { TuneMode::speed, 61, -1 },
        { TuneMode::speed, 10, -24 },   { TuneMode::speed, 127, 24 }, { TuneMode::speed, 0, -24 },
        { TuneMode::off, 64, 1 },       { TuneMode::stretch, 56, 8 }, { TuneMode::stretch, 55, 7 },
        { TuneMode::stretch, 127, 16 }, { TuneMode::stretch, 0, 0 },
    };
    // In the rows outside stretch, two wire steps around 63 make one shown step, halves going up
    // and the ends held at 24 either way: 64 and 65 give 1, 62 gives 0, 10 gives -24. Stretch
    // takes seven wire steps per shown step, rounds down, so 55 gives 7, and stops at 16.
    for (const auto& c : received)
        EXPECT_EQ (tuneFromWire (c.wire, c.mode), c.shown) << "wire " << c.wire << " mode " << (int) c.mode;

    // Page values as sent.
    const Case sent[] = {
        { TuneMode::speed, 87, 12 },  { TuneMode::shift, 15, -24 },   { TuneMode::speed, 111, 24 },
        { TuneMode::stretch, 56, 8 }, { TuneMode::stretch, 112, 16 }, { TuneMode::stretch, 0, 0 },
    };
    // Sent values have no rounding to do: 63 + 2 * 12 is 87, 63 - 2 * 24 is 15, and in stretch 7 *
    // 8 is 56.
    for (const auto& c : sent)
        EXPECT_EQ (tuneToWire (c.shown, c.mode), c.wire) << "shown " << c.shown << " mode " << (int) c.mode;
}

TEST (TovinRhythmKitCoding, CentredSlotsAreShownAroundNoughtAndPlainOnesAsTheyCome)
{
    struct Case
    {
        int slot, wire, shown;
    };
    const Case cases[] = {
        { pan, 0, -63 },          { pan, 63, 0 },    { pan, 126, 63 }, { pitchAmount, 100, 37 },
        { filterAmount, 1, -62 }, { level, 90, 90 }, { cutoff, 0, 0 }, { ampDecay, 127, 127 },
    };
    for (const auto& c : cases)
    {
        // Both directions run on the same row, so a row added here must survive the round trip.
        // Centred slots shift by 63, as 100 to 37.
        EXPECT_EQ (fromWire (c.slot, c.wire), c.shown) << "slot " << c.slot;
        EXPECT_EQ (toWire (c.slot, c.shown), c.wire) << "slot " << c.slot;
    }

    // A centred 127 has no page value of its own: it shows the top of the range.
    EXPECT_EQ (fromWire (pan, 127), 63);
}

TEST (TovinRhythmKitCoding, TuneModesAndSampleBanks)
{
    // Codes past 3 read as off.
    const std::pair<int, TuneMode> modes[] = {
        { 0, TuneMode::off },     { 1, TuneMode::shift }, { 2, TuneMode::speed },
        { 3, TuneMode::stretch }, { 4, TuneMode::off },   { 127, TuneMode::off }
    };
    for (const auto& [wire, mode] : modes)
        EXPECT_EQ (tuneModeOf (wire), mode) << wire;

    // Banks count from 0 but captions from 1: bank 2 starts at 2 * 8 + 1 = 17.
    EXPECT_EQ (bankCaption (0), "1 - 8");
    EXPECT_EQ (bankCaption (2), "17 - 24");
    EXPECT_EQ (bankCaption (7), "57 - 64");
}
