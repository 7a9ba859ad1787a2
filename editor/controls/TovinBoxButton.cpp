/*
 * Paints a two-state box from a single row, worked out at each paint from the button's state and
 * the mouse: the row picks the text shown and the colour ids of fill and ink. The labels are
 * children, so they draw over the box afterwards, in the ink set here.
 */
#include "editor/controls/TovinBoxButton.h"

#include "editor/controls/BoxDrawing.h"
#include "editor/lookandfeel/FlatSquareButton.h"

TovinBoxButton::TovinBoxButton (const juce::String& offStateText, const juce::String& onStateText)
    : CaptionedBoxButton ("TovinBoxButton", offStateText, onStateText, double (0.3f)) // kept at single precision
{
}

void TovinBoxButton::paintButton (juce::Graphics& g, bool isHighlighted, bool isDown)
{
    using namespace ButtonLooks;
    const auto row = rowOf (*this, isHighlighted, isDown);
    const auto [fill, ink] = tovinLooks.of (row);

    showStateText (row);
    FlatSquareButton::draw (g, *this, colourOf (*this, fill), colourOf (*this, frameLineColourId),
                            juce::PathStrokeType (1.0f));

    for (auto* label : { &captionLabel, &valueLabel })
        label->setColour (juce::Label::textColourId, colourOf (*this, ink));
}

void TovinBoxButton::resized()
{
    const auto bounds = getLocalBounds();
    // At a height of 100 the caption has a 12-pixel font in the band from 10 to 30.
    captionLabel.setFont (juce::Font (0.12f * (float) getHeight()));
    captionLabel.setBounds (BoxDrawing::roundedPart (bounds, 0.05, 0.1, 0.9, 0.2));
    setValueFont();
    valueLabel.setBounds (BoxDrawing::roundedPart (bounds, 0.1, 0.4, 0.8, 0.5));
}
