#pragma once

#include "core/shared/QVT_Rounding.h"

#include <juce_core/juce_core.h>

#include <array>
#include <cmath>
#include <optional>

/** The values the first Tovin synthesizer's sound pages send for their buttons and switches, and
    how they read the instrument's values back: codes out, bands in. */
namespace TovinSynthPageCodes
{
/** The index of the band that holds `value`, bands given by their last values in rising order;
    a value past the last band falls into it. */
template <size_t N>
constexpr int bandOf (int value, const std::array<int, N>& lastValues)
{
    for (size_t i = 0; i < N; ++i)
        if (value <= lastValues[i])
            return (int) i;
    return (int) N - 1;
}

using QVT_Shared::roundHalfEven;

/** The control changes the frame and pages send and follow, named by what they set. */
namespace Cc
{
inline constexpr int modWheel = 1, glide = 5, volume = 7;
inline constexpr int firstEffect = 12; // distortion, delay, time, feedback
inline constexpr int oscillator1 = 16, oscillator2 = 17, mix = 18, fm = 19, spread = 20, detune = 30, fine = 31;
inline constexpr int filterMorph = 33, filterCutoff = 34, filterResonance = 35;
inline constexpr int lfoRate = 36, lfoDepth = 37, lfoDestination = 38, lfoShape = 39;
inline constexpr int octave = 40; // the preset page's step pads move it too
inline constexpr int scale = 41, modDestination = 42, sustain = 64, channel = 85;
inline constexpr int sync = 86;    // the LFO's and the delay's clock sync together
inline constexpr int status = 119; // the firmware's answer and the device presets' report
} // namespace Cc

//==============================================================================
// Oscillators: CC 16 (oscillator 1 wave and pulse width), CC 17 (oscillator 2 wave), CC 31 (fine).

/** Oscillator 1: sine, triangle, saw; the square sends its pulse width. */
inline constexpr std::array<int, 3> oscillator1Codes { 10, 30, 50 };
inline constexpr std::array<int, 4> oscillator1Bands { 21, 42, 63, 127 };
inline constexpr int squareWave = 3;

/** Oscillator 2: sine, triangle, saw, square, noise. */
inline constexpr std::array<int, 5> oscillator2Codes { 10, 30, 50, 65, 110 };
inline constexpr std::array<int, 5> oscillator2Bands { 21, 42, 63, 85, 127 };
inline constexpr int noiseWave = 4;

inline constexpr int pulseWidthMinimum = 77, pulseWidthMaximum = 127;

/** The pulse width runs reversed on CC 16: 127 sends 77, 77 sends 127; the same sum reads it back
    (the slider's range then holds it). */
constexpr int pulseWidthCode (int pulseWidth) { return pulseWidthMaximum + pulseWidthMinimum - pulseWidth; }

/** FINE shows -50..+50 and travels as 0..127. */
constexpr int fineCode (int fine) { return (int) ((fine + 50) * 127.0 / 100.0); }
inline int fineFromCode (int code) { return roundHalfEven ((float) code * 100.0f / 127.0f - 50.0f); }

//==============================================================================
// LFO: CC 36 rate, CC 38 destination, CC 39 shape, CC 86 sync (shared with the delay).

struct Shape
{
    int button; // sine, triangle, saw, pulse
    bool inverted;
    int code;
};

/** An odd index is the inverted variant of the shape below it. */
inline constexpr std::array<Shape, 8> shapes { {
    { 0, false, 10 },
    { 0, true, 20 },
    { 1, false, 40 },
    { 1, true, 50 },
    { 2, false, 70 },
    { 2, true, 85 },
    { 3, false, 100 },
    { 3, true, 122 },
} };
inline constexpr std::array<int, 8> shapeBands { 14, 31, 47, 63, 79, 95, 120, 127 };

constexpr int shapeIndexOf (int button, bool inverted) { return button * 2 + (inverted ? 1 : 0); }
constexpr int invertedPartnerOf (int shapeIndex) { return shapeIndex ^ 1; }

/** AMP, FRQ, CUT, FM, MIX, PWM. */
inline constexpr std::array<int, 6> destinationCodes { 10, 30, 50, 70, 90, 110 };
inline constexpr std::array<int, 6> destinationBands { 21, 42, 64, 85, 106, 127 };

/** The rate's text: the number up to 63, then a ratio to the root in bands of eight. */
inline juce::String rateText (int rate)
{
    static const char* const ratios[] = { "RT/8", "RT/4", "RT/2", "ROOT", "RT*1.5", "RT*2", "RT*2.5", "RT*3" };
    if (rate < 64)
        return juce::String (rate);
    return ratios[juce::jlimit (0, 7, (rate - 64) / 8)];
}

/** Below 64 a click steps one rate; from 64 on a whole ratio band, in a smaller text. */
struct RateStyle
{
    double textHeight;
    int clickStep;
};
constexpr RateStyle rateStyleOf (int rate) { return rate < 64 ? RateStyle { 0.4, 1 } : RateStyle { 0.2, 8 }; }

/** CC 86 carries the LFO's and the delay's clock sync together. */
struct SyncPair
{
    bool lfo, delay;
};
constexpr int syncCode (SyncPair pair) { return 20 + (pair.lfo ? 30 : 0) + (pair.delay ? 60 : 0); }

/** Only the four codes mean something; any other value leaves both switches alone. */
constexpr std::optional<SyncPair> syncPairOf (int code)
{
    for (const bool delay : { false, true })
        for (const bool lfo : { false, true })
            if (syncCode ({ lfo, delay }) == code)
                return SyncPair { lfo, delay };
    return std::nullopt;
}
} // namespace TovinSynthPageCodes
