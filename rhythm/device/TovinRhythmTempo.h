#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <optional>

/** The rhythm machine's clock settings without a screen: how a tempo goes on the wire and comes
    back, typed and tapped tempos, and the eight groove templates. */
namespace TovinRhythmTempo
{
inline constexpr int slowest = 40;
inline constexpr int fastest = 294;

/** CC 93 (coarse) and CC 94 (fine) of a tempo. */
struct Codes
{
    int coarse, fine;
};

/** The coarse code counts even tempos from 40; the fine code carries the odd one (64) and the
    twentieths of a BPM above it (2 each), taken to the nearest twentieth so that 120.6, which a
    float holds as a hair under, still goes out as 120.6. */
Codes codesFor (float bpm);

/** The even tempo a coarse code names. */
int evenTempoOf (int coarseCode);

/** The tempo a fine code gives on top of the even tempo last set. */
double tempoOf (int evenTempo, int fineCode);

/** A typed tempo: the number the text starts with (0 when none), limited to 40-294 and taken to
    the nearest tenth. */
float typedTempo (const juce::String& text);

/** Tap tempo: from the fourth tap on, each tap gives the mean of the last (up to four) intervals
    as a tempo; a pause of more than 3000 ms starts a new series. */
class TapSeries
{
public:
    /** A tap at `nowMs` (a millisecond counter that may wrap): the tempo to set, or nothing while
        the series is too short or all its intervals are 0. */
    std::optional<float> tap (juce::uint32 nowMs);

    static constexpr juce::uint32 longestPauseMs = 3000;
    static constexpr int length = 4;

private:
    juce::Array<juce::uint32> intervals; // the series' first entry is 0: it has no interval
    int writeIndex = 0;
    juce::uint32 lastTapTime = 0;
};

inline constexpr int grooveCount = 8;
inline constexpr int stepsPerBar = 16;
inline constexpr int unitsPerBar = 96;

using Gaps = std::array<int, stepsPerBar>;

/** The length of each of the 16 steps in units of a 96-unit bar, per groove 1 to 8. */
extern const std::array<Gaps, grooveCount> grooveTemplates;
} // namespace TovinRhythmTempo
