#pragma once

#include "editor/controls/ZonedBoxSlider.h"

/** The value box of the Wendra and Tovin synthesizer 2.0 pages: a filled box with a knob ring
    round the value, framed, with Alt reset. */
class WendraBoxSlider : public ZonedBoxSlider
{
public:
    WendraBoxSlider();

    /** The value's font height as a fraction of the box height. */
    void setValueTextHeight (double proportion);

    void paint (juce::Graphics&) override;

private:
    LabelBounds labelBoundsWithName() const override;
    int margin() const;
};
