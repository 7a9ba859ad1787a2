#pragma once

#include "editor/controls/WendraBoxSlider.h"
#include "editor/controls/WendraTextSlider.h"
#include "pages/TovinWendraSoundPage.h"

/** The effects page of the Wendra and Tovin synthesizer 2.0 editors: distortion (CC 12) and the
    delay's amount, time and feedback (CC 13, 14, 15), each a box with a vertical bar on small
    screens. The delay time shows as a number or, synced to the clock, as a note division; the
    frame's DELAY switch chooses through `setDelaySync`. The Wendra also has a bar for the division.
    Controls are named by their captions, the bars by their box's caption and " BAR". */
class TovinWendraFxPage : public TovinWendraSoundPage, private juce::Slider::Listener, private juce::Button::Listener
{
public:
    ~TovinWendraFxPage() override;

    void setUiVal (const juce::MidiMessage& message, int source) override;
    void resized() override;

    /** Shows the note divisions (synced) or the free time; sends nothing. */
    void setDelaySync (bool synced);
    bool isDelaySynced() const { return delaySync; }

protected:
    TovinWendraFxPage (TovinWendraFrame& frame, int deviceNumber, bool hasDivisionBar);

private:
    void sliderValueChanged (juce::Slider*) override;
    void buttonClicked (juce::Button*) override {}

    /** The box and bar of a controller, or {} for another. */
    std::pair<WendraBoxSlider*, juce::Slider*> pairOf (int controller);
    void showTimeView();

    const bool hasDivisionBar;
    bool delaySync = false;

    WendraBoxSlider distortion, delayAmount, delayTime, feedback;
    WendraTextSlider timeDivision;
    juce::Slider distortionBar, delayBar, timeBar, divisionBar, feedbackBar;
};
