#pragma once

#include "pages/tovin_synth/TovinSynthEnvelopeSections.h"
#include "presets/tovin_synth/TovinSynthPresetSection.h"

/** The live page of the first Tovin synthesizer, over the whole frame while open. It hears every
    message the frame passes on and keeps its own copies of the two envelope pages, which send
    with the live source and follow the frame's copies through the frame's echoes. */
class TovinSynthLiveSection : public TovinSynthPage,
                              private TovinSynthPresetSection::Listener,
                              private juce::Button::Listener
{
public:
    TovinSynthLiveSection (TovinSynthSection& frame, TovinSynthPresetSection* presetPage, int deviceNumber);
    ~TovinSynthLiveSection() override;

    void setUiVal (const juce::MidiMessage& message, int source) override;

    TovinSynthFegSection& getFilterEnvelope() { return filterEnvelope; }
    TovinSynthAegSection& getAmpEnvelope() { return ampEnvelope; }
    int getPresetNumber() const { return presetNumber; }

    void resized() override;

private:
    void presetChanged (int number) override { presetNumber = number; }
    void buttonClicked (juce::Button*) override;

    TovinSynthPresetSection* presetPage;
    int presetNumber = 0;
    juce::Label titleLabel;
    juce::TextButton closeButton { "CLOSE" };
    TovinSynthFegSection filterEnvelope;
    TovinSynthAegSection ampEnvelope;
};
