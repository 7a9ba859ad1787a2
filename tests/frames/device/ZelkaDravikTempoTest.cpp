// The tap-tempo measurement on its own: what the frame's driven clock cannot easily reach, a first
// tap early in the clock's life and a millisecond counter that wraps between two taps.

#include "frames/device/ZelkaDravikTempo.h"

#include <gtest/gtest.h>

TEST (ZelkaDravikTapMeter, AFirstTapOnlyStartsAndTheCounterMayWrapBetweenTaps)
{
    struct Row
    {
        const char* what;
        std::vector<juce::uint32> taps;
        std::vector<std::optional<int>> tempos;
    };
    const Row rows[] = {
        { "a first tap at 0 ms", { 0, 500 }, { std::nullopt, 120 } },
        { "a first tap at 100 ms", { 100, 600 }, { std::nullopt, 120 } },
        { "across the wrap", { 0xFFFFFF00u, 0xF4u }, { std::nullopt, 120 } },
        { "a long pause across the wrap", { 0xFFFFFF00u, 0x700u }, { std::nullopt, std::nullopt } },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.what);
        juce::Array<int> bpms;
        int counter = 0;
        ZelkaDravikTempo::TapMeter meter (bpms, counter);
        for (size_t i = 0; i < row.taps.size(); ++i)
            EXPECT_EQ (meter.tap (row.taps[i]), row.tempos[i]) << "tap " << i;
    }
}
