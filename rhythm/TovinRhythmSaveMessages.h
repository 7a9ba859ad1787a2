#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

/** The save messages of the pattern and kit pages. */
namespace TovinRhythmSaveMessages
{
/** The save request of a pattern (0x11) or kit (0x12) slot. */
juce::MidiMessage saveRequest (int type, int slot);

/** The LED animation that confirms a save. */
juce::MidiMessage saveAnimation();
} // namespace TovinRhythmSaveMessages
