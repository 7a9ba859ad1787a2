/*
 * Splits a tempo into its two controller codes and averages tap intervals in a list and counter
 * that the caller owns and may empty between taps.
 */
#include "frames/device/ZelkaDravikTempo.h"

namespace ZelkaDravikTempo
{
Codes codesFor (double bpm)
{
    const auto even = juce::roundToInt (bpm) & ~1;
    const auto odd = (int) (bpm - even);
    const auto fraction = bpm - even - odd;
    return { (even - slowest) / 2, (2 * (32 * odd + (int) (fraction / 0.05))) & 0x7F };
}

TapMeter::TapMeter (juce::Array<int>& bpms, int& counter)
    : tapBpms (bpms)
    , tapCounter (counter)
{
}

std::optional<int> TapMeter::tap (juce::uint32 nowMs)
{
    const auto previous = lastTapTime;
    lastTapTime = nowMs;
    // Unsigned subtraction keeps the interval right when the millisecond counter wraps.
    if (!previous || nowMs - *previous > longestIntervalMs)
        return std::nullopt;

    // Two taps in one millisecond are as fast as a tap can be.
    const auto interval = nowMs - *previous;
    const auto bpm = interval == 0 ? fastest : juce::jlimit (slowest, fastest, (int) (60000u / interval));

    // The counter stays below four and a value is appended only when it is past the list's end, so
    // the list cannot outgrow four entries.
    tapCounter = (tapCounter + 1) % listSize;
    if (tapCounter < tapBpms.size())
        tapBpms.set (tapCounter, bpm);
    else
        tapBpms.add (bpm);

    int sum = 0;
    for (const auto value : tapBpms)
        sum += value;
    return sum / tapBpms.size();
}
} // namespace ZelkaDravikTempo
