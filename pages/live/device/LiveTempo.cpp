/*
 * Splits a tempo into two controller values, rebuilds it from them, and derives one from taps.
 */
#include "pages/live/device/LiveTempo.h"

namespace LiveTempo
{
TempoCodes encodeTempo (int bpm)
{
    // The coarse value counts steps of 2 bpm; an odd tempo such as 121 adds a fine value of 64,
    // which shown() reads back as 1.
    const int even = bpm & ~1;
    return { (even - minTempo) / 2, 64 * (bpm - even) };
}

int TempoReading::onCoarse (int value)
{
    coarse = value;
    return shown();
}

int TempoReading::onFine (int value)
{
    fine = value;
    return shown();
}

int TempoReading::shown() const { return 2 * coarse + minTempo + (fine >> 6); }

std::optional<int> TapTempo::tap (juce::uint32 nowMs)
{
    constexpr juce::uint32 longestGap = 1500;
    if (nowMs > lastTap + longestGap)
    {
        lastTap = nowMs;
        return std::nullopt;
    }
    if (nowMs == lastTap)
        return std::nullopt; // two taps in one millisecond give no interval to divide by

    // Taps 500 ms apart give 120.
    const auto bpm = (int) juce::jlimit<juce::uint32> (minTempo, maxTempo, 60000u / (nowMs - lastTap));
    lastTap = nowMs;
    return bpm;
}
} // namespace LiveTempo
