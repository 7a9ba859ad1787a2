/*
 * Keeps two text labels in step with a slider's value and turns presses and releases into the
 * resets and steps its rules allow. A value change reported to sliderValueChanged raises the
 * changed flag, rewrites the texts and lays the labels out again. That flag then serves twice:
 * mouseUp uses it to tell a click from a drag, and applyStateColours picks the colours by it.
 */
#include "editor/controls/DetuneSlider.h"

DetuneSlider::DetuneSlider (const DetuneTexts& detuneTexts, const Rules& detuneRules)
    : LabelledSlider ("DETUNE")
    , texts (detuneTexts)
    , rules (detuneRules)
{
    ControlInteraction::setUpShowingLabel (secondLabel, valueLabel.findColour (juce::Label::textColourId));
    secondLabel.setText ("MAJ", juce::dontSendNotification);
    addAndMakeVisible (secondLabel);
}

void DetuneSlider::showTexts()
{
    valueLabel.setText (texts.valueOf (getValue()), juce::dontSendNotification);
    secondLabel.setText (texts.secondOf (getValue()), juce::dontSendNotification);
}

void DetuneSlider::setValueAndText (double newValue, juce::NotificationType notification)
{
    setValue (newValue, notification);
    showTexts();
    // Called directly because the size has not changed, while the second text may have come or
    // gone, as it does at value 24 of the Wendra table.
    resized();
}

void DetuneSlider::sliderValueChanged (juce::Slider*)
{
    flags.valueChanged();
    showTexts();
    resized();
    repaint();
}

void DetuneSlider::mouseDown (const juce::MouseEvent& e)
{
    if (rules.resetsOnAlt && ControlInteraction::wantsAltReset (*this, e))
        setValueAndText (rules.centre, juce::sendNotification);

    // The notice of an Alt reset arrives asynchronously, after this clear, and raises the flag
    // again.
    flags.pressOrRelease();
    juce::Slider::mouseDown (e);
    repaint();
}

void DetuneSlider::mouseUp (const juce::MouseEvent& e)
{
    // Must come before the flag is cleared below, or a drag that ends on a half would also step.
    if (rules.clickStep > 0.0)
        ControlInteraction::stepOnRelease (*this, flags, e.getPosition(), decrementArea, incrementArea,
                                           rules.clickStep);

    flags.pressOrRelease();

    if (rules.releasesToFramework && isEnabled())
        juce::Slider::mouseUp (e);

    repaint();
}

DetuneSlider::StateColours DetuneSlider::coloursOf (ControlInteraction::Look look) const
{
    using namespace ControlInteraction;
    return { lookAndFeelColour (*this, bodyColourIds.of (look)),
             lookAndFeelColour (*this, valueTextColourIds.of (look)),
             lookAndFeelColour (*this, AppColourIds::boxNameTextColourId) };
}

DetuneSlider::StateColours DetuneSlider::applyStateColours()
{
    const auto colours = coloursOf (flags.look());

    valueLabel.setColour (juce::Label::backgroundColourId, juce::Colours::transparentBlack);
    valueLabel.setColour (juce::Label::textColourId, colours.text);
    secondLabel.setColour (juce::Label::textColourId, colours.text);
    nameLabel.setColour (juce::Label::textColourId, colours.caption);
    return colours;
}
