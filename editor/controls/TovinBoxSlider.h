#pragma once

#include "editor/controls/ZonedBoxSlider.h"

/** The flat value box of the first Tovin synthesizer's pages and of the rhythm machine's pages:
    a filled box with a 1-pixel frame, without a knob and without Alt reset. */
class TovinBoxSlider : public ZonedBoxSlider
{
public:
    TovinBoxSlider();

    void paint (juce::Graphics&) override;

private:
    LabelBounds labelBoundsWithName() const override;
    float nameFontHeight() const override;
    /** A strip much wider than high, where a name over the value would be a few pixels high. */
    bool isStrip() const { return getWidth() >= 2.5 * getHeight(); }
};
