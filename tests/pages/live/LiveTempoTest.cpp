// The live pages' tempo: codes both ways and tap tempo on a driven millisecond count.

#include "pages/live/device/LiveTempo.h"

#include <gtest/gtest.h>

#include <vector>

using namespace LiveTempo;

TEST (LiveTempo, TempoCodesBothWays)
{
    struct Case
    {
        int bpm, coarse, fine;
    };
    // 40 and 295 are the ends of the range: 295 - 40 = 255, which is 127 * 2 + 1, hence 127 and
    // 64.
    for (auto c : { Case { 120, 40, 0 }, Case { 121, 40, 64 }, Case { 40, 0, 0 }, Case { 295, 127, 64 } })
    {
        const auto codes = encodeTempo (c.bpm);
        EXPECT_EQ (codes.coarse, c.coarse) << c.bpm;
        EXPECT_EQ (codes.fine, c.fine) << c.bpm;

        // The coarse code goes in first because onFine returns the tempo made from both.
        TempoReading reading;
        reading.onCoarse (c.coarse);
        EXPECT_EQ (reading.onFine (c.fine), c.bpm);
    }
}

TEST (LiveTempo, ALoneFineCodeKeepsTheTempoShownAtStart)
{
    // The coarse code starts at that of the 120 BPM shown, not at 120 (which would read 280).
    EXPECT_EQ (TempoReading().onFine (0), 120);
    // 40 + 2 * 40 + 1 = 121, with the starting coarse code of 40.
    EXPECT_EQ (TempoReading().onFine (64), 121);
    TempoReading reading;
    reading.onFine (64);
    // The fine code is remembered: 40 + 2 * 0 + 1 = 41.
    EXPECT_EQ (reading.onCoarse (0), 41);
}

TEST (LiveTempo, TapTempo)
{
    struct Case
    {
        const char* what;
        std::vector<juce::uint32> taps;
        std::optional<int> lastTempo;
    };
    // The tempo is 60000 / gap. 100 ms would give 600 and is held at 295; 2000 ms would give 30,
    // below the lowest tempo of 40, so it counts as a new start.
    const Case cases[] {
        { "500 ms apart", { 5000, 5500 }, 120 },
        { "100 ms apart, clamped", { 5000, 5100 }, 295 },
        { "2000 ms apart never", { 5000, 7000, 9000 }, std::nullopt },
        { "a long gap restarts", { 5000, 5500, 8000, 8600 }, 100 },
        { "same millisecond ignored", { 5000, 5500, 5500 }, std::nullopt },
        { "same millisecond keeps the measurement", { 5000, 5000, 5750 }, 80 },
    };
    for (auto& c : cases)
    {
        TapTempo tapper;
        std::optional<int> last;
        // Only the last tap's result is compared; earlier taps just set up the state.
        for (auto at : c.taps)
            last = tapper.tap (at);
        EXPECT_EQ (last, c.lastTempo) << c.what;
    }
}
