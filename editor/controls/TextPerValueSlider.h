#pragma once

#include "editor/controls/LabelledSlider.h"

#include <optional>

/** A small control for a parameter with a few named settings: it shows the text of its current
    value, one text per integer value, and the parameter's name. Dragging changes the value, a
    click on the left or right half steps it (where the member steps), and an Alt press resets it
    to 0 (where the member resets); a disabled control ignores both. The family's members, one per
    instrument look, add their layout and drawing. */
template <typename SliderBase>
class TextPerValueSlider : public LabelledSlider<SliderBase>
{
public:
    /** Puts the text of value `index` at that index, filling a gap with empty texts; a negative
        index does nothing. The label shows it at the next value change or `setValueAndText`. */
    void setTextForValue (int index, const juce::String& text);

    const juce::StringArray& getValueTexts() const { return valueTexts; }

    void mouseDown (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;

protected:
    /** What the members do differently. */
    struct Rules
    {
        bool truncatesToIndex;           // the text index is the value truncated (else rounded)
        bool resetsOnAlt;                // an Alt press sets 0
        bool stepsOnClick;               // a click on a half steps by the click step
        bool looksWhenDisabled;          // hovered and changed colours show on a disabled control too
        bool nameInValueColour;          // the name takes the value text's colour (else the name colour)
        bool releasesToFramework = true; // the release reaches the base slider, ending its drag
    };

    template <typename... BaseArguments>
    explicit TextPerValueSlider (const Rules& memberRules, const BaseArguments&... baseArguments)
        : LabelledSlider<SliderBase> ("CutOff", baseArguments...)
        , rules (memberRules)
    {
    }

    /** Sets the value with the given notification, then shows the text of the resulting value. */
    void setValueAndText (double newValue, juce::NotificationType notification);
    /** Colours the value text in every state. */
    void setValueTextColour (juce::Colour colour);
    void setClickStep (int step) { clickStep = step; }

    /** The text of a value: its index's entry, or empty outside the list. */
    juce::String textOf (double value) const;

    /** The value over the name: the value takes the top (divisor - 1) / divisor of the height, the
        name the rest, both in the look-and-feel's label font height. Returns the value part. */
    juce::Rectangle<int> layOutValueOverName (double divisor);

    struct StateColours
    {
        juce::Colour background, valueText, nameText;
    };

    /** The look-and-feel's colours of the current state, also given to the labels. */
    StateColours applyStateColours();

    void sliderValueChanged (juce::Slider*) override;

    const Rules rules;
    juce::Path incrementArea, decrementArea;

private:
    std::optional<juce::Colour> valueTextColour;
    juce::StringArray valueTexts;
    int clickStep = 1;
};
