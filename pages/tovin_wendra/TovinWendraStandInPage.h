#pragma once

#include "editor/framework/UiSection.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** The place of a Wendra or Tovin synthesizer 2.0 page whose controls are still to come: it takes
    its place in the frame, hears what the frame routes to it and shows its title and the last
    message it heard, so the routing can be watched on screen. It sends nothing. */
class TovinWendraStandInPage : public juce::Component, public UiSection
{
public:
    TovinWendraStandInPage (const juce::String& title, int deviceNumber);

    void setUiVal (const juce::MidiMessage& message, int source) override;

    int getHeardCount() const { return heardCount; }
    const juce::MidiMessage& getLastHeard() const { return lastHeard; }
    int getDeviceNumber() const { return deviceNumber; }

    void paint (juce::Graphics& g) override;

protected:
    /** A line under the title for the page's own state (a mode, a version); none by default. */
    virtual juce::String stateText() const { return {}; }

private:
    const int deviceNumber;
    juce::MidiMessage lastHeard;
    int heardCount = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TovinWendraStandInPage)
};
