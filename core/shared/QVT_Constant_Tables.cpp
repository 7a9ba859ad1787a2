/*
 * Supplies fixed name lists, a language table and a pair of character maps, each behind an
 * accessor that returns a reference to a function-local static. Such a static is initialised once,
 * even when threads race to the first call, and is ready for callers that run during static
 * initialisation. The tables share no state, so the accessors can be called in any order.
 */
#include "core/shared/QVT_Constant_Tables.h"

namespace QVT_Tables
{
const std::array<LanguageEntry, 4>& languageList()
{
    // Each bit is 1 shifted by the entry's position, so a mask of 5 (1 + 4) selects English and
    // German. Test the bit, not the position.
    static const std::array<LanguageEntry, 4> table { {
        { 1, "English", "en" },
        { 2, "French", "fr" },
        { 4, "German", "de" },
        { 8, "Spanish", "sp" },
    } };
    return table;
}

// 28 names, positions 0 to 27; a JUCE StringArray returns an empty string for an index outside
// that. "Major" (1) and "Ionian" (18) name the same scale, yet dropping either would renumber the
// names after it.
const juce::StringArray& scaleNames()
{
    static const juce::StringArray table { "Chromatic",
                                           "Major",
                                           "Natural Minor",
                                           "Diminished",
                                           "Major Augmented",
                                           "Blues Pentatonic",
                                           "Melodic Minor",
                                           "Major Pentatonic",
                                           "Minor Pentatonic",
                                           "Blues",
                                           "Rock 'n' Roll",
                                           "Hungarian Gypsy",
                                           "Raga Madhuri",
                                           "Chinese",
                                           "Hirajoshi",
                                           "Japanese",
                                           "Arabian",
                                           "Enigmatic",
                                           "Ionian",
                                           "Dorian",
                                           "Phrygian",
                                           "Lydian",
                                           "Mixolydian",
                                           "Aeolian",
                                           "Locrian",
                                           "Whole Tone",
                                           "4ths",
                                           "5ths" };
    return table;
}

const juce::StringArray& oscillatorWaveNames()
{
    // Eight names to a line, so bank 17 is on the third line, second place: "Reso 2". The last
    // bank is 39.
    static const juce::StringArray table {
        "VA",      "Q7Z 1",  "Q7Z 2",     "Q7Z 3",     "Q7Z 4",      "Retro",         "Math",       "Formant",
        "Terrain", "Peaks",  "Complex 1", "Complex 2", "Harmonic 1", "Harmonic 2",    "Jumble",     "Perc",
        "Reso",    "Reso 2", "Sweep",     "Fold",      "Fold 2",     "Fold 3",        "Min",        "Chaos",
        "Chew",    "Grit",   "Gnar",      "Wicked",    "Transient",  "Feedback",      "FM Organ",   "Metal",
        "Fat",     "Filter", "Vsync",     "Retro 2",   "PWM",        "Clocked Noise", "Sine Noise", "Square Noise"
    };
    return table;
}

const juce::StringArray& waveShapingModeNames()
{
    // Five names to a line, with "Off" at 0; mode 13 is on the third line, fourth place: "Tri
    // Fold".
    static const juce::StringArray table {
        "Off",          "Derez 1",          "Derez 2",          "Derez 3",       "Crush 1",
        "Crush 2",      "Resample 1",       "Resample 2",       "Resample 3",    "Simplify 1",
        "Simplify 2",   "Dual Rectified 1", "Dual Rectified 2", "Tri Fold",      "Sine Fold",
        "Shaper 1",     "Shaper 2",         "Shaper 3",         "Cubic PS",      "Scrunch PS",
        "Half Sine PS", "ROR PS",           "Rubber",           "Wind Amp Sync", "Reso Sync",
        "Half Rect",    "Half Rect Inv",    "Shaped RM",        "Symm Signs",    "Mirror",
        "Half Rev",     "Digital Wrap",     "Sign Sub"
    };
    return table;
}

// Not a prefix of the long list: the two agree only for positions 0 to 2. Position 3 is "Shuffle"
// here and "Pend2" there, so a number must be read with the list it belongs to.
const juce::StringArray& directionNamesShort()
{
    static const juce::StringArray table { "Fwd", "Back", "Pend", "Shuffle", "Random", "N-Fwd", "N-Back", "N-Pend" };
    return table;
}

const juce::StringArray& directionNamesLong()
{
    static const juce::StringArray table { "Fwd",     "Back",    "Pend",    "Pend2",    "RvPend",
                                           "RvPend2", "Shuffle", "Random",  "Chord",    "N-Fwd",
                                           "N-Back",  "N-Pend",  "N-Pend2", "N-RvPend", "N-RvPend2" };
    return table;
}

// Runs from longest to shortest with dotted (D) and triplet (T) lengths in between: 1/4D is 3/8 of
// a bar, 1/2T is 1/3 and 1/4 follows, at positions 7, 8 and 9.
const juce::StringArray& clockDivisionNames()
{
    // "2 bars" is lower case on the instruments' own displays.
    static const juce::StringArray table { "4 Bars", "2 bars", "2T",    "1 Bar", "1/2D",  "1T",  "1/2",
                                           "1/4D",   "1/2T",   "1/4",   "1/8D",  "1/4T",  "1/8", "1/16D",
                                           "1/8T",   "1/16",   "1/16T", "1/32",  "1/32T", "1/64" };
    return table;
}

const juce::String& fileNameIllegalCharacters()
{
    static const juce::String characters ("\\/:*?\"<>|");
    return characters;
}

// Nine characters against nine, so "a/b:c?" becomes "a-b;c!". Backslash and slash both turn into a
// hyphen, so the original name cannot be rebuilt, and two names may end up equal.
const juce::String& fileNameReplacementCharacters()
{
    static const juce::String characters ("--;+!'()I");
    return characters;
}

const juce::StringArray& nodePropertyNames()
{
    // JUCE compares these texts case-sensitively by default, so a search for "name" does not find
    // "Name".
    static const juce::StringArray table { "Name", "Value",      "MessageType", "MessageID", "Min",
                                           "Max",  "A-UseCount", "S-GestCount", "Version" };
    return table;
}
} // namespace QVT_Tables
