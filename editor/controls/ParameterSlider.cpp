#include "editor/controls/ParameterSlider.h"

#include "editor/colours/AppColourIds.h"

ParameterSlider::ParameterSlider (const juce::String& name)
{
    setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    // The value label above the knob shows the value; the framework's own text box would repeat it.
    setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    setRange (0.0, 127.0, 1.0);

    for (auto* label : { &valueLabel, &nameLabel })
    {
        label->setJustificationType (juce::Justification::centred);
        label->setInterceptsMouseClicks (false, false);
        addAndMakeVisible (*label);
    }

    valueLabel.setText ("Set text from value function", juce::dontSendNotification);
    nameLabel.setText (name, juce::dontSendNotification);
}

void ParameterSlider::setValueAndText (double newValue)
{
    setValue (newValue, juce::dontSendNotification);
    valueLabel.setText (getTextFromValue (newValue), juce::dontSendNotification);
}

void ParameterSlider::setMaximum (int maximum) { setRange (0.0, maximum, 1.0); }

void ParameterSlider::setMinimumToOne() { setRange (1.0, getMaximum(), 1.0); }

void ParameterSlider::resized()
{
    juce::Slider::resized();

    const auto valueHeight = juce::jmin (getHeight(), (int) (getHeight() * 0.5));
    valueLabel.setBounds (0, 0, getWidth(), valueHeight);
    nameLabel.setBounds (0, valueHeight, getWidth(), getHeight() - valueHeight);

    const juce::Font font (getLookAndFeel().getLabelFont (nameLabel).getHeight());
    valueLabel.setFont (font);
    nameLabel.setFont (font);
}

void ParameterSlider::valueChanged() { valueLabel.setText (getTextFromValue (getValue()), juce::dontSendNotification); }

void ParameterSlider::paintOverChildren (juce::Graphics& g)
{
    const auto& lf = getLookAndFeel();
    valueLabel.setColour (juce::Label::textColourId, AppColourIds::find (lf, AppColourIds::boxTextColourId));
    nameLabel.setColour (juce::Label::textColourId, AppColourIds::find (lf, AppColourIds::boxNameTextColourId));

    const auto left = juce::roundToInt (getWidth() * (1.0 / 6.0));
    const auto top = (int) (getHeight() * 0.5 - 2.0);
    g.setColour (AppColourIds::find (lf, AppColourIds::frameLineColourId));
    g.fillRect (left, top, getWidth() - 2 * left, 2);
}
