/*
 * Translates between the positions of the sound pages' controls and the instrument's 0..127
 * controller values. Nothing here keeps state: the way out computes or looks up one code, the way
 * back accepts the whole run of values around it. The functions that return a single text take the
 * raw value and find its band themselves, while the name lists are indexed by the caller.
 */
#include "pages/device/TovinWendraSoundCodes.h"

#include "pages/device/TovinSynthPageCodes.h"

namespace TovinWendraSoundCodes
{
using TovinSynthPageCodes::bandOf;

namespace
{
/** CC 30 per DETUNE index; index 24, no detune, is 63. */
constexpr std::array<int, 49> detuneCodes { 0,   2,   4,   7,   10,  13,  15,  18,  20,  23, 26, 29, 31,
                                            34,  36,  39,  42,  45,  47,  50,  52,  55,  58, 61, 63, 67,
                                            69,  72,  75,  78,  80,  83,  85,  88,  91,  94, 96, 99, 101,
                                            104, 107, 110, 112, 115, 117, 120, 123, 125, 127 };

juce::String entryOrEmpty (const juce::StringArray& texts, int index)
{
    // An index outside the list gives an empty text, so callers can pass a computed one unclamped.
    return juce::isPositiveAndBelow (index, texts.size()) ? texts[index] : juce::String();
}
} // namespace

int detuneCode (int index) { return detuneCodes[(size_t) juce::jlimit (0, 48, index)]; }

int detuneIndexOf (int code)
{
    // The codes rise, so the last match is the nearest one at or below: 65 gives index 24 (63), 67
    // gives 25. A code below 0 stays at index 0.
    int index = 0;
    for (int i = 0; i < (int) detuneCodes.size(); ++i)
        if (detuneCodes[(size_t) i] <= code)
            index = i;
    return index;
}

// The cast cuts the fraction: -100 gives 0, 0 gives 63 (from 63.5), 100 gives 127.
int fineCode (int fine) { return (int) ((float) (fine + 100) * 127.0f / 200.0f); }

// Rounds to whole numbers, not to FINE's step of 2: 64 gives 0.79 and so 1.
int fineFromCode (int code) { return TovinSynthPageCodes::roundHalfEven ((float) code * 200.0f / 127.0f - 100.0f); }

int bankCode (int bank) { return bank == modBank ? 127 : juce::jmin (127, bank * 16); }

// 127 also lies in the eighth bank's run (112..127), so `lastBank` decides: 8 if the wave has the
// ninth bank, otherwise 127 >> 4 = 7.
int bankOf (int code, int lastBank) { return lastBank == modBank && code == 127 ? modBank : code >> 4; }

int oscillatorModeCode (int mode) { return juce::jmin (127, mode * 8); }

// Drops the low three bits, so 120..127 all read as the sixteenth mode, index 15.
int oscillatorModeOf (int code) { return code >> 3; }

juce::String waveName (int value, bool secondOscillator)
{
    static constexpr std::array<int, 5> lastValues { 21, 42, 63, 85, 127 };
    static const char* const names[] = { "SINE", "TRI", "SAW", "SQUARE", "PW" };
    const auto band = bandOf (value, lastValues);
    return secondOscillator && band == 4 ? "NOISE" : names[band];
}

const juce::StringArray& waveBankNames()
{
    // The position is the bank index, so the ninth entry must stay at `modBank`.
    static const juce::StringArray names { "1 - VA",        "2 - Q7Z BANK1", "3 - MATH",
                                           "4 - POLYGON",   "5 - VELTO 1",   "6 - FORMANT",
                                           "7 - Q7Z BANK2", "8 - VELTO 2",   "MOD-SINE/NOISE" };
    return names;
}

const juce::StringArray& oscillatorModeNames()
{
    static const juce::StringArray names { "1 - PHASE MOD",      "2 - WINDOW SYNC",     "3 - RING MODULATION",
                                           "4 - TRI WAVEFOLD",   "5 - DE-REZ",          "6 - RISE OVER RUN",
                                           "7 - GLITCH SINE WS", "8 - WINDOW AMP SYNC", "9 - FREQ MODULATION",
                                           "10 - HARD SYNC",     "11 - MIN MODULATION", "12 - SIN WAVEFOLD",
                                           "13 - BITCRUSH",      "14 - SCRUNCH PHASE",  "15 - LO-FI PHASE",
                                           "16 - VOCAL SYNC" };
    return names;
}

// Equals value * 9 / 128, cut to a whole number: 14 gives 0, 15 gives 1, 127 gives 8.
int delayDivisionOf (int value) { return (int) ((float) value * 0.0078125f * 9.0f); }

juce::String delayDivisionText (int value)
{
    static const juce::StringArray texts { "1/16", "1/12", "1/8", "1/8D", "1/4", "1/2", "3/4", "4/4", "6/4" };
    return entryOrEmpty (texts, delayDivisionOf (value));
}

const juce::StringArray& lfoSyncedRateTexts()
{
    static const juce::StringArray texts { "4BAR", "2BAR", "2T",   "1BAR", "1T",    "1/2",  "1/2T",  "1/4",
                                           "1/4T", "1/8",  "1/8T", "1/16", "1/16T", "1/32", "1/32T", "1/64" };
    return texts;
}

const juce::StringArray& lfoFrequencyRatioTexts()
{
    static const juce::StringArray texts { "f/128", "f/64", "f/32", "f/16", "f/8",  "3f/16", "f/4", "3f/8",
                                           "f/2",   "3f/4", "Root", "5f/4", "4f/3", "f*1.5", "f*2", "f*2.5" };
    return texts;
}

juce::String lfoRateText (int value, bool secondLfo, bool synced)
{
    // Tested before the sync, which therefore has no effect up here: 104 gives (104 - 64) / 4 =
    // 10, "Root".
    if (secondLfo && value >= 64)
        return entryOrEmpty (lfoFrequencyRatioTexts(), (value - 64) / 4);
    if (!synced)
        return juce::String (value);
    // Value 56 is "1/4" on LFO 1 (56 / 8 = 7) but "1/32T" on LFO 2 (56 / 4 = 14).
    return entryOrEmpty (lfoSyncedRateTexts(), value / (secondLfo ? 4 : 8));
}

// The Wendra's 0, 43, 86 and the buttons' 0, 64, 127 both land in bands 0, 1, 2.
int triggerModeOf (int code) { return code <= 41 ? 0 : (code <= 83 ? 1 : 2); }

// The bands from "MINOR" to "OCT+-" end one value later here than on the Wendra: 78 is "MINOR"
// here, "MAJ 6TH" there.
const SpreadBands tovinSynth2SpreadBands { 70, 78, 85, 92, 99, 106, 113, 120, 127 };
const SpreadBands wendraSpreadBands { 70, 77, 84, 91, 98, 105, 112, 119, 127 };

juce::String spreadText (int value, const SpreadBands& bands)
{
    static const char* const chords[] = { "MAJOR",   "MINOR",  "MAJ 6TH", "SUS 4TH", "5TH",
                                          "5TH OCT", "OCT-+5", "OCT+-",   "OCT--" };
    // The first band has no lower limit of its own; the test for 64 keeps the plain numbers out of
    // "MAJOR".
    return value < 64 ? juce::String (value) : juce::String (chords[bandOf (value, bands)]);
}
} // namespace TovinWendraSoundCodes
