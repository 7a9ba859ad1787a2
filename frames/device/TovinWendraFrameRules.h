#pragma once

#include <juce_core/juce_core.h>

/** The value rules of the Wendra and Tovin synthesizer 2.0 frames' own text sliders, and when each
    frame must wait for a firmware update. */
namespace TovinWendraFrameRules
{
/** A text slider: its texts and the controller value of each index and back. */
struct TextSlider
{
    juce::StringArray texts;
    int controller;
    int (*valueOf) (int index);
    int (*indexOf) (int value);
};

// The Wendra's sequencer sliders.
const TextSlider& clockDivision();
const TextSlider& direction();
const TextSlider& octave();

// The Tovin synthesizer 2.0's keyboard sliders.
const TextSlider& rootNote();
const TextSlider& scale();

/** "1 - CUSTOM" and the rest: the scale slider's texts until the instrument names its scales. */
juce::String scaleText (int index, const juce::String& name);

/** The seven scale names of a scale assignment (byte 6 = 1, scale numbers in bytes 7 to 13),
    from the instrument's 29 scales, empty for a number with no name. Empty when the message is not a
    scale assignment or too short to hold all seven. */
juce::StringArray assignedScaleNames (const juce::uint8* data, int size);

/** The notice a frame shows while it is disabled for its firmware; empty while it need not be. */
juce::String wendraFirmwareNotice (const juce::String& current, const juce::String& latest);
juce::String tovinSynth2FirmwareNotice (const juce::String& current, const juce::String& latest);
} // namespace TovinWendraFrameRules
