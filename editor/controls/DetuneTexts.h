#pragma once

#include <juce_core/juce_core.h>

/** The texts of the detune sliders, indexed by the slider value truncated to an integer: the
    value row and the row under it. A value outside a table shows empty texts. */
struct DetuneTexts
{
    juce::StringArray values, seconds;

    juce::String valueOf (double value) const { return entryOf (values, value); }
    juce::String secondOf (double value) const { return entryOf (seconds, value); }

    /** Zelka and Dravik: -24 to +24 for 0 to 48, nothing under it. */
    static const DetuneTexts& zelka();
    /** Wendra and Tovin synthesizer 2.0: the octave over the interval, 0 to 53 (48 in range). */
    static const DetuneTexts& wendra();
    /** First Tovin synthesizer: 0 to 127 in groups of four values. */
    static const DetuneTexts& tovin();

private:
    static juce::String entryOf (const juce::StringArray& texts, double value)
    {
        const auto index = (int) value; // truncated toward zero
        return juce::isPositiveAndBelow (index, texts.size()) ? texts[index] : juce::String();
    }
};
