/*
 * Sets up a toggle button with two child labels that let clicks through to it. The value text
 * follows the row passed to showStateText, not the toggle state directly.
 */
#include "editor/controls/CaptionedBoxButton.h"

#include "editor/controls/ControlInteraction.h"

CaptionedBoxButton::CaptionedBoxButton (const juce::String& buttonName, const juce::String& offTextToUse,
                                        const juce::String& onTextToUse, double valueFontProportionToUse)
    : juce::Button (buttonName)
    , offText (offTextToUse)
    , onText (onTextToUse)
    , valueFontProportion (valueFontProportionToUse)
{
    // Read once, before the button has a parent, so the colour comes from the default
    // look-and-feel and does not follow a later change.
    const auto ink = ButtonLooks::colourOf (*this, AppColourIds::buttonOffInkColourId);
    ControlInteraction::setUpShowingLabel (valueLabel, ink);
    valueLabel.setText (offText, juce::dontSendNotification);
    ControlInteraction::setUpShowingLabel (captionLabel, ink);
    captionLabel.setText ("CutOff", juce::dontSendNotification);
    addAndMakeVisible (valueLabel);
    addAndMakeVisible (captionLabel);
    setClickingTogglesState (true);
}

void CaptionedBoxButton::showStateText (ButtonLooks::Row row)
{
    valueLabel.setText (ButtonLooks::showsOnText.of (row) ? onText : offText, juce::dontSendNotification);
}

void CaptionedBoxButton::setValueFont()
{
    // A proportion of 0.5 on a button 40 pixels high gives a font height of 20. The font must be
    // set again when the height changes.
    valueLabel.setFont (juce::Font ((float) (getHeight() * valueFontProportion)));
}
