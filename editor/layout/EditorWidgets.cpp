/*
 * Small helpers for editor pages: zero-padded number text, and factories whose returned pointer
 * makes the caller the widget's owner.
 */
#include "editor/layout/EditorWidgets.h"

#include "editor/controls/ZelkaTextSlider.h"

juce::String toZeroPaddedString (int value, int width)
{
    auto text = juce::String (value);

    // Value 7 at width 3 gets two zeros and reads "007"; the test also keeps the repeat count
    // above zero.
    if (text.length() < width)
        text = juce::String::repeatedString ("0", width - text.length()) + text;

    return text;
}

std::unique_ptr<juce::Label> makeEmptyLabel() { return std::make_unique<juce::Label>(); }

std::unique_ptr<juce::Slider> makeSlider (juce::Slider::SliderStyle style,
                                          juce::Slider::TextEntryBoxPosition textBoxPosition)
{
    return std::make_unique<juce::Slider> (style, textBoxPosition);
}

std::unique_ptr<ZelkaTextSlider> makeTextSlider() { return std::make_unique<ZelkaTextSlider>(); }

std::unique_ptr<juce::Label> makeLabel (const juce::String& componentName, const juce::String& text)
{
    return std::make_unique<juce::Label> (componentName, text);
}
