#pragma once

#include "editor/controls/TextPerValueSlider.h"

/** A text-per-value box of the Tovin and Wendra looks: the name in the top band, the value text
    below it (or, with the name hidden, across the whole box); a click on the left half steps
    down, on the right half up. */
class FramedTextSlider : public TextPerValueSlider<juce::Slider>
{
public:
    using TextPerValueSlider::hideNameLabel;
    using TextPerValueSlider::setClickStep;
    using TextPerValueSlider::setValueTextHeight;

    void resized() override;

protected:
    FramedTextSlider (const Rules& memberRules, double nameTextHeight);

    /** Where the value and the name go while the name shows. */
    virtual std::pair<juce::Rectangle<int>, juce::Rectangle<int>> valueAndNameBounds() const = 0;

private:
    const double nameTextHeight;
};
