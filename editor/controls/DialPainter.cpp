/*
 * Works out where a rotary dial's ring, arc, thumb and value text go, and draws the dial. A
 * Geometry from knobIn or ringIn serves both sides: paint strokes ring and arc on its radius, and
 * the text helpers take their band from the chord inside its line. Nothing is kept between calls,
 * so text and drawing agree only when given the same Geometry.
 */
#include "editor/controls/DialPainter.h"

#include "editor/layout/SmallestText.h"

namespace Dial
{
namespace
{
// The travel ends at 2.8 pi, so its middle falls on 2 pi, twelve o'clock, and the gap is centred
// at the bottom.
constexpr float startAngle = juce::MathConstants<float>::pi * 1.2f;
constexpr float travel = juce::MathConstants<float>::pi * 1.6f;
} // namespace

float angleOf (juce::Slider& slider, double value)
{
    // The proportion includes the slider's skew, so equal value steps need not turn equal angles.
    return startAngle + (float) slider.valueToProportionOfLength (value) * travel;
}

double arcAnchorOf (const juce::Slider& slider) { return slider.getMinimum() < 0.0 ? 0.0 : slider.getMinimum(); }

Geometry knobIn (juce::Rectangle<int> area)
{
    const auto inset = area.reduced (2);
    const auto width = juce::jmax (0, inset.getWidth()), height = juce::jmax (0, inset.getHeight());
    const auto centre = juce::Point<int> (inset.getX() + width / 2, inset.getY() + height / 2).toFloat();
    // An area of 40 by 50 leaves 36 by 46 and a radius of 17; the line's outer edge, at 18, just
    // touches the inset.
    return { centre, 0.5f * (float) juce::jmin (width, height) - 1.0f, 2.0f, 3.0f, juce::PathStrokeType (2.0f) };
}

Geometry ringIn (juce::Rectangle<int> area)
{
    const auto outer = 0.5f * (float) juce::jmin (area.getWidth(), area.getHeight());
    // A 40-pixel area gives a 3-pixel line on radius 18.5, an 8-pixel one a 2-pixel line on radius
    // 3.
    const auto line = juce::jmin (outer * 0.5f, 3.0f);
    const auto centre = juce::Point<int> (area.getX() + area.getWidth() / 2, area.getY() + area.getHeight() / 2);
    return { centre.toFloat(), outer - line * 0.5f, line, line * 1.5f,
             juce::PathStrokeType (line, juce::PathStrokeType::curved, juce::PathStrokeType::rounded) };
}

Colours sliderColours (const juce::Slider& slider, ColourLookup lookup, juce::Colour disc)
{
    return { disc, lookup (slider, juce::Slider::rotarySliderOutlineColourId),
             lookup (slider, juce::Slider::rotarySliderFillColourId), lookup (slider, juce::Slider::thumbColourId) };
}

namespace
{
/** The band inside the ring's line for one line `line` high centred at `centreY`. */
juce::Rectangle<float> bandIn (const Geometry& ring, float centreY, float line)
{
    const auto inside = ring.radius - 0.5f * ring.lineWidth;
    const auto top = centreY - 0.5f * line;
    const auto reach = juce::jmax (std::abs (top - ring.centre.y), std::abs (top + line - ring.centre.y));
    // The test keeps a negative number out of the square root.
    const auto halfWidth = reach < inside ? std::sqrt (inside * inside - reach * reach) : 0.0f;
    return { ring.centre.x - halfWidth, top, 2.0f * halfWidth, line };
}
} // namespace

juce::Rectangle<float> textSpaceFor (const Geometry& ring, const juce::Label& label)
{
    return bandIn (ring, label.getBounds().toFloat().getCentreY(), label.getFont().getHeight());
}

float valueHeightIn (float ringSize) { return juce::jmax (smallestTextHeight, 0.45f * ringSize); }

float heightFitting (const Geometry& ring, float widestPerPixel, float height)
{
    // Each step down helps twice: the text gets narrower and the band wider.
    for (; height > smallestTextHeight; height -= 0.5f)
    {
        // The label keeps to whole pixels inside its band.
        const auto room = std::floor (bandIn (ring, ring.centre.y, height).getWidth()) - 1.0f;
        // Rounding both ends inward can cost a pixel beyond the floor: a band from 0.1 to 10.9 is
        // 10.8 wide but holds only 9 whole pixels.
        if (widestPerPixel * height * narrowestValueScale <= room)
            return height;
    }
    return smallestTextHeight;
}

juce::Rectangle<float> outlineOf (const Geometry& ring)
{
    const auto outer = 2.0f * ring.radius + ring.lineWidth;
    return juce::Rectangle<float> (outer, outer).withCentre (ring.centre);
}

void placeInRing (juce::Label& label, const Geometry& ring)
{
    label.setBorderSize ({});
    label.setMinimumHorizontalScale (narrowestValueScale);
    const auto space = textSpaceFor (ring, label);
    label.setBounds (
        label.getBounds().withLeft ((int) std::ceil (space.getX())).withRight ((int) std::floor (space.getRight())));
}

void showInRing (juce::Label& label, const Geometry& ring, float height)
{
    // The font must be set first, as placeInRing reads its height, and the label's vertical
    // middle, to find the band.
    label.setFont (juce::Font (height));
    // One line high, so that a long value narrows rather than wraps.
    label.setBounds (
        juce::Rectangle<float> ((float) label.getX(), ring.centre.y - 0.5f * height, (float) label.getWidth(), height)
            .getSmallestIntegerContainer());
    placeInRing (label, ring);
}

void paint (juce::Graphics& g, juce::Slider& slider, const Geometry& geometry, const Colours& colours,
            double anchorValue)
{
    const auto [centre, radius, lineWidth, thumbDiameter, arcStroke] = geometry;
    const auto circle = juce::Rectangle<float> (2.0f * radius, 2.0f * radius).withCentre (centre);

    if (!colours.disc.isTransparent())
    {
        g.setColour (colours.disc);
        g.fillEllipse (circle);
    }

    g.setColour (colours.ring);
    g.drawEllipse (circle, lineWidth);

    const auto valueAngle = angleOf (slider, slider.getValue());

    if (slider.isEnabled())
    {
        const auto anchorAngle = angleOf (slider, anchorValue);
        juce::Path arc;
        // The smaller angle goes first, so a value below the anchor draws its arc too: on a linear
        // -24 to 24 range, -12 runs from 288 to 360 degrees.
        arc.addCentredArc (centre.x, centre.y, radius, radius, 0.0f, juce::jmin (anchorAngle, valueAngle),
                           juce::jmax (anchorAngle, valueAngle), true);
        g.setColour (colours.arc);
        g.strokePath (arc, arcStroke);
    }

    g.setColour (colours.thumb);
    g.fillEllipse (juce::Rectangle<float> (thumbDiameter, thumbDiameter)
                       .withCentre (centre.getPointOnCircumference (radius, valueAngle)));
}
} // namespace Dial
