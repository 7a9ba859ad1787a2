/*
 * Gives a slider of each base listed at the end two child labels and a pointer state. The header's
 * constructor runs setUp once the base exists; the labels start with the current value and the
 * given name, and the slider becomes its own listener last. Pointer enter and exit change the
 * flags and repaint.
 */
#include "editor/controls/LabelledSlider.h"

#include "editor/colours/AppColourIds.h"
#include "editor/controls/BoxSlider.h"
#include "editor/controls/ImmediateValueSource.h"
#include "editor/controls/QVT_Slider.h"

template <typename SliderBase>
void LabelledSlider<SliderBase>::setUp (const juce::String& initialName)
{
    const auto textColour = ControlInteraction::lookAndFeelColour (*this, AppColourIds::boxTextColourId);

    for (auto* label : { &valueLabel, &nameLabel })
    {
        ControlInteraction::setUpShowingLabel (*label, textColour);
        this->addAndMakeVisible (*label);
    }

    valueLabel.setText (ControlInteraction::numberText (this->getValue()), juce::dontSendNotification);
    nameLabel.setText (initialName, juce::dontSendNotification);

    // The value and its text follow the instrument's stream: no framework message per change.
    ImmediateValueSource::attachTo (this->getValueObject());
    ImmediateValueSource::attachTo (valueLabel.getTextValue());

    this->setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    this->setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    this->addListener (this);
}

template <typename SliderBase>
LabelledSlider<SliderBase>::~LabelledSlider()
{
    this->removeListener (this);
}

template <typename SliderBase>
bool LabelledSlider<SliderBase>::hitTest (int x, int y)
{
    // The 1.0f is the tolerance for flattening curves, not a margin around the area; an empty path
    // takes no clicks.
    return hitArea.contains ((float) x, (float) y, 1.0f);
}

template <typename SliderBase>
void LabelledSlider<SliderBase>::mouseEnter (const juce::MouseEvent&)
{
    flags.enter();
    this->repaint();
}

template <typename SliderBase>
void LabelledSlider<SliderBase>::mouseExit (const juce::MouseEvent&)
{
    flags.exit();
    this->repaint();
}

// The member definitions live in this file, so another base needs its own line here to link.
template class LabelledSlider<juce::Slider>;
template class LabelledSlider<BoxSlider>;
template class LabelledSlider<QVT_Slider>;
