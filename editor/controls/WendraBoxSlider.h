#pragma once

#include "editor/controls/InsideTextSpace.h"
#include "editor/controls/ZonedBoxSlider.h"

/** The value box of the Wendra and Tovin synthesizer 2.0 pages: a filled box with a knob ring
    round the value, framed, with Alt reset. */
class WendraBoxSlider : public ZonedBoxSlider, public InsideTextSpace
{
public:
    WendraBoxSlider();

    /** The value's font height as a fraction of the box height. */
    void setValueTextHeight (double proportion);

    void paint (juce::Graphics&) override;
    void resized() override;
    std::optional<juce::Rectangle<float>> textSpaceFor (const juce::Component& painter) const override;

private:
    /** Where the ring goes: round the value, or the whole box with the name hidden. */
    juce::Rectangle<int> ringArea() const;
    LabelBounds labelBoundsWithName() const override;
    int margin() const;
};
