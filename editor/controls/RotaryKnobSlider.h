#pragma once

#include "editor/controls/EntrySlider.h"

#include <optional>

/** The rotary knob of the Zelka and Dravik editors: the value in the centre of a filled knob, the
    name under it, and an arc from the start of the travel (from zero on a range below zero) to the
    value. A double-click on the knob opens the entry field, an Alt press resets to 0. */
template <typename SliderBase>
class RotaryKnobSlider : public EntrySlider<SliderBase>
{
public:
    /** A number the owning page may give the knob to tell its knobs apart in its listener. */
    int knobIndex = -1;

    ~RotaryKnobSlider() override;

    void mouseDown (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void resized() override;
    void visibilityChanged() override;

protected:
    template <typename... BaseArguments>
    explicit RotaryKnobSlider (const BaseArguments&... baseArguments)
        : EntrySlider<SliderBase> (ValueEntryField::Rules { true, true, false }, baseArguments...)
    {
        narrowRepaintsToTheKnob();
    }

    void setNameColour (juce::Colour colour);
    void setKnobColour (juce::Colour colour);
    /** Hides the name for good; the knob takes the whole control. */
    void hideNameLabel();
    /** The name takes 1 / divisor of the height, the knob the rest. */
    void setLayoutDivisor (double divisor);
    /** Half the knob area's smaller side less the 2-pixel margins. */
    double getKnobRadius() const;

private:
    /** A new value repaints the knob, not the name under it. */
    void narrowRepaintsToTheKnob();
    juce::Rectangle<int> knobArea() const;

    std::optional<juce::Colour> nameColour, knobColour;
    double layoutDivisor = 3.0;
    bool nameHidden = false;
};
