#pragma once

#include "editor/framework/UiSection.h"

#include <juce_gui_basics/juce_gui_basics.h>

class TovinRhythmSection;

/** What the rhythm frame asks of each of its pages: a component that hears the instrument through
    `setUiVal` and speaks through the frame's `sendMidi (source, message)` with its page's code
    (`TovinRhythmRouting::Source`). The frame outlives its pages. */
class TovinRhythmPage : public juce::Component, public UiSection
{
public:
    TovinRhythmSection& getFrame() const { return owningFrame; }

    void setUiVal (const juce::MidiMessage&, int) override {}

protected:
    explicit TovinRhythmPage (TovinRhythmSection& owner)
        : owningFrame (owner)
    {
    }

private:
    // Not `frame`: the pages' constructors take a parameter of that name.
    TovinRhythmSection& owningFrame;

    JUCE_DECLARE_NON_COPYABLE (TovinRhythmPage)
};
