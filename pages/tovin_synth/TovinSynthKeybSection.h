#pragma once

#include "pages/tovin_synth/TovinSynthPage.h"

/** The keyboard page of the first Tovin synthesizer. It lies beneath the sound pages and is never
    hidden; for now it shows nothing of its own. */
class TovinSynthKeybSection : public TovinSynthPage
{
public:
    TovinSynthKeybSection (TovinSynthSection& frame, int deviceNumber);

    void setUiVal (const juce::MidiMessage&, int) override {}
};
