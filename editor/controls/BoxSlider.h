#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The base of the box and rotary sliders: one more operation, through which a page sets a value
    and has the slider rewrite its own value display. */
class BoxSlider : public juce::Slider
{
public:
    using juce::Slider::Slider;

    /** Sets the value when it differs, rewrites the value display, and returns whether the value
        changed. */
    virtual bool setValueAndRefresh (double newValue, juce::NotificationType notification) = 0;
};
