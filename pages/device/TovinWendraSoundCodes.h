#pragma once

#include <juce_core/juce_core.h>

#include <array>

/** How the Wendra and Tovin synthesizer 2.0 sound pages turn their controls into controller
    values and read the instrument's values back: codes out, bands in, and the value texts. Both
    models share them; where a model differs, it says which. */
namespace TovinWendraSoundCodes
{
/** The control changes the frame and pages send and follow, named by what they set; where only one
    model has a controller, its name says which. */
namespace Cc
{
inline constexpr int sequenceSelect = 0; // the Wendra's; patches go by program change
inline constexpr int modWheel = 1, glide = 5, volume = 7, voiceMode = 9;
inline constexpr int distortion = 12, delay = 13, delayTime = 14, delayFeedback = 15;
inline constexpr int wave1 = 16, wave2 = 17, mix = 18, modulation = 19, spread = 20, chord = 21;
inline constexpr int detune = 30, fine = 31, filterMorph = 33, filterCutoff = 34, filterResonance = 35;
inline constexpr int bank1 = 37, octave = 40, oscillatorMode = 41, bank2 = 48;
inline constexpr int lfo1Sync = 52, ring = 53, lfo2Sync = 54, delaySync = 55;
inline constexpr int arp = 58, octaveRange = 59, arpDirection = 60, arpDivision = 61, sustain = 64;
// The live pages' animation rows; firstAnimationTarget is row 1's target, the other rows follow it.
inline constexpr int animationBar = 67, animationLane = 68, animationClear = 69, animationHold = 70, animationLoop = 71;
inline constexpr int record = 72, tovinSynth2Scale = 73, transpose = 75, swing = 78;
inline constexpr int tovinSynth2Root = 79, wendraRowDivision = 79;
inline constexpr int firstAnimationTarget = 80;
inline constexpr int allEnvelopesAttack = 84; // then decay, sustain, release: every envelope's stage at once
} // namespace Cc

/** NRPN numbers: the MSB of a group, then the LSBs within it. */
namespace Nrpn
{
/** The animation rows' steps, the LSB naming the row; the Wendra also fills a row and gives notice of
    a new sequence through the group. */
inline constexpr int rowSteps = 33, rowFillLsb = 22, sequenceNoticeLsb = 127;
} // namespace Nrpn

//==============================================================================
// Oscillators

/** DETUNE's index 0..48 (24 = no detune) as CC 30, and back: the largest index whose code is at
    most the received value. */
int detuneCode (int index);
int detuneIndexOf (int code);

/** FINE's -100..+100 (step 2) travels as 0..127, in single precision both ways. */
int fineCode (int fine);
int fineFromCode (int code);

/** The wave banks: eight of sixteen values each; wave 2 has a ninth, "MOD-SINE/NOISE", sent as
    127 and read back only from 127. */
inline constexpr int modBank = 8;
int bankCode (int bank);
int bankOf (int code, int lastBank);

/** OSC-MODE's sixteen modes, eight values each. */
int oscillatorModeCode (int mode);
int oscillatorModeOf (int code);

/** The name of a wave picture's value: the wave shape of its band (wave 2's last is noise). */
juce::String waveName (int value, bool secondOscillator);
const juce::StringArray& waveBankNames();
const juce::StringArray& oscillatorModeNames();

//==============================================================================
// Signed amounts: envelope, LFO depths and glide travel as value + 63.

constexpr int signedCode (int amount) { return amount + 63; }
constexpr int signedFromCode (int code) { return code - 63; }

//==============================================================================
// Effects

/** The delay's synced time: the value's run of nine divisions. */
int delayDivisionOf (int value);
juce::String delayDivisionText (int value);

//==============================================================================
// LFOs

/** The sixteen note lengths a synced LFO rate shows ("4BAR" to "1/64"), for these pages only. */
const juce::StringArray& lfoSyncedRateTexts();
/** LFO 2's upper rates (64..127), ratios of the played note ("f/128" to "f*2.5"). */
const juce::StringArray& lfoFrequencyRatioTexts();

/** The text of a rate: LFO 1 spreads the sixteen note lengths over 0..127; LFO 2 over 0..63 and
    shows ratios above, whatever the sync. */
juce::String lfoRateText (int value, bool secondLfo, bool synced);

/** Retrigger, free running, single shot: received in three bands; the Wendra's mode slider sends
    43 times its index, the Tovin synthesizer 2.0's buttons their own codes. */
int triggerModeOf (int code);
constexpr int wendraTriggerModeCode (int index) { return 43 * index; }
inline constexpr std::array<int, 3> triggerButtonCodes { 0, 64, 127 };

//==============================================================================
// Keyboard and voice

/** The chord bands above the spread amount 63, by their last values; the models differ in where
    the "MINOR" band ends. */
using SpreadBands = std::array<int, 9>;
extern const SpreadBands tovinSynth2SpreadBands;
extern const SpreadBands wendraSpreadBands;

juce::String spreadText (int value, const SpreadBands& bands);

/** Above 63 one click steps a whole chord band, in a smaller text. */
struct SpreadStyle
{
    double textHeight;
    int clickStep;
};
constexpr SpreadStyle spreadStyleOf (int value)
{
    return value < 64 ? SpreadStyle { 0.25, 1 } : SpreadStyle { 0.15, 7 };
}

/** OCTAVE -2..4 as 0, 18 .. 108; read back by whole steps of 18. */
constexpr int octaveCode (int octave) { return 18 * (octave + 2); }
constexpr int octaveOf (int code) { return code / 18 - 2; }

/** MONO, DUO, POLY. */
inline constexpr std::array<int, 3> voiceModeCodes { 0, 63, 127 };
constexpr int voiceModeOf (int code) { return code <= 42 ? 0 : (code <= 85 ? 1 : 2); }
} // namespace TovinWendraSoundCodes
