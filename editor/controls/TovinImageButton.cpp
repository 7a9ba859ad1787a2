/*
 * Paints a framed button with a picture used as a stencil, so the picture gives the shape and the
 * current state gives the ink. The state also picks the fill; both are colour ids, resolved at
 * each paint, so a changed colour shows at the next repaint.
 */
#include "editor/controls/TovinImageButton.h"

#include "editor/controls/BoxDrawing.h"
#include "editor/controls/ButtonLooks.h"
#include "editor/controls/ControlInteraction.h"
#include "editor/lookandfeel/FlatSquareButton.h"

TovinImageButton::TovinImageButton (const juce::Image& pictureToShow)
    : juce::Button ("TovinImageButton")
    , picture (pictureToShow)
{
}

void TovinImageButton::setImage (const juce::Image& newPicture)
{
    picture = newPicture;
    repaint();
}

void TovinImageButton::paintButton (juce::Graphics& g, bool isHighlighted, bool isDown)
{
    using namespace ButtonLooks;
    const auto [fill, ink] = tovinLooks.of (rowOf (*this, isHighlighted, isDown));
    // A frame may colour its picture buttons to match its bar; the look-and-feel gives the rest.
    const auto colour = [this] (int colourId) { return ControlInteraction::controlColour (*this, colourId); };

    FlatSquareButton::draw (g, *this, colour (fill), colour (frameLineColourId), juce::PathStrokeType (1.0f));
    // On a 50 by 50 button the picture area is 30 by 30, starting at 10, 10.
    drawStencil (g, picture, BoxDrawing::roundedPart (getLocalBounds(), 0.2, 0.2, 0.6, 0.6), colour (ink));
}
