/*
 * Looks up button colours in the look-and-feel and paints two shapes, a tinted picture and a ring,
 * each skipped when there is nothing to draw.
 */
#include "editor/controls/ButtonLooks.h"

#include "editor/controls/ControlInteraction.h"
#include "editor/controls/DialPainter.h"

namespace ButtonLooks
{
juce::Colour colourOf (const juce::Component& control, int colourId)
{
    return ControlInteraction::lookAndFeelColour (control, colourId);
}

void drawStencil (juce::Graphics& g, const juce::Image& picture, juce::Rectangle<int> area, juce::Colour ink)
{
    if (!picture.isValid() || area.isEmpty())
        return;

    g.setColour (ink);
    // The last argument fills the picture's alpha with the current colour, so the picture's own
    // colours do not show.
    g.drawImageWithin (picture, area.getX(), area.getY(), area.getWidth(), area.getHeight(),
                       juce::RectanglePlacement::centred, true);
}

void drawWendraRing (juce::Graphics& g, juce::Rectangle<int> area, juce::Colour colour)
{
    const auto ring = Dial::ringIn (area);

    if (ring.lineWidth <= 0.0f)
        return;

    g.setColour (colour);
    g.drawEllipse (juce::Rectangle<float> (2.0f * ring.radius, 2.0f * ring.radius).withCentre (ring.centre),
                   ring.lineWidth);
}
} // namespace ButtonLooks
