#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The round mark of one option among several that exclude each other (a ring, with a dot when
    chosen), where a square tick box would suggest that several can be on. Put it in a radio group
    (`setRadioGroupId`); the option's text is a label beside it. Colours: the toggle button's tick
    colours. */
class RadioChoiceButton : public juce::ToggleButton
{
public:
    RadioChoiceButton() = default;

    void paintButton (juce::Graphics& g, bool isHighlighted, bool isDown) override
    {
        const auto bounds = getLocalBounds().toFloat();
        const auto diameter = juce::jmin (bounds.getWidth(), bounds.getHeight(), 18.0f) - 2.0f;
        if (diameter <= 0.0f)
            return;

        const auto ring = juce::Rectangle<float> (diameter, diameter).withCentre (bounds.getCentre());
        const auto ink =
            findColour (isEnabled() ? juce::ToggleButton::tickColourId : juce::ToggleButton::tickDisabledColourId);

        g.setColour (ink.withMultipliedAlpha (isHighlighted || isDown ? 1.0f : 0.8f));
        g.drawEllipse (ring.reduced (0.5f), 1.0f);

        if (getToggleState())
        {
            g.setColour (ink);
            g.fillEllipse (ring.reduced (diameter * 0.28f));
        }
    }

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RadioChoiceButton)
};
