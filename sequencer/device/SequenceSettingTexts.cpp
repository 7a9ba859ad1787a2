/*
 * Turns setting values into display text by three routes: a quarter of 0-127, an index into a
 * list, or a direct test. No state is kept, and values outside a list or range still get a text.
 */
#include "sequencer/device/SequenceSettingTexts.h"

namespace SequenceSettingTexts
{
namespace
{
/** The text of a value in 0-127 by which quarter of the range it falls in. */
juce::String byQuarter (double value, const char* const (&texts)[4])
{
    // Each limit belongs to the upper quarter: 31 gives the first text, 32 the second, and
    // anything from 96 up the last.
    return texts[value < 32 ? 0 : (value < 64 ? 1 : (value < 96 ? 2 : 3))];
}

/** The text of a whole value, the last text standing for every other value. */
template <size_t size>
juce::String byIndex (double value, const char* const (&texts)[size])
{
    const auto index = (int) value;
    // The cast drops the fraction, and a negative index also lands on the last text.
    return texts[juce::isPositiveAndBelow (index, (int) size) ? index : (int) size - 1];
}
} // namespace

juce::String steps (double value)
{
    if ((int) value == 0)
        return "No Steps";
    if (value == 1.0)
        return "1 Step";
    return juce::String (juce::jmin (64, (int) value)) + " Steps";
}

juce::String stepLength (double value)
{
    static const char* const texts[] { "1/32", "1/24", "1/16", "1/12", "3/32", "1/8", "1/6", "3/16",
                                       "1/4",  "5/16", "1/3",  "3/8",  "1/2",  "2/3", "3/4", "1/1" };
    return byIndex (value, texts);
}

juce::String playbackMode (double value)
{
    static const char* const texts[] { "Clock", "Gate", "Gate Thru", "Gate Transp", "Sync Gate" };
    return byIndex (value, texts);
}

juce::String overdubMode (double value) { return value == 0.0 ? "Replace" : "Add"; }

juce::String length (double value)
{
    static const char* const texts[] { "1 Bar", "2 Bar", "4 Bar", "8 Bar" };
    return byQuarter (value, texts);
}

juce::String quantise (double value)
{
    static const char* const texts[] { "Off", "1/32", "1/16", "1/8" };
    return byQuarter (value, texts);
}

int stepsOfLength (int lengthValue)
{
    // Same limits as the texts of length, at 16 steps a bar: 64 gives "4 Bar" and 64 steps. Change
    // both together.
    return lengthValue < 32 ? 16 : (lengthValue < 64 ? 32 : (lengthValue < 96 ? 64 : 128));
}
} // namespace SequenceSettingTexts
