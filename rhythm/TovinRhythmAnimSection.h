#pragma once

#include "rhythm/TovinRhythmAnimRowSection.h"
#include "rhythm/TovinRhythmPage.h"

/** The rhythm machine's animation page: the four lanes, stacked in the normal layout and one at a
    time behind four buttons in the small one. It passes the instrument's animation messages to
    the lanes they concern and serves them their records from the selected data set; it sends
    nothing itself. */
class TovinRhythmAnimSection : public TovinRhythmPage, private juce::Button::Listener
{
public:
    explicit TovinRhythmAnimSection (TovinRhythmSection& frame);
    ~TovinRhythmAnimSection() override;

    void setUiVal (const juce::MidiMessage& message, int source) override;

    /** The instrument's device, for the page and its lanes. */
    void setMidiDevice (juce::WeakReference<MidiDevice> newDevice);
    MidiDevice* getMidiDevice() const { return device.get(); }

    TovinRhythmAnimRowSection& getLane (int lane) { return *lanes[lane]; }
    juce::TextButton& getLaneButton (int lane) { return *laneButtons[lane]; }
    juce::Label& getBeatFrame (int beat) { return *beatFrames[beat]; }

    void resized() override;
    void paint (juce::Graphics&) override {}

private:
    void buttonClicked (juce::Button*) override;

    TovinRhythm* rhythm() const;
    void applyRecord (int lane);
    void routeAnimation (const juce::MidiMessage& message, int source);
    void routeTuneMode (const juce::MidiMessage& message);

    juce::WeakReference<MidiDevice> device;
    juce::OwnedArray<TovinRhythmAnimRowSection> lanes;
    juce::OwnedArray<juce::TextButton> laneButtons;
    juce::OwnedArray<juce::Label> beatFrames;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TovinRhythmAnimSection)
};
