/*
 * Shows a value's text in a ring under a name, or without the ring once the name is hidden. The
 * flag nameHidden switches all of it: the ring is then neither painted nor reported, and the
 * layout of the base class stands. Otherwise the ring comes from the value part of
 * valueAndNameBounds, for the text and the arc alike.
 */
#include "editor/controls/WendraTextSlider.h"

#include "editor/controls/BoxDrawing.h"
#include "editor/controls/DialPainter.h"

WendraTextSlider::WendraTextSlider()
    : FramedTextSlider (Rules { false, true, true, false, false }, 0.25, 0.15)
{
}

std::pair<juce::Rectangle<int>, juce::Rectangle<int>> WendraTextSlider::valueAndNameBounds() const
{
    const auto bounds = getLocalBounds();
    return { BoxDrawing::valueArea (bounds, juce::roundToInt (getWidth() * 0.13), juce::roundToInt (getHeight() * 0.3)),
             BoxDrawing::roundedPart (bounds, 0.05, 0.07, 0.9, 0.2) };
}

void WendraTextSlider::resized()
{
    // The base layout comes first because the border below is taken from the name label's height,
    // which this method does not set itself.
    FramedTextSlider::resized();
    if (nameHidden)
        return;

    // The value takes its ring's share until the page shares one height among its rings.
    showValueAt (heightFittingEveryValue (Dial::valueHeightIn (*valueRingSize())));
    // The name keeps clear of its band's rounded ends, which the frame draws over it.
    const auto end = nameLabel.getHeight() / 3;
    // A name label 20 high gets 6 pixels free at its left and right, and none above or below.
    nameLabel.setBorderSize ({ 0, end, 0, end });
}

std::optional<juce::Rectangle<float>> WendraTextSlider::textSpaceFor (const juce::Component& painter) const
{
    if (nameHidden || &painter != &valueLabel)
        return std::nullopt;
    return Dial::textSpaceFor (Dial::ringIn (ringArea()), valueLabel);
}

std::optional<juce::Rectangle<float>> WendraTextSlider::shapeAround (const juce::Component& painter) const
{
    if (nameHidden || &painter != &valueLabel)
        return std::nullopt;
    return Dial::outlineOf (Dial::ringIn (ringArea()));
}

std::optional<float> WendraTextSlider::valueRingSize() const
{
    if (nameHidden)
        return std::nullopt;
    return Dial::outlineOf (Dial::ringIn (ringArea())).getWidth();
}

float WendraTextSlider::heightFittingEveryValue (float height) const
{
    // The height is limited by the widest of all the texts, not the current one, so the size stays
    // the same while the value changes.
    return Dial::heightFitting (Dial::ringIn (ringArea()), widestValue.perPixel (getValueTexts()), height);
}

void WendraTextSlider::showValueAt (float height) { Dial::showInRing (valueLabel, Dial::ringIn (ringArea()), height); }

void WendraTextSlider::paint (juce::Graphics& g)
{
    using ControlInteraction::lookAndFeelColour;
    const auto bounds = getLocalBounds();
    BoxDrawing::fillBody (g, bounds, applyStateColours().background);

    if (!nameHidden)
        Dial::paint (g, *this, Dial::ringIn (ringArea()), Dial::sliderColours (*this, lookAndFeelColour, {}),
                     Dial::arcAnchorOf (*this));

    // The frame goes on last, over the body and the ring.
    BoxDrawing::drawWendraFrame (g, bounds, lookAndFeelColour (*this, AppColourIds::frameLineColourId), nameHidden);
}
