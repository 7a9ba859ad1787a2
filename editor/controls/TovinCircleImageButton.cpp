/*
 * Paints a toggle as a framed box with a ring and a stencilled picture, both in the ink that the
 * table below gives for the current state. Ring and picture are sized by the height alone and
 * centred on the width, so a wider button only gains space at the sides.
 */
#include "editor/controls/TovinCircleImageButton.h"

#include "editor/controls/ButtonLooks.h"
#include "editor/lookandfeel/FlatSquareButton.h"

namespace
{
constexpr ButtonLooks::ByRow<TovinCircleImageButton::Look> looks {
    TovinCircleImageButton::offLook, TovinCircleImageButton::offOverLook, TovinCircleImageButton::offDownLook,
    TovinCircleImageButton::onLook,  TovinCircleImageButton::onLook,      TovinCircleImageButton::onLook
};
} // namespace

TovinCircleImageButton::TovinCircleImageButton (const juce::Image& pictureToShow)
    : juce::Button ("TovinCircleImageButton")
    , picture (pictureToShow)
{
    setClickingTogglesState (true);
}

void TovinCircleImageButton::setFlipped (bool shouldBeFlipped)
{
    flipped = shouldBeFlipped;
    repaint();
}

void TovinCircleImageButton::paintButton (juce::Graphics& g, bool isHighlighted, bool isDown)
{
    const auto look = looks.of (ButtonLooks::rowOf (*this, isHighlighted, isDown));
    const auto width = (float) getWidth(), height = (float) getHeight();
    const auto ink = juce::Colour (look.ink);

    FlatSquareButton::draw (g, *this, juce::Colour (look.background), juce::Colour (outlineColour),
                            juce::PathStrokeType (1.0f));

    // A circle of 0.6 of the height, centred.
    g.setColour (ink);
    g.drawEllipse (0.5f * width - 0.3f * height, 0.2f * height, 0.6f * height, 0.6f * height, ringThickness);

    // The flip comes after frame and ring and stays in force for the rest of the paint, so it
    // mirrors the picture alone. It maps y to height - y, which keeps the centred picture in
    // place.
    if (flipped)
        g.addTransform (juce::AffineTransform::verticalFlip (height));

    // At height 40 the side is 14 and the top 13, which leaves 13 below.
    const auto side = juce::roundToInt (0.35f * height);
    const juce::Rectangle<int> pictureArea (juce::roundToInt (0.5f * width) - juce::roundToInt (0.175f * height),
                                            juce::roundToInt (0.325f * height), side, side);
    ButtonLooks::drawStencil (g, picture, pictureArea, ink);
}
