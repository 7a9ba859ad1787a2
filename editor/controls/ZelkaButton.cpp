/*
 * Draws a pill-shaped button with a label as its caption. The label is a child component, so it is
 * painted after paintButton and its text lands on the pill, in the colour set during that same
 * paint. resized keeps the caption and the hit area equal to the whole bounds.
 */
#include "editor/controls/ZelkaButton.h"

#include "app/layout/TovinAppLayoutHelper.h"
#include "editor/controls/ButtonLooks.h"
#include "editor/controls/ControlInteraction.h"

ZelkaButton::ZelkaButton (const juce::String& buttonText)
    : ShapedHit ("ZelkaButton")
{
    // The family's shared looks exist before the first button is drawn.
    TovinAppLayoutHelper::getInstance();
    ControlInteraction::setUpShowingLabel (captionLabel,
                                           ButtonLooks::colourOf (*this, AppColourIds::buttonOffInkColourId));
    captionLabel.setFont (juce::Font (10.0f));
    captionLabel.setText (buttonText, juce::dontSendNotification);
    addAndMakeVisible (captionLabel);
    captionLabel.toBack();
}

void ZelkaButton::setLabelText (const juce::String& newText)
{
    captionLabel.setText (newText, juce::dontSendNotification);
}

void ZelkaButton::setHighlightOutline (bool shouldHighlight)
{
    highlightOutline = shouldHighlight;
    repaint();
}

void ZelkaButton::paintButton (juce::Graphics& g, bool isHighlighted, bool isDown)
{
    using namespace ButtonLooks;
    // The 2-pixel outline is centred on the pill's edge and reaches 1 pixel beyond it, so this
    // margin keeps it from being clipped.
    const auto pill = getLocalBounds().reduced (2).toFloat();
    // Half the shorter side makes the ends full half circles: an 84 by 24 button has an 80 by 20
    // pill and a corner size of 10.
    const auto cornerSize = juce::jmin (pill.getWidth(), pill.getHeight()) * 0.5f;

    g.setColour (colourOf (*this, zelkaBoxFills.of (rowOf (*this, isHighlighted, isDown))));
    g.fillRoundedRectangle (pill, cornerSize);
    g.setColour (colourOf (*this, frameLineColourId));
    g.drawRoundedRectangle (pill, cornerSize, 2.0f);

    // Has the same shape and thickness as the frame line, so it covers that line.
    if (highlightOutline)
    {
        g.setColour (juce::Colour (highlightOutlineColour));
        g.drawRoundedRectangle (pill, cornerSize, 2.0f);
    }

    captionLabel.setColour (juce::Label::textColourId, colourOf (*this, buttonOffInkColourId));
}

void ZelkaButton::resized()
{
    captionLabel.setFont (getLookAndFeel().getLabelFont (captionLabel));
    captionLabel.setBounds (getLocalBounds());
    // Rectangles add up in the hit area, so the one from the previous size has to go first.
    hitArea.clear();
    hitArea.addRectangle (getLocalBounds().toFloat());
}
