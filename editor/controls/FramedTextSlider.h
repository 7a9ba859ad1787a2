#pragma once

#include "editor/controls/TextPerValueSlider.h"

/** A text-per-value box of the Tovin and Wendra looks: the name in the top band, the value text
    below it (or, with the name hidden, across the whole box); a click on the left half steps
    down, on the right half up. */
class FramedTextSlider : public TextPerValueSlider<juce::Slider>
{
public:
    using TextPerValueSlider::setClickStep;

    /** The value's font height as a fraction of the box height. */
    void setValueTextHeight (double proportion);
    /** Hides the name for good; the value takes the whole box. */
    void hideNameLabel();

    void resized() override;

protected:
    /** Font heights as fractions of the box height. */
    FramedTextSlider (const Rules& memberRules, double valueTextHeight, double nameTextHeight);

    /** Where the value and the name go while the name shows. */
    virtual std::pair<juce::Rectangle<int>, juce::Rectangle<int>> valueAndNameBounds() const = 0;

    bool nameHidden = false;

private:
    /** `proportion` of the box height, but never under the smallest text. */
    juce::Font fontOfHeight (double proportion) const;

    double valueTextHeight;
    const double nameTextHeight;
};
