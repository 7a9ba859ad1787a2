#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A rotary-drag slider over 0..127 with its value text above its name, knob and texts each in a
    place of their own so no text lies on the ring or its thumb: the knob on top, or at the left of
    a cell more than twice as wide as high. The owner supplies the value text through the slider's
    text-from-value function. */
class ParameterSlider : public juce::Slider
{
public:
    explicit ParameterSlider (const juce::String& name);

    /** Sets the value without notification and shows the text of `newValue` itself. */
    void setValueAndText (double newValue);

    /** The range becomes 0 to `maximum` in whole steps. */
    void setMaximum (int maximum);
    /** The range becomes 1 to the last maximum in whole steps. */
    void setMinimumToOne();

    juce::Label& getNameLabel() { return nameLabel; }
    juce::Label& getValueLabel() { return valueLabel; }

    /** Where the knob is drawn. */
    juce::Rectangle<int> getKnobArea() const;
    /** Where the value and the name are, the value above. */
    juce::Rectangle<int> getTextArea() const;

    void paint (juce::Graphics& g) override;
    void resized() override;
    void valueChanged() override;
    void paintOverChildren (juce::Graphics& g) override;

private:
    juce::Label nameLabel;
    juce::Label valueLabel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ParameterSlider)
};
