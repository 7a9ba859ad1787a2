/*
 * Keeps a list of texts indexed by the slider's integer value and puts the entry for the current
 * value into the value label. A press may reset the value and a release may step it; both update
 * the interaction flags, from which applyStateColours picks the colours. A change of value arrives
 * in sliderValueChanged, which refreshes flags and label together.
 */
#include "editor/controls/TextPerValueSlider.h"

#include "editor/colours/AppColourIds.h"
#include "editor/controls/QVT_Slider.h"

template <typename SliderBase>
void TextPerValueSlider<SliderBase>::setTextForValue (int index, const juce::String& text)
{
    if (index < 0)
        return;

    // Grows the list only up to index, because StringArray::set appends when the index equals the
    // size. With an empty list and index 2, two empty texts are added and the new text becomes the
    // third entry.
    while (valueTexts.size() < index)
        valueTexts.add ({});

    valueTexts.set (index, text);
    this->repaint();
}

template <typename SliderBase>
void TextPerValueSlider<SliderBase>::setValueAndText (double newValue, juce::NotificationType notification)
{
    this->setValue (newValue, notification);
    // Reads the value back instead of using newValue, since the slider may have limited or snapped
    // it. Setting the label here also covers a silent change, which calls no listener.
    this->valueLabel.setText (textOf (this->getValue()), juce::dontSendNotification);
}

template <typename SliderBase>
void TextPerValueSlider<SliderBase>::setValueTextColour (juce::Colour colour)
{
    valueTextColour = colour;
    this->repaint();
}

template <typename SliderBase>
juce::String TextPerValueSlider<SliderBase>::textOf (double value) const
{
    // A value of 1.6 gives entry 1 when truncated and entry 2 when rounded.
    const auto index = rules.truncatesToIndex ? (int) value : juce::roundToInt (value);
    return juce::isPositiveAndBelow (index, valueTexts.size()) ? valueTexts[index] : juce::String();
}

template <typename SliderBase>
juce::Rectangle<int> TextPerValueSlider<SliderBase>::layOutValueOverName (double divisor)
{
    const auto width = this->getWidth(), height = this->getHeight();
    // At height 50 and divisor 3 the value gets 33 pixels and the name the remaining 17, so
    // rounding leaves no gap between them.
    const auto valueHeight = juce::jmax (0, juce::roundToInt (height / divisor * (divisor - 1.0)));
    const juce::Font font (this->getLookAndFeel().getLabelFont (this->valueLabel).getHeight());

    this->valueLabel.setFont (font);
    this->valueLabel.setBounds (0, 0, width, valueHeight);
    this->nameLabel.setFont (font);
    this->nameLabel.setBounds (0, valueHeight, width, juce::jmax (0, height - valueHeight));
    return this->valueLabel.getBounds();
}

template <typename SliderBase>
typename TextPerValueSlider<SliderBase>::StateColours TextPerValueSlider<SliderBase>::applyStateColours()
{
    using namespace ControlInteraction;

    const auto look = this->isEnabled() || rules.looksWhenDisabled ? this->flags.look() : Look::normal;
    const auto valueText = valueTextColour.value_or (lookAndFeelColour (*this, valueTextColourIds.of (look)));
    const StateColours colours { lookAndFeelColour (*this, bodyColourIds.of (look)), valueText,
                                 rules.nameInValueColour
                                     ? valueText
                                     : lookAndFeelColour (*this, AppColourIds::boxNameTextColourId) };

    this->valueLabel.setColour (juce::Label::backgroundColourId, juce::Colours::transparentBlack);
    this->valueLabel.setColour (juce::Label::textColourId, colours.valueText);
    this->nameLabel.setColour (juce::Label::textColourId, colours.nameText);
    return colours;
}

template <typename SliderBase>
void TextPerValueSlider<SliderBase>::mouseDown (const juce::MouseEvent& e)
{
    // The reset comes before the base slider sees the press, so a drag that follows starts from 0.
    if (rules.resetsOnAlt && ControlInteraction::wantsAltReset (*this, e))
        setValueAndText (0.0, juce::sendNotification);

    this->flags.pressOrRelease();
    SliderBase::mouseDown (e);
    this->repaint();
}

template <typename SliderBase>
void TextPerValueSlider<SliderBase>::mouseUp (const juce::MouseEvent& e)
{
    // The step is worked out before pressOrRelease changes the flags it is given.
    if (rules.stepsOnClick)
        ControlInteraction::stepOnRelease (*this, this->flags, e.getPosition(), decrementArea, incrementArea,
                                           clickStep);

    this->flags.pressOrRelease();

    if (this->isEnabled())
    {
        if (rules.releasesToFramework)
            SliderBase::mouseUp (e);

        this->repaint();
    }
}

template <typename SliderBase>
void TextPerValueSlider<SliderBase>::sliderValueChanged (juce::Slider*)
{
    this->flags.valueChanged();
    this->valueLabel.setText (textOf (this->getValue()), juce::dontSendNotification);
    this->repaint();
}

// The member functions are defined in this source file, so another slider base needs its own line
// here to link.
template class TextPerValueSlider<juce::Slider>;
template class TextPerValueSlider<QVT_Slider>;
