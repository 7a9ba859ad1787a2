#pragma once

#include <juce_core/juce_core.h>

#include <optional>

/** The value maps of the Zelka and Dravik live and voice pages, as data and small computations, so
    the pages hold no numbers of their own. Headless. */
namespace LivePageTables
{
/** What the four live pages differ in. */
struct LiveModel
{
    int modelId;
    /** The firmware from which the direction list has 15 names per octave range; null: the page
        keeps the 8-name list and follows no firmware (the 5S models). */
    const char* longDirectionsFrom;
    /** The smallest CC 58 value that shows the arpeggiator on. */
    int arpOnFrom;
    /** The smallest CC 64 and CC 96 value that shows "Sustain" and "Chord Latch" on. */
    int switchOnFrom;
    /** Whether the panels are outlined in the title colour (else the panel colour). */
    bool titleOutline;
};

/** The row of model id 24-27; the Zelka 8's for any other id. */
const LiveModel& liveModelOf (int modelId);

juce::StringArray octaveTexts();
juce::StringArray divisionTexts();
juce::StringArray chordInvertTexts();
/** Value range * n + k shows name k, a space and the range number (1-4), for four ranges. */
juce::StringArray directionTexts (const juce::StringArray& names);
/** `value - offset` in signed decimal, for `count` values from 0. */
juce::StringArray offsetTexts (int count, int offset);
/** The decimal value followed by "%", for 0 to 100. */
juce::StringArray percentTexts();

inline constexpr int octaveCount = 8, divisionCount = 16, chordInvertCount = 37;
inline constexpr int directionRanges = 4;

int octaveToController (int octave);
int octaveFromController (int value);
int gateToController (int gate);
double gateFromController (int value);
int transposeToController (int transpose);
int transposeFromController (int value);

/** What a move of the direction slider sends: CC 59 with the octave range when it changed, then
    CC 60 with the pattern. */
struct DirectionSend
{
    std::optional<int> octaveRange;
    int pattern;
};
DirectionSend directionSend (int value, int patternCount, int lastOctaveRange);

/** The direction slider's value after a received CC 59 `range`, or none when it is ignored (out of
    range, or the range the page already has). */
std::optional<int> directionAfterRange (int sliderValue, int range, int lastOctaveRange, int patternCount);
/** The direction slider's value after a received CC 60. */
int directionAfterPattern (int value, int octaveRange, int patternCount);

/** A voice-mode list: the texts, the CC 9 value each sends and the item a received CC 9 selects. */
struct VoiceModes
{
    juce::StringArray names;
    double sendStep;       // value sent = trunc (index * sendStep + 1)
    double receiveDivisor; // index read = trunc (value / receiveDivisor), held to the list
    int receiveCap;        // the largest index the division may give before the list holds it

    int valueOf (int index) const;
    int indexOf (int value) const;
};

/** Zelka 8 and Dravik 8: "Mono" ... "Stack-4" in steps of 127 / 7. */
const VoiceModes& eightVoiceModes();
/** Dravik 5S: five modes read in bands of 25. */
const VoiceModes& dravik5SVoiceModes();
/** Zelka 5S: five modes read by 127 / 6. */
const VoiceModes& zelka5SVoiceModes();

/** The controller value of a glide of -63 to 64. */
int glideToController (int glide);

/** The on-screen keyboard's geometry: 75 white keys cover notes 0 to 127. */
namespace Keyboard
{
inline constexpr int whiteKeys = 75;
inline constexpr int firstWhiteKeyShown = 28; // note 48

/** The key width that shows `octaves` (1-3) across `areaWidth`; 0 octaves keeps `current`. Never
    below 1, since the next layout divides by it. */
int keyWidthFor (int areaWidth, int octaves, int current);
int keyboardWidth (int keyWidth);
/** The view's x that puts white key `firstKey` (with its fraction) at the left edge. */
int viewXFor (int keyWidth, double firstKey);
} // namespace Keyboard
} // namespace LivePageTables
