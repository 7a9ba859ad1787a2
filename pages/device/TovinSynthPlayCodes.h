#pragma once

#include "pages/device/TovinSynthPageCodes.h"

#include <juce_core/juce_core.h>

#include <algorithm>
#include <array>

/** The tables of the first Tovin synthesizer's playing pages: the keyboard page's scales, octave
    and spread texts, and the live page's knobs, envelope presets and mod-wheel destinations. */
namespace TovinSynthPlayCodes
{
//==============================================================================
// Keyboard page: five pads play a five-note scale from C (note 48); CC 41 chooses the scale.

inline constexpr int baseNote = 48;
inline constexpr int padCount = 5, scaleCount = 5;

/** MAJOR, MINOR, DIMINISHED, AUGMENTED, BLUES: the semitones of each pad above the base note. */
inline constexpr std::array<std::array<int, padCount>, scaleCount> scales { {
    { 0, 2, 4, 7, 9 },
    { 0, 2, 3, 7, 8 },
    { 0, 2, 3, 6, 8 },
    { 0, 2, 4, 8, 9 },
    { 0, 3, 5, 6, 10 },
} };
inline const juce::StringArray scaleNames { "MAJOR", "MINOR", "DIMINISHED", "AUGMENTED", "BLUES" };

/** The value CC 41 sends for each scale; the instrument's value picks a scale by bands of 25. */
inline constexpr std::array<int, scaleCount> scaleCodes { 10, 35, 60, 85, 110 };
constexpr int scaleOfCode (int value) { return std::clamp (value / 25, 0, scaleCount - 1); }

inline juce::String noteNameOf (int semitone)
{
    static const char* const names[] = { "C", "C#", "D", "Eb", "E", "F", "F#", "G", "G#", "A", "Bb", "B" };
    return names[((semitone % 12) + 12) % 12];
}

/** The octave slider steps by 22: 0 is "-2", 110 and 127 are "3". */
inline constexpr int octaveStep = 22;
inline juce::String octaveText (int value) { return juce::String (juce::jlimit (0, 5, value / octaveStep) - 2); }

/** The spread is a number up to 63, then a chord in bands of 13 with a smaller text. */
inline juce::String spreadText (int value)
{
    static const char* const chords[] = { "MAJOR", "MINOR", "MAJ 7TH", "5TH", "MAJ OCT" };
    return value < 64 ? juce::String (value) : juce::String (chords[juce::jlimit (0, 4, (value - 64) / 13)]);
}

struct TextStyle
{
    double textHeight;
    int clickStep;
};
constexpr TextStyle spreadStyleOf (int value) { return value < 64 ? TextStyle { 0.4, 1 } : TextStyle { 0.2, 13 }; }

//==============================================================================
// Live page.

enum class Dial
{
    wave1,
    wave2,
    standard,
    destination,
    detune,
    lfo,
    mix,
    spread
};

/** One of the eight knobs: the pair it edits on PAGE 1 (primary) and on PAGE 2 (alternate). */
struct LiveKnob
{
    const char* primaryName;
    Dial primaryDial;
    int primaryController;
    const char* alternateName;
    Dial alternateDial;
    int alternateController;
};

// clang-format off
inline constexpr std::array<LiveKnob, 8> liveKnobs { {
    { "WAVE1",  Dial::wave1,    16, "DISTORT", Dial::standard,    12 },
    { "MIX",    Dial::mix,      18, "FM",      Dial::standard,    19 },
    { "RATE",   Dial::spread,   36, "SHAPE",   Dial::lfo,         39 },
    { "DEPTH",  Dial::standard, 37, "DEST",    Dial::destination, 38 },
    { "DETUNE", Dial::detune,   30, "FINE",    Dial::detune,      31 },
    { "SPREAD", Dial::spread,   20, "DELAY",   Dial::standard,    13 },
    { "RESO",   Dial::standard, 35, "TIME",    Dial::standard,    14 },
    { "CUTOFF", Dial::standard, 34, "FEEDB",   Dial::standard,    15 },
} };
// clang-format on

/** Knob 1 edits wave 1 (CC 16) or, while the mix (CC 18) is above 63, wave 2 (CC 17). */
inline constexpr int wave1Controller = TovinSynthPageCodes::Cc::oscillator1,
                     wave2Controller = TovinSynthPageCodes::Cc::oscillator2,
                     mixController = TovinSynthPageCodes::Cc::mix;
constexpr bool mixSelectsWave2 (int mix) { return mix > 63; }

/** The nine controllers of an envelope preset, in the order they go out: the amplitude
    envelope's four stages, then the filter envelope's four stages and its inversion. */
inline constexpr std::array<int, 9> envelopePresetControllers { 26, 27, 28, 29, 22, 23, 24, 25, 32 };
inline constexpr int ampStageCount = 4;

// clang-format off
inline constexpr std::array<std::array<int, 9>, 16> envelopePresets { {
    {  0,  0, 127,   1,   0,   0, 127, 127,   0 },
    { 73,  0, 127,   2, 127, 127,   0, 127,   0 },
    { 90,  0, 127,   3, 127,   0, 127, 127, 127 },
    {  0,  0, 127, 127, 127,   0, 127, 127,   0 },
    { 62,  0, 127,  62,   0,   0, 127, 127,   0 },
    {  0, 62,   0,   0,   0,   0, 127,   0,   0 },
    {  0,  0, 127,   6,   2,   0,   0,   4,   0 },
    {  0, 28, 100,   6,   0,   0, 127, 127,   0 },
    {  0, 12,   0,   1,   0,   0, 127, 127,   0 },
    {  0,  0, 127,   2,   6,   0, 127,   2, 127 },
    {  0,  0, 127, 127,  15,   0, 127,  15,   0 },
    {  0,  0, 127, 127,   0,   0, 127,  15,   0 },
    {  2,  0, 127,   0,  15,   0, 127,   0,   0 },
    { 15,  0, 127,  15,   0,   0, 127, 127,   0 },
    {  0,  0, 127,  15,   0,   0, 127, 127,   0 },
    { 15,  0, 127,   0,   0,   0, 127, 127,   0 },
} };
// clang-format on

/** The mod wheel's destinations; CC 42 carries the index times 16. */
inline const juce::StringArray modDestinations { "CUTOFF", "RES", "MIX", "RATE", "DEPTH", "FM", "SPREAD", "DELAY" };
inline constexpr int modDestinationController = TovinSynthPageCodes::Cc::modDestination,
                     modWheelController = TovinSynthPageCodes::Cc::modWheel,
                     sustainController = TovinSynthPageCodes::Cc::sustain,
                     channelController = TovinSynthPageCodes::Cc::channel;
constexpr int modDestinationCode (int index) { return index * 16; }
constexpr int modDestinationOf (int value) { return std::clamp (value / 16, 0, 7); }

/** A channel message's status nibble for a MIDI channel 1 to 16 (anything else is held to it). */
constexpr int channelNibble (int channel) { return std::clamp (channel - 1, 0, 15); }

/** The keyboard shows 3, 2 or 1 octaves of white keys across the strip; 75 white keys hold all 128
    notes, and the first layout starts at the C of note 48, the 28th white key. */
inline constexpr int whiteKeyCount = 75, firstWhiteKeyShown = 28;
constexpr int keyWidthFor (int stripWidth, int octaves) { return stripWidth / (7 * octaves); }
} // namespace TovinSynthPlayCodes
