#pragma once

#include <juce_core/juce_core.h>

/** How the sequencer's control panel words its six settings, and what the Length setting means in
    steps. */
namespace SequenceSettingTexts
{
/** "No Steps" for 0, "1 Step", "n Steps" up to "64 Steps" (also above 64). */
juce::String steps (double value);
/** A fraction of a bar from "1/32" (0) to "1/1" (15 and beyond). */
juce::String stepLength (double value);
/** "Clock", "Gate", "Gate Thru", "Gate Transp", then "Sync Gate". */
juce::String playbackMode (double value);
/** "Replace" for 0, "Add" otherwise. */
juce::String overdubMode (double value);
/** "1 Bar", "2 Bar", "4 Bar" or "8 Bar" by quarters of 0-127. */
juce::String length (double value);
/** "Off", "1/32", "1/16" or "1/8" by quarters of 0-127. */
juce::String quantise (double value);

/** The number of steps a Length value stands for: 16, 32, 64 or 128 by quarters of 0-127. */
int stepsOfLength (int lengthValue);
} // namespace SequenceSettingTexts
