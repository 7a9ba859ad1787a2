/*
 * Paints a disc button in the colours of its current state, with a text label over it. Layout
 * builds the ellipse path that painting fills, so the disc follows each change of size.
 */
#include "editor/controls/WendraCircleButton.h"

#include "editor/controls/ButtonLooks.h"
#include "editor/controls/ControlInteraction.h"

WendraCircleButton::WendraCircleButton (const juce::String& buttonText)
    : ShapedHit ("WendraCircleButton")
{
    ControlInteraction::setUpShowingLabel (textLabel,
                                           ButtonLooks::colourOf (*this, AppColourIds::buttonOffInkColourId));
    textLabel.setFont (juce::Font (10.0f));
    // The disc is the text's whole room: no side borders, and a long word narrows before it is cut.
    textLabel.setBorderSize ({});
    textLabel.setMinimumHorizontalScale (0.7f);
    textLabel.setText (buttonText, juce::dontSendNotification);
    addAndMakeVisible (textLabel);
}

void WendraCircleButton::paintButton (juce::Graphics& g, bool isHighlighted, bool isDown)
{
    using namespace ButtonLooks;
    const auto look = wendraLooks.of (rowOf (*this, isHighlighted, isDown));

    g.setColour (colourOf (*this, look.fill));
    g.fillPath (hitArea);
    drawWendraRing (g, getLocalBounds(), colourOf (*this, look.ring));
    textLabel.setColour (juce::Label::textColourId, colourOf (*this, look.ink));
}

void WendraCircleButton::resized()
{
    // A button 40 high gets a font height of 16, in place of the constructor's 10.
    textLabel.setFont (juce::Font (fontProportion * (float) getHeight()));
    textLabel.setBounds (getLocalBounds());
    // Adding an ellipse keeps what the path already holds, so without this the ellipses of earlier
    // sizes would remain in it.
    hitArea.clear();
    hitArea.addEllipse (getLocalBounds().toFloat());
}
