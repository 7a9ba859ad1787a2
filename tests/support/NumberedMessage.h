#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

/** A controller message whose value is `n`, so that the order in which messages arrive shows. */
inline juce::MidiMessage numbered (int n) { return juce::MidiMessage::controllerEvent (1, 20, n); }
