#pragma once

#include <juce_core/juce_core.h>

#include <optional>

/** The tempo of the Zelka and Dravik frames without a screen: how a tempo goes on the wire, and
    the tap-tempo measurement. */
namespace ZelkaDravikTempo
{
inline constexpr int slowest = 40;
inline constexpr int fastest = 295;

/** CC 76 (coarse) and CC 77 (fine) of a tempo. */
struct Codes
{
    int coarse, fine;
};

/** 120 gives 40 and 0, 121 gives 40 and 64: the coarse code counts even tempos from 40, the fine
    code adds the odd one (64) and twentieths of a bpm (2 each). */
Codes codesFor (double bpm);

/** Tap tempo: the time between two taps gives a tempo, and the tempo shown is the mean of the
    last taps (up to four). A tap more than 1500 ms after the one before only starts a new
    measurement. The list and its position counter belong to the frame, which also owns the timer
    that empties them 2000 ms after the last measured tap. */
class TapMeter
{
public:
    TapMeter (juce::Array<int>& tapBpms, int& tapCounter);

    /** A tap at `nowMs` (a millisecond counter that may wrap): the mean tempo to set, or nothing
        when the tap only starts a measurement. */
    std::optional<int> tap (juce::uint32 nowMs);

    static constexpr juce::uint32 longestIntervalMs = 1500;
    static constexpr int listSize = 4;

private:
    juce::Array<int>& tapBpms;
    int& tapCounter;
    std::optional<juce::uint32> lastTapTime; // none before the first tap
};
} // namespace ZelkaDravikTempo
