/*
 * Holds the texts and the arithmetic that turn what the live and voice pages show into controller
 * values and back. The functions keep no state between calls: where a result depends on an earlier
 * message, such as the last octave range, the caller passes it in. The model and mode tables are
 * function-level statics, so references to them stay valid until the program ends.
 */
#include "pages/live/device/LivePageTables.h"

#include <cmath>

namespace LivePageTables
{
namespace
{
int truncated (double value) { return (int) value; }
int roundedHalfUp (double value) { return (int) std::floor (value + 0.5); }
} // namespace

const LiveModel& liveModelOf (int modelId)
{
    static const LiveModel rows[] = {
        { 24, "3.0", 1, 64, false },
        { 25, "2.0", 127, 64, true },
        { 26, nullptr, 127, 64, true },
        { 27, nullptr, 127, 127, true },
    };
    for (const auto& row : rows)
        if (row.modelId == modelId)
            return row;
    // An unknown id gets the first row, so that row has to stay the Zelka 8's.
    return rows[0];
}

juce::StringArray octaveTexts() { return offsetTexts (octaveCount, 3); }

juce::StringArray divisionTexts()
{
    return { "1/32", "1/24", "1/16", "1/12", "3/32", "1/8", "1/6", "3/16",
             "1/4",  "5/16", "1/3",  "3/8",  "1/2",  "2/3", "3/4", "1/1" };
}

juce::StringArray chordInvertTexts()
{
    struct Group
    {
        const char* prefix;
        int count;
    };
    // The counts add up to 36, and "Off" makes 37, which has to match chordInvertCount.
    static constexpr Group groups[] = { { "Oct 1 : ", 8 }, { "Oct 2 : ", 8 }, { "Even 1 : ", 4 }, { "Even 2 : ", 4 },
                                        { "Odd 1 : ", 4 }, { "Odd 2 : ", 4 }, { "Shuffle ", 4 } };
    juce::StringArray texts { "Off" };
    for (const auto& group : groups)
        for (int i = 1; i <= group.count; ++i)
            texts.add (group.prefix + juce::String (i));
    return texts;
}

juce::StringArray directionTexts (const juce::StringArray& names)
{
    juce::StringArray texts;
    for (int range = 1; range <= directionRanges; ++range)
        for (const auto& name : names)
            texts.add (name + " " + juce::String (range));
    return texts;
}

juce::StringArray offsetTexts (int count, int offset)
{
    juce::StringArray texts;
    for (int value = 0; value < count; ++value)
        texts.add (juce::String (value - offset));
    return texts;
}

juce::StringArray percentTexts()
{
    juce::StringArray texts;
    for (int value = 0; value <= 100; ++value)
        texts.add (juce::String (value) + "%");
    return texts;
}

// Sending adds 8 to land inside each band: octave 0 sends 8, read back as 0.50, and octave 7 sends
// 113, read back as 7.12, both truncated to the right octave.
int octaveToController (int octave) { return (octave * 15 + 8) & 0x7F; }
int octaveFromController (int value) { return truncated (value / 127.0 * 8.0); }
int gateToController (int gate) { return truncated (gate / 100.0 * 127.0); }
double gateFromController (int value) { return value / 127.0 * 100.0; }
int transposeToController (int transpose) { return transpose * 2; }
int transposeFromController (int value) { return roundedHalfUp (value * 0.5); }

DirectionSend directionSend (int value, int patternCount, int lastOctaveRange)
{
    // Assumes a patternCount above 0. With 8 patterns, value 17 is range 2, pattern 1; the range
    // is left out if it was the last one sent.
    const auto range = value / patternCount;
    return { range != lastOctaveRange ? std::optional<int> (range) : std::nullopt, value % patternCount };
}

std::optional<int> directionAfterRange (int sliderValue, int range, int lastOctaveRange, int patternCount)
{
    if (range >= directionRanges || range == lastOctaveRange)
        return std::nullopt;
    // Moves by whole ranges and so keeps the pattern: 17 going from range 2 to 3 becomes 25.
    return sliderValue + (range - lastOctaveRange) * patternCount;
}

int directionAfterPattern (int value, int octaveRange, int patternCount)
{
    // An oversized pattern is held to the last one, so it cannot spill into the next range.
    return octaveRange * patternCount + juce::jmin (value, patternCount - 1);
}

int VoiceModes::valueOf (int index) const { return truncated (index * sendStep + 1.0); }

int VoiceModes::indexOf (int value) const
{
    // The cap alone is not enough on the Zelka 5S: 127 gives 6, and the list limit brings it down
    // to 4.
    return juce::jlimit (0, names.size() - 1, juce::jmin (truncated (value / receiveDivisor), receiveCap));
}

const VoiceModes& eightVoiceModes()
{
    static const VoiceModes modes {
        { "Mono", "Poly", "Unison-2", "Unison-4", "Unison-8", "Stack-2", "Stack-4" }, 127.0 / 7.0, 127.0 / 8.0, 6
    };
    return modes;
}

const VoiceModes& dravik5SVoiceModes()
{
    static const VoiceModes modes { { "Mono", "Poly", "Stack-2", "Unison-2", "Unison-4" }, 25.4, 25.0, 4 };
    return modes;
}

const VoiceModes& zelka5SVoiceModes()
{
    static const VoiceModes modes { { "Mono", "Poly", "Stack-2", "Unison-2", "Unison-4" }, 25.4, 127.0 / 6.0, 6 };
    return modes;
}

// Maps -63 to 0, 0 to 63 and 64 to 127.
int glideToController (int glide) { return truncated ((float) glide + 63.0f); }

namespace Keyboard
{
int keyWidthFor (int areaWidth, int octaves, int current)
{
    if (octaves <= 0)
        return current;
    // An octave has seven white keys, so two octaves across 700 pixels give a width of 50.
    return juce::jmax (1, areaWidth / (7 * octaves));
}

int keyboardWidth (int keyWidth) { return juce::jmax (0, juce::roundToInt (keyWidth * (double) whiteKeys)); }

int viewXFor (int keyWidth, double firstKey) { return juce::roundToInt (keyWidth * firstKey); }
} // namespace Keyboard
} // namespace LivePageTables
