#include "editor/controls/TovinImageButton.h"

#include "editor/controls/BoxDrawing.h"
#include "editor/controls/ButtonLooks.h"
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

    FlatSquareButton::draw (g, *this, colourOf (*this, fill), colourOf (*this, frameLineColourId),
                            juce::PathStrokeType (1.0f));
    drawStencil (g, picture, BoxDrawing::roundedPart (getLocalBounds(), 0.2, 0.2, 0.6, 0.6), colourOf (*this, ink));
}
