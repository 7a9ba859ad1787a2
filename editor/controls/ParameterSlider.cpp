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

namespace
{
/** The knob's share of the height when it sits on top; the value and the name share the rest. */
constexpr double parameterSliderKnobShare = 0.6;
} // namespace

juce::Rectangle<int> ParameterSlider::getKnobArea() const
{
    // A wide, low cell (a short page, the small layout) keeps the knob square at its left, where a
    // knob on top would shrink to nothing.
    if (getWidth() > 2 * getHeight())
        return getLocalBounds().withWidth (getHeight());

    return getLocalBounds().withHeight ((int) (getHeight() * parameterSliderKnobShare));
}

juce::Rectangle<int> ParameterSlider::getTextArea() const
{
    const auto knob = getKnobArea();
    return knob.getHeight() < getHeight() ? getLocalBounds().withTrimmedTop (knob.getHeight())
                                          : getLocalBounds().withTrimmedLeft (knob.getWidth());
}

void ParameterSlider::paint (juce::Graphics& g)
{
    const auto knob = getKnobArea();
    const auto rotary = getRotaryParameters();
    getLookAndFeel().drawRotarySlider (g, knob.getX(), knob.getY(), knob.getWidth(), knob.getHeight(),
                                       (float) valueToProportionOfLength (getValue()), rotary.startAngleRadians,
                                       rotary.endAngleRadians, *this);
}

void ParameterSlider::resized()
{
    juce::Slider::resized();

    auto texts = getTextArea();
    valueLabel.setBounds (texts.removeFromTop (texts.getHeight() / 2));
    nameLabel.setBounds (texts);

    // The look's label height, unless the rows are lower: then the text shrinks to fit them.
    const auto border = nameLabel.getBorderSize().getTopAndBottom();
    const juce::Font font (juce::jmin (getLookAndFeel().getLabelFont (nameLabel).getHeight(),
                                       (float) juce::jmax (1, valueLabel.getHeight() - border)));
    valueLabel.setFont (font);
    nameLabel.setFont (font);
}

void ParameterSlider::valueChanged() { valueLabel.setText (getTextFromValue (getValue()), juce::dontSendNotification); }

void ParameterSlider::paintOverChildren (juce::Graphics& g)
{
    const auto& lf = getLookAndFeel();
    valueLabel.setColour (juce::Label::textColourId, AppColourIds::find (lf, AppColourIds::boxTextColourId));
    nameLabel.setColour (juce::Label::textColourId, AppColourIds::find (lf, AppColourIds::boxNameTextColourId));

    // The rule between value and name.
    const auto texts = getTextArea();
    const auto inset = juce::roundToInt (texts.getWidth() * (1.0 / 6.0));
    g.setColour (AppColourIds::find (lf, AppColourIds::frameLineColourId));
    g.fillRect (texts.getX() + inset, nameLabel.getY() - 1, texts.getWidth() - 2 * inset, 2);
}
