#pragma once

#include "editor/controls/TextPerValueSlider.h"

/** The text-per-value knob of the Zelka and Dravik oscillator and effects pages: the value text in
    a filled knob over the name; the knob alone takes clicks; no click steps. */
class ZelkaRotaryTextSlider : public TextPerValueSlider<juce::Slider>
{
public:
    ZelkaRotaryTextSlider();

    using TextPerValueSlider::setValueAndText;

    /** A number the effects pages give the knob (its effect slot) and read back in their listener. */
    int knobIndex = -1;

    void paint (juce::Graphics&) override;
    void resized() override;

private:
    juce::Rectangle<int> knobPart;
};
