#pragma once

#include "editor/controls/FramedTextSlider.h"

/** The text-per-value control of the Wendra and Tovin synthesizer 2.0 pages: the value text in a
    knob ring, the name above, a framed box; Alt press resets to 0. */
class WendraTextSlider : public FramedTextSlider
{
public:
    WendraTextSlider();

    using TextPerValueSlider::setValueAndText;
    using TextPerValueSlider::setValueTextColour;

    void paint (juce::Graphics&) override;

private:
    std::pair<juce::Rectangle<int>, juce::Rectangle<int>> valueAndNameBounds() const override;
};
