/*
 * Paints an outlined disc behind a text label that fills the same bounds; each resize sets the
 * font height anew from the component's height.
 */
#include "editor/controls/WendraCircleLabel.h"

#include "editor/controls/ButtonLooks.h"
#include "editor/controls/ControlInteraction.h"

WendraCircleLabel::WendraCircleLabel (const juce::String& text)
{
    setInterceptsMouseClicks (false, false);
    ControlInteraction::setUpShowingLabel (textLabel, juce::Colour (textColour));
    textLabel.setFont (juce::Font (10.0f));
    // The disc is the text's whole room: no side borders, and a long word narrows before it is cut.
    textLabel.setBorderSize ({});
    textLabel.setMinimumHorizontalScale (0.7f);
    textLabel.setText (text, juce::dontSendNotification);
    addAndMakeVisible (textLabel);
}

void WendraCircleLabel::paint (juce::Graphics& g)
{
    using namespace ButtonLooks;
    g.setColour (colourOf (*this, boxColourId));
    g.fillEllipse (getLocalBounds().toFloat());
    g.setColour (colourOf (*this, frameLineColourId));
    // The line is centred on its ellipse, so the inset of 1 keeps all 2 pixels inside the bounds:
    // at 40 wide, the ellipse is 38 wide and the line's outer edge just reaches the border.
    g.drawEllipse (getLocalBounds().reduced (1).toFloat(), 2.0f);
}

void WendraCircleLabel::resized()
{
    textLabel.setFont (juce::Font (fontProportion * (float) getHeight()));
    textLabel.setBounds (getLocalBounds());
}
