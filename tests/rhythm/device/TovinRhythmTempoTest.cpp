/*
 * Checks the tempo arithmetic: splitting a tempo into two codes and joining them again, reading
 * typed text, averaging taps, and the groove templates' length. Only the tap series keeps state
 * between calls, so its tests depend on the order and times of their taps.
 */
#include "rhythm/device/TovinRhythmTempo.h"

#include <gtest/gtest.h>

#include <numeric>

namespace T = TovinRhythmTempo;

TEST (TovinRhythmTempo, TempoCodesGoOutToTheNearestTwentieth)
{
    struct Case
    {
        float bpm;
        int coarse, fine;
    };
    // Coarse counts steps of 2 BPM from 40. Fine adds 64 for an odd BPM and 2 for each twentieth:
    // 293.9 is 292 + 1 + 0.9, so 126 and 64 + 36.
    const Case cases[] = {
        { 120.0f, 40, 0 },  { 121.5f, 40, 84 }, { 294.0f, 127, 0 },
        { 40.5f, 0, 20 },   { 120.6f, 40, 24 }, // a float holds 120.6 a hair low: cut off, it went out as 120.55
        { 121.0f, 40, 64 }, { 114.3f, 37, 12 }, { 293.9f, 126, 64 + 36 },
    };
    for (const auto& c : cases)
    {
        const auto codes = T::codesFor (c.bpm);
        EXPECT_EQ (codes.coarse, c.coarse) << c.bpm;
        EXPECT_EQ (codes.fine, c.fine) << c.bpm;
    }
}

TEST (TovinRhythmTempo, EveryTenthComesBackAsSent)
{
    for (int tenths = 400; tenths <= 2940; ++tenths)
    {
        const double bpm = tenths / 10.0;
        const auto codes = T::codesFor ((float) bpm);
        ASSERT_GE (codes.coarse, 0);
        ASSERT_LE (codes.coarse, 127);
        ASSERT_LE (codes.fine, 127);
        EXPECT_NEAR (T::tempoOf (T::evenTempoOf (codes.coarse), codes.fine), bpm, 1e-6) << bpm;
    }
}

TEST (TovinRhythmTempo, TypedTempoIsLimitedAndTakenToTenths)
{
    // Text without a leading number counts as 0 and is raised to the lower limit of 40.
    const std::pair<const char*, float> cases[] = {
        { "300", 294.0f },    { "12", 40.0f },     { "", 40.0f },      { "abc", 40.0f },
        { "120.64", 120.6f }, { "99.95", 100.0f }, { "140x", 140.0f },
    };
    for (const auto& [text, bpm] : cases)
        EXPECT_FLOAT_EQ (T::typedTempo (text), bpm) << text;
}

TEST (TovinRhythmTempo, TapsGiveTheMeanOfTheLastFourIntervals)
{
    T::TapSeries taps;
    juce::uint32 now = 10000;
    EXPECT_FALSE (taps.tap (now));
    EXPECT_FALSE (taps.tap (now += 500));
    EXPECT_FALSE (taps.tap (now += 500));
    EXPECT_FLOAT_EQ (*taps.tap (now += 500), 120.0f); // three intervals: the first tap has none

    // The mean of 500, 500, 500 and 600 is 525 ms.
    EXPECT_NEAR (*taps.tap (now += 600), 60000.0f / 525.0f, 1e-3f);

    // A pause over 3000 ms starts again: three more taps before a tempo.
    EXPECT_FALSE (taps.tap (now += 3001));
    EXPECT_FALSE (taps.tap (now += 400));
    EXPECT_FALSE (taps.tap (now += 400));
    EXPECT_FLOAT_EQ (*taps.tap (now += 400), 150.0f);
}

TEST (TovinRhythmTempo, TapsInOneMillisecondSetNoTempo)
{
    // Equal times make every interval 0, and 60000 divided by a mean of 0 is no tempo.
    T::TapSeries taps;
    for (int i = 0; i < 6; ++i)
        EXPECT_FALSE (taps.tap (5000)) << "tap " << i;
}

TEST (TovinRhythmTempo, EveryGrooveFillsOneBar)
{
    for (const auto& gaps : T::grooveTemplates)
        EXPECT_EQ (std::accumulate (gaps.begin(), gaps.end(), 0), T::unitsPerBar);
}
