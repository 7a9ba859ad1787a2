#pragma once

#include "editor/controls/TovinBoxSlider.h"
#include "pages/TovinSynthPage.h"

#include <array>

/** The effects page of the first Tovin synthesizer: distortion and the delay's amount, time and
    feedback (CC 12 to 15), each as a box and, on small screens, a bar as well; and the delay's
    clock sync, which shares CC 86 with the LFO's sync: the page keeps the LFO's half as last
    reported and sends it back unchanged. */
class TovinSynthFxSection : public TovinSynthPage, private juce::Slider::Listener, private juce::Button::Listener
{
public:
    TovinSynthFxSection (TovinSynthSection& frame, int deviceNumber);
    ~TovinSynthFxSection() override;

    void setUiVal (const juce::MidiMessage& message, int source) override;

    /** Distortion, delay amount, delay time, feedback. */
    TovinBoxSlider& getBox (int index) { return boxes[(size_t) index]; }
    juce::Slider& getBar (int index) { return bars[(size_t) index]; }
    juce::TextButton& getSyncSwitch() { return syncSwitch; }
    bool isLfoSyncOn() const { return lfoSyncOn; }

    void resized() override;

private:
    void sliderValueChanged (juce::Slider*) override;
    void buttonClicked (juce::Button*) override;
    void showSync (bool on);

    bool lfoSyncOn = false;
    juce::Label titleLabel, syncLabel;
    juce::TextButton syncSwitch { "OFF" };
    std::array<TovinBoxSlider, 4> boxes;
    std::array<juce::Slider, 4> bars;
};
