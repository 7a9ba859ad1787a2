#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class ZelkaTextSlider;

/** The decimal text of `value` with "0" put in front until it is `width` characters long (a minus
    sign counts as a character, so -5 at width 3 reads "0-5"); longer texts stay as they are. */
juce::String toZeroPaddedString (int value, int width);

/** Factories for the widgets that the pages create by the dozen. */
std::unique_ptr<juce::Label> makeEmptyLabel();
std::unique_ptr<juce::Slider> makeSlider (juce::Slider::SliderStyle style,
                                          juce::Slider::TextEntryBoxPosition textBoxPosition);
std::unique_ptr<ZelkaTextSlider> makeTextSlider();
std::unique_ptr<juce::Label> makeLabel (const juce::String& componentName, const juce::String& text);
