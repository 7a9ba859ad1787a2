#pragma once

#include "editor/controls/WendraBoxSlider.h"
#include "editor/controls/WendraTextSlider.h"
#include "pages/TovinWendraSoundPage.h"
#include "pages/device/TovinWendraSoundCodes.h"

/** The keyboard and voice page of the Wendra and Tovin synthesizer 2.0 editors: voice spread or a
    chord (CC 20), glide (CC 5) and octave (CC 40) side by side; the Wendra adds the voice mode,
    MONO, DUO or POLY (CC 9), in a band below. Controls are named by their captions. */
class TovinWendraVoicePage : public TovinWendraSoundPage, private juce::Slider::Listener, private juce::Button::Listener
{
public:
    ~TovinWendraVoicePage() override;

    void setUiVal (const juce::MidiMessage& message, int source) override;
    void resized() override;

protected:
    TovinWendraVoicePage (TovinWendraFrame& frame, int deviceNumber, const TovinWendraSoundCodes::SpreadBands& bands,
                          bool hasVoiceModes);

private:
    void sliderValueChanged (juce::Slider*) override;
    void buttonClicked (juce::Button*) override;

    /** Above 63 the spread is a chord: a click steps a whole chord. */
    void stepSpreadByBand();

    const TovinWendraSoundCodes::SpreadBands& spreadBands;
    const bool hasVoiceModes;

    WendraTextSlider spreadSlider;
    WendraBoxSlider glideSlider, octaveSlider;
    juce::TextButton monoButton { "MONO" }, duoButton { "DUO" }, polyButton { "POLY" };
    WendraRoundRectangleMask modeBandMask;
};
