#pragma once

#include "editor/controls/FramedTextSlider.h"

/** The text-per-value box of the first Tovin synthesizer's pages and the rhythm machine's
    animation lane: a flat framed box; the text index is the value truncated; no Alt reset. */
class TovinTextSlider : public FramedTextSlider
{
public:
    TovinTextSlider();

    /** Shows a value from the instrument; never notifies. */
    void setValueAndText (double newValue)
    {
        TextPerValueSlider::setValueAndText (newValue, juce::dontSendNotification);
    }

    void paint (juce::Graphics&) override;

private:
    std::pair<juce::Rectangle<int>, juce::Rectangle<int>> valueAndNameBounds() const override;
};
