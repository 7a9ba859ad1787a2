/*
 * Converts tempos to and from a coarse and a fine code, cleans up typed tempos and derives a tempo
 * from taps. `codesFor` splits a tempo and `evenTempoOf` with `tempoOf` puts it together again.
 * Only `TapSeries` keeps state between calls. Each row of `grooveTemplates` adds up to 96.
 */
#include "rhythm/device/TovinRhythmTempo.h"

#include <cmath>

namespace TovinRhythmTempo
{
namespace
{
constexpr int oddFlag = 64;
constexpr double twentieth = 0.05;
constexpr int lastTwentieth = 19; // the fine code keeps 5 bits of twentieths
} // namespace

Codes codesFor (float bpm)
{
    const int whole = (int) bpm;
    const int even = whole & ~1;
    const int odd = whole - even;
    const float above = bpm - (float) even - (float) odd;
    // 121.35 splits into 120, an odd 1 and 7 twentieths, giving fine code 64 + 14 = 78. The limit
    // makes 121.99 come out as 121.95.
    const int twentieths = juce::jlimit (0, lastTwentieth, (int) std::lround (above / twentieth));
    return { (even - slowest) / 2, oddFlag * odd + 2 * twentieths };
}

int evenTempoOf (int coarseCode) { return slowest + 2 * coarseCode; }

double tempoOf (int evenTempo, int fineCode)
{
    return evenTempo + (fineCode >> 6) + ((fineCode >> 1) & 31) * twentieth;
}

float typedTempo (const juce::String& text)
{
    const float typed = text.getFloatValue();
    if (typed > (float) fastest)
        return (float) fastest;
    if (typed < (float) slowest)
        return (float) slowest;
    // Rounds to tenths: 120.26 becomes 120.3.
    return (float) juce::roundToInt (typed * 10.0f + 1.5e-8) / 10.0f;
}

std::optional<float> TapSeries::tap (juce::uint32 nowMs)
{
    if (nowMs - lastTapTime > longestPauseMs)
    {
        intervals.clear();
        writeIndex = 0;
    }

    if (intervals.isEmpty())
    {
        // The first tap has no interval, so a zero holds slot 0 until the ring wraps round and
        // overwrites it.
        intervals.add (0);
        writeIndex = 1;
    }
    else
    {
        const auto interval = nowMs - lastTapTime;
        if (writeIndex < intervals.size())
            intervals.set (writeIndex, interval);
        else
            intervals.add (interval);
        writeIndex = (writeIndex + 1) % length;
    }
    lastTapTime = nowMs;

    if (intervals.size() < length)
        return std::nullopt;

    float sum = 0.0f;
    int counted = 0;
    // Zeros are left out of the average, so the placeholder does not raise the tempo; a mean of
    // 500 ms gives 120.
    for (const auto interval : intervals)
        if (interval != 0)
        {
            sum += (float) interval;
            ++counted;
        }

    if (counted == 0)
        return std::nullopt;
    return 60000.0f / (sum / (float) counted);
}

// clang-format off
const std::array<Gaps, grooveCount> grooveTemplates { {
    { 8, 8, 4, 4, 8, 8, 4, 4, 8, 8, 4, 4, 8, 8, 4, 4 },
    { 9, 9, 3, 3, 4, 4, 4, 12, 8, 8, 4, 4, 6, 6, 6, 6 },
    { 12, 4, 4, 4, 12, 4, 4, 4, 8, 8, 4, 4, 4, 4, 4, 12 },
    { 4, 4, 12, 4, 8, 4, 4, 8, 4, 4, 4, 12, 6, 8, 4, 6 },
    { 6, 6, 6, 6, 8, 8, 4, 4, 6, 6, 6, 6, 9, 3, 3, 9 },
    { 9, 9, 4, 4, 4, 6, 6, 6, 9, 9, 4, 4, 4, 6, 6, 6 },
    { 12, 4, 4, 4, 8, 8, 4, 4, 4, 4, 4, 12, 8, 4, 4, 8 },
    { 4, 4, 12, 4, 12, 4, 4, 4, 4, 4, 12, 4, 4, 4, 12, 4 },
} };
// clang-format on
} // namespace TovinRhythmTempo
