#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

/** The patch dump a preset page sends to put a local patch into the instrument's current slot:
    F0, maker, model, 02, bank, slot, the data bytes (seven bits each), F7. */
juce::MidiMessage makeCurrentPatchDump (int modelId, int bank, int slot, const juce::Array<juce::uint8>& patch);
