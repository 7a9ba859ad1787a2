/*
 * Checks what the display functions answer for a parameter value, with rows placed on both sides
 * of the values where the answer changes. A test builds an F from a Discovery tree holding a
 * version, then runs a table of function, value and expected result against it. Text goes through
 * QVT_Display::textFor, while call invokes a function directly so that the type of the raw
 * juce::var can be checked too. The oscillator bank test keeps its Discovery tree and rewrites the
 * version under a living F, so there the order of the rows and writes matters. The last test
 * stores a function in a tree node, reads it back and calls it from there.
 */
#include "core/display/QVT_Display_Functions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
using F = QVT_Display_Functions;

// The function is a pointer to member, so a row names a function without being tied to one F;
// expectTexts chooses the F it is read from.
struct Case
{
    F::Member function;
    double value;
    const char* text;
};

// A ValueTree is a handle to a shared node, so returning the result of setProperty hands out the
// same node that was just filled. Pass "-" where the version plays no part in the test.
juce::ValueTree makeDiscovery (const juce::String& version)
{
    return juce::ValueTree ("Discovery").setProperty ("Version", version, nullptr);
}

// Gives back the raw var, unlike textFor, so a caller can ask whether the answer is an int, a
// string or void. Whole numbers passed in become doubles here, and the function sees a double
// argument in either case.
juce::var call (const juce::var::NativeFunction& function, double value)
{
    // NativeFunctionArgs keeps only a pointer to its arguments, so the var has to be a named local
    // that lives until the call returns.
    const juce::var argument (value);
    return function (juce::var::NativeFunctionArgs ({}, &argument, 1));
}

/** Runs a table of (function, value, text) rows against one set of display functions. */
void expectTexts (F& functions, std::initializer_list<Case> cases)
{
    for (const auto& c : cases)
    {
        // The rows hold no name, so it is looked up by comparing member pointers, and it serves
        // only the failure message. A function used in a table must be listed in F::members(),
        // because the name is read straight from the entry found.
        const auto name = std::find_if (F::members().begin(), F::members().end(),
                                        [&] (const auto& m) { return m.member == c.function; })
                              ->name;
        EXPECT_EQ (QVT_Display::textFor (functions.*c.function, c.value), c.text) << name << " (" << c.value << ")";
    }
}
} // namespace

TEST (DisplayFunctions, TextsAtEveryThreshold)
{
    F functions (makeDiscovery ("-"));

    // The percent rows fit (value + 1) * 100 / 128 with ties going to the even number: 15 gives
    // 12.5 and expects 12, while 47 gives 37.5 and expects 38. In displayOctaveBy18 the top step
    // is capped: 127 / 18 is 7, which less 2 would be 5, yet the text stays 4. displayOnIfNonZero
    // drops the fraction first, so 0.9 is Off, whereas displayBipolar63 keeps it and 63.5 reads
    // 0.5. displaySpreadChord and displayLfoRate show the plain number up to 63 and names from 64.
    expectTexts (functions, {
                                { &F::displayBipolar63, 0, "-63" },
                                { &F::displayBipolar63, 63, "0" },
                                { &F::displayBipolar63, 127, "64" },
                                { &F::displayBipolar63, 63.5, "0.5" },
                                { &F::displayOnOff, 63, "Off" },
                                { &F::displayOnOff, 64, "On" },
                                { &F::displayOnOff, -1, "Off" },
                                { &F::displayOffOn, 63, "On" },
                                { &F::displayOffOn, 64, "Off" },
                                { &F::displayOnIfNonZero, 0, "Off" },
                                { &F::displayOnIfNonZero, 1, "On" },
                                { &F::displayOnIfNonZero, 0.9, "Off" },
                                { &F::displayPercent, 0, "1 %" },
                                { &F::displayPercent, 15, "12 %" },
                                { &F::displayPercent, 47, "38 %" },
                                { &F::displayPercent, 63, "50 %" },
                                { &F::displayPercent, 127, "100 %" },
                                { &F::displaySemitones, 0, "-24" },
                                { &F::displaySemitones, 3, "-24" },
                                { &F::displaySemitones, 4, "-23" },
                                { &F::displaySemitones, 62, "0" },
                                { &F::displaySemitones, 65, "0" },
                                { &F::displaySemitones, 64, "0" },
                                { &F::displaySemitones, 127, "24" },
                                { &F::displayOctaveBy18, 0, "-2" },
                                { &F::displayOctaveBy18, 17, "-2" },
                                { &F::displayOctaveBy18, 18, "-1" },
                                { &F::displayOctaveBy18, 108, "4" },
                                { &F::displayOctaveBy18, 127, "4" },
                                { &F::displayOctaveBy16, 0, "-3" },
                                { &F::displayOctaveBy16, 16, "-2" },
                                { &F::displayOctaveBy16, 111, "3" },
                                { &F::displayOctaveBy16, 112, "4" },
                                { &F::displayOctaveBy16, 127, "4" },
                                { &F::displayLfoModeShort, 41, "RTRG" },
                                { &F::displayLfoModeShort, 42, "FREE" },
                                { &F::displayLfoModeShort, 83, "FREE" },
                                { &F::displayLfoModeShort, 84, "SNGL" },
                                { &F::displayLfoMode, 30, "Retrig" },
                                { &F::displayLfoMode, 42, "Free" },
                                { &F::displayLfoMode, 84, "Single" },
                                { &F::displaySpreadChord, 63, "63" },
                                { &F::displaySpreadChord, 64, "MAJOR" },
                                { &F::displaySpreadChord, 71, "MINOR" },
                                { &F::displaySpreadChord, 119, "OCT+-" },
                                { &F::displaySpreadChord, 120, "OCT--" },
                                { &F::displaySpreadChord, 127, "OCT--" },
                                { &F::displayArpOctaveByQuarter, 31, "1 OCT" },
                                { &F::displayArpOctaveByQuarter, 32, "2 OCT" },
                                { &F::displayArpOctaveByQuarter, 96, "4 OCT" },
                                { &F::displayLfoRate, 63, "63" },
                                { &F::displayLfoRate, 64, "f/128" },
                                { &F::displayLfoRate, 67, "f/128" },
                                { &F::displayLfoRate, 68, "f/64" },
                                { &F::displayLfoRate, 90, "f/4" },
                                { &F::displayLfoRate, 104, "Root" },
                                { &F::displayLfoRate, 127, "f*2.5" },
                                { &F::displayLfoShape, 17, "Sine" },
                                { &F::displayLfoShape, 18, "Triangle" },
                                { &F::displayLfoShape, 107, "S&H" },
                                { &F::displayLfoShape, 108, "Slewed S&H" },
                                { &F::displayDelayType, 2, "Ping-Pong" },
                                { &F::displayDelayType, 3, "Stereo" },
                                { &F::displayVoiceMode, 15, "Mono" },
                                { &F::displayVoiceMode, 16, "Poly" },
                                { &F::displayVoiceMode, 80, "Stack-2" },
                                { &F::displayVoiceMode, 96, "Stack-4" },
                                { &F::displayVoiceMode5S, 24, "Mono" },
                                { &F::displayVoiceMode5S, 25, "Poly" },
                                { &F::displayVoiceMode5S, 75, "Unison-2" },
                                { &F::displayVoiceMode5S, 100, "Unison-4" },
                            });
}

// The rows fit value / 2 - 24 with halves going up and the result held within -24 to 36. So 1
// gives -23.5 and reads -23, and 49 gives 0.5 and reads 1, where rounding ties to even would give
// -24 and 0. At the ends, 127 gives 39.5 and is cut to 36, and -5 gives -26.5 and is raised to
// -24.
TEST (DisplayFunctions, TransposeRoundsExactHalvesUp)
{
    F functions (makeDiscovery ("-"));

    expectTexts (functions, {
                                { &F::displayTranspose, 0, "-24" },
                                { &F::displayTranspose, 1, "-23" },
                                { &F::displayTranspose, 2, "-23" },
                                { &F::displayTranspose, 47, "0" },
                                { &F::displayTranspose, 48, "0" },
                                { &F::displayTranspose, 49, "1" },
                                { &F::displayTranspose, 50, "1" },
                                { &F::displayTranspose, 118, "35" },
                                { &F::displayTranspose, 119, "36" },
                                { &F::displayTranspose, 127, "36" },
                                { &F::displayTranspose, -5, "-24" },
                            });
}

// These functions must answer with an int var and not a ready text, so the rows go through call
// and compare numbers.
TEST (DisplayFunctions, IntegerResultsAreRoundedSnappedAndLimited)
{
    F functions (makeDiscovery ("-"));

    struct IntCase
    {
        F::Member function;
        int value;
        int result;
    };

    // The Step2 rows fit (value - 63) * 100 / 63 snapped to the nearest even number: 64 gives
    // about 1.59 and becomes 2, and 127 gives about 101.6 and is limited to 100.
    // displayMinus49To50 fits value - 63 held within its range, so 14 and everything below it stay
    // at -49 and 113 is the first value to reach 50.
    const IntCase cases[] = {
        { &F::displayPlusMinus100Step2, 0, -100 },
        { &F::displayPlusMinus100Step2, 63, 0 },
        { &F::displayPlusMinus100Step2, 64, 2 },
        { &F::displayPlusMinus100Step2, 127, 100 },
        { &F::displayPlusMinus100, 0, -100 },
        { &F::displayPlusMinus100, 63, 0 },
        { &F::displayPlusMinus100, 126, 100 },
        { &F::displayPlusMinus100, 127, 100 },
        { &F::displayMinus49To50, 0, -49 },
        { &F::displayMinus49To50, 14, -49 },
        { &F::displayMinus49To50, 15, -48 },
        { &F::displayMinus49To50, 63, 0 },
        { &F::displayMinus49To50, 113, 50 },
        { &F::displayMinus49To50, 127, 50 },
        { &F::displayPatchGain, 0, 0 },
        { &F::displayPatchGain, 64, 100 },
        { &F::displayPatchGain, 127, 200 },
        { &F::displayPatchGain, -3, 0 },
    };

    for (const auto& c : cases)
    {
        const auto result = call (functions.*c.function, c.value);
        // The cast below would also accept a double or a numeric string, so the type needs a check
        // of its own.
        EXPECT_TRUE (result.isInt());
        EXPECT_EQ ((int) result, c.result) << c.value;
    }
}

// The number is the octave at or below the pitch and the interval counts upwards from it, also on
// the negative side. So "-4 MIN3" lies just above "-4 OCT", and "-1 MAJ6" at 62 is the last step
// before zero. Unison drops the interval and reads "0", but the steps above it keep the zero, as
// in "0 MIN3".
TEST (DisplayFunctions, DetuneIntervalNamesOctaveAndInterval)
{
    F functions (makeDiscovery ("-"));

    expectTexts (functions, {
                                { &F::displayDetuneInterval, 0, "-4 OCT" },
                                { &F::displayDetuneInterval, 1, "-4 OCT" },
                                { &F::displayDetuneInterval, 2, "-4 MIN3" },
                                { &F::displayDetuneInterval, 62, "-1 MAJ6" },
                                { &F::displayDetuneInterval, 63, "0" },
                                { &F::displayDetuneInterval, 66, "0" },
                                { &F::displayDetuneInterval, 67, "0 MIN3" },
                                { &F::displayDetuneInterval, 80, "1 OCT" },
                                { &F::displayDetuneInterval, 127, "4 OCT" },
                            });
}

TEST (DisplayFunctions, ListsByIndexClampPastTheEndAndBlankBelowZero)
{
    F functions (makeDiscovery ("-"));

    expectTexts (functions, {
                                { &F::displayArpOctave, 0, "1 Oct" },
                                { &F::displayArpOctave, 3, "4 Oct" },
                                { &F::displayArpOctave, 127, "4 Oct" },
                                { &F::displayArpOctave, -1, "" },
                                { &F::displayArpDivision, 0, "1/32" },
                                { &F::displayArpDivision, 8, "1/4" },
                                { &F::displayArpDivision, 15, "1/1" },
                                { &F::displayArpDivision, 127, "1/1" },
                                { &F::displayArpDirection, 3, "Shuffle" },
                                { &F::displayArpDirection, 127, "N-Pend" },
                                { &F::displayEnvelopeCurve, 3, "Lin" },
                                { &F::displayEnvelopeCurve, 7.9, "LinL" },
                                { &F::displayDelayMode, 0, "Colour" },
                                { &F::displayDelayMode, 2, "Long" },
                                { &F::displayDelayMode, 127, "Long" },
                                { &F::displayDelayMode, -1, "" },
                                { &F::displayChordInvert, 0, "Off" },
                                { &F::displayChordInvert, 17, "Even 1 : 1" },
                                { &F::displayChordInvert, 36, "Shuffle 4" },
                                { &F::displayChordInvert, 127, "Shuffle 4" },
                                { &F::displayTPPatchMode, 5, "Classic XY" },
                                { &F::displayTPPatchMode, 6, "Classic XY" },
                                { &F::displayOscAlgorithm, 0, "VA Sweep" },
                                { &F::displayOscAlgorithm, 39, "Filt Noise" },
                                { &F::displayOscAlgorithm, 127, "Filt Noise" },
                                { &F::displayOscAlgorithm, -1, "" },
                                { &F::displayDravikFilterType, 3, "Balanced Phase" },
                                { &F::displayZelkaFilterType, 1, "Standard Notch" },
                                { &F::displayWaveMod, 0, "Off" },
                                { &F::displayWaveMod, 127, "Sign Sub" },
                                { &F::displayArpDivision, -0.5, "1/32" }, // truncated toward zero, so still index 0
                            });
}

TEST (DisplayFunctions, OscillatorBanksFollowTheFirmwareReportedLater)
{
    // The handle is kept so that the version can be changed after the set is built; functions and
    // this variable refer to the same node.
    auto discovery = makeDiscovery ("2.5");
    F functions (discovery);

    struct BankCase
    {
        const char* version;
        F::Member function;
        int value;
        const char* text;
    };

    // Versions have to be compared part by part: 2.10 counts as newer than 2.5, though as a
    // decimal number or as plain text it would come before it. A version of "-" gets the older
    // banks. For the second oscillator, 122 still depends on the version, while 123 reads PWM
    // under both 2.5 and 2.6.
    const BankCase cases[] = {
        { "2.5", &F::displayOsc1Bank, 30, "Chaos" },         { "2.6", &F::displayOsc1Bank, 30, "FM Organ" },
        { "2.10", &F::displayOsc1Bank, 30, "FM Organ" },     { "-", &F::displayOsc1Bank, 30, "Chaos" },
        { "2.6", &F::displayOsc1Bank, 127, "Retro 2" },      { "2.6", &F::displayOsc1Bank, -1, "" },
        { "2.5", &F::displayOsc2Bank, 123, "PWM" },          { "2.6", &F::displayOsc2Bank, 123, "PWM" },
        { "2.5", &F::displayOsc2Bank, 126, "Square Noise" }, { "2.5", &F::displayOsc2Bank, 127, "Square Noise" },
        { "2.5", &F::displayOsc2Bank, 122, "Chaos" },        { "2.6", &F::displayOsc2Bank, 122, "Retro 2" },
        { "2.5", &F::displayOsc2Bank, 5, "Retro" },
    };

    for (const auto& c : cases)
    {
        // Setting a property to the value it already has sends no notice. The first row therefore
        // tests the version that was present when the set was built, and later rows test the
        // switch from one version to another, both upwards and back down.
        discovery.setProperty ("Version", c.version, nullptr);
        EXPECT_EQ (QVT_Display::textFor (functions.*c.function, c.value), c.text) << c.version << " " << c.value;
    }

    // A copy left in a node outlives the set of functions and answers from the last known version.
    auto osc1Bank = functions.displayOsc1Bank;
    discovery.setProperty ("Version", "2.6", nullptr);
    {
        // This set is built while the version is 2.6 and ends with the inner block, so the copied
        // function must carry what it needs by itself.
        F doomed (discovery);
        osc1Bank = doomed.displayOsc1Bank;
    }
    // The version changes only after the set is gone. A living set would now answer "Chaos" for
    // 30, so "FM Organ" shows that the copy has stayed at 2.6.
    discovery.setProperty ("Version", "2.5", nullptr);
    EXPECT_EQ (QVT_Display::textFor (osc1Bank, 30), "FM Organ");

    // A set made once the version is known starts from it.
    F later (makeDiscovery ("2.10"));
    EXPECT_EQ (QVT_Display::textFor (later.displayOsc1Bank, 30), "FM Organ");
}

// This function is called directly, with no F and no version behind it. Unlike the lists that
// repeat their last entry, it is blank past the end.
TEST (DisplayFunctions, TovinSynth2Osc2BankHasItsOwnBanks)
{
    // Banks are 16 values wide, except that 127 is split off from the one starting at 112. The
    // outer rows are whole banks outside the list: 144 / 16 is 9 and -16 / 16 is -1. A value such
    // as -1 would not show this, since truncating division turns it into bank 0.
    const std::pair<int, const char*> cases[] = {
        { 0, "VA" },        { 15, "VA" },       { 16, "Q7Z BANK 1" },      { 111, "Q7Z BANK 2" },
        { 112, "VELTO 2" }, { 126, "VELTO 2" }, { 127, "MOD SINE/NOISE" }, { 144, "" },
        { -16, "" },
    };

    for (const auto& [value, text] : cases)
        EXPECT_EQ (QVT_Display::textFor (QVT_Display::displayTS2Osc2Bank, value), text) << value;
}

TEST (DisplayFunctions, EveryFunctionAnswersAnyNumberWithoutFailing)
{
    F functions (makeDiscovery ("2.6"));
    // 1.0e9 still fits an int, but 1.0e30, its negative, NaN and infinity do not, and converting
    // those to int is undefined in C++. The functions must deal with them before any such
    // conversion.
    const double odd[] = { -1.0e30,
                           -129,
                           -1,
                           -0.5,
                           0.25,
                           127.5,
                           128,
                           1.0e9,
                           1.0e30,
                           std::numeric_limits<double>::quiet_NaN(),
                           std::numeric_limits<double>::infinity() };

    // The loop can only try what members() lists, so the count makes a dropped entry fail here.
    // Adding a display function means raising this number as well.
    ASSERT_EQ (F::members().size(), 36u);

    for (const auto& [name, member] : F::members())
    {
        SCOPED_TRACE (name);
        // Within the MIDI range an answer must be a string or an int. The odd values below are
        // held to less: the answer may be a double or an empty string, but not void, which is what
        // a var holds when nothing was assigned.
        for (int v = 0; v < 128; ++v)
            EXPECT_TRUE (call (functions.*member, v).isString() || call (functions.*member, v).isInt());
        for (auto v : odd)
            EXPECT_FALSE (call (functions.*member, v).isVoid());

        // No argument at all reads as 0.
        EXPECT_FALSE ((functions.*member) (juce::var::NativeFunctionArgs ({}, nullptr, 0)).isVoid());
    }
}

// Attaching the same function twice must give two notices, although a ValueTree normally stays
// silent when a property is set to an equal value. Listeners can therefore rely on a notice for
// every attachment.
TEST (DisplayFunctions, AttachingStoresACopyAndNotifiesEveryTime)
{
    struct CountingListener : juce::ValueTree::Listener
    {
        int notices = 0;
        void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& p) override
        {
            // Counts writes to this one property, so other properties set on the node would not
            // disturb the total.
            notices += p == juce::Identifier ("NamedValueFunction") ? 1 : 0;
        }
    } listener;

    F functions (makeDiscovery ("-"));
    juce::ValueTree node ("LFO1Mode");
    // The listener is declared before the node and so outlives it, which is why it is not removed
    // at the end.
    node.addListener (&listener);

    QVT_Display::attachDisplayFunction (node, functions.displayLfoMode);
    QVT_Display::attachDisplayFunction (node, functions.displayLfoMode);
    EXPECT_EQ (listener.notices, 2);

    // The node keeps its own copy: a later change of the member is not seen.
    functions.displayLfoMode = functions.displayOnOff;
    const auto stored = node["NamedValueFunction"].getNativeFunction();
    // 30 tells the two functions apart: displayLfoMode says "Retrig", while displayOnOff, now in
    // the member, would say "Off".
    EXPECT_EQ (QVT_Display::textFor (stored, 30), "Retrig");
    // JUCE turns any function var into this fixed word, so the text of the property cannot tell
    // which function is attached.
    EXPECT_EQ (node["NamedValueFunction"].toString(), "Method");

    EXPECT_EQ (QVT_Display::textFor ({}, 30), "30"); // no function: the plain number
}
