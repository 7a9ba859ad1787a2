/*
 * Draws a ring with four seats and shows the low four bits as filled or outlined dots, painting
 * from back to front: the ring, the seats over its line, then the dots.
 */
#include "editor/controls/FourLedRing.h"

namespace FourLedRing
{
namespace
{
juce::Rectangle<float> circle (juce::Point<float> centre, float diameter)
{
    return juce::Rectangle<float> (diameter, diameter).withCentre (centre);
}

void fillAndOutline (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour fill, juce::Colour outline)
{
    g.setColour (fill);
    g.fillEllipse (area);
    g.setColour (outline);
    g.drawEllipse (area, outlineWidth);
}
} // namespace

void draw (juce::Graphics& g, juce::Point<float> centre, const Size& size, int bits, juce::Colour background,
           juce::Colour ink)
{
    fillAndOutline (g, circle (centre, size.ringDiameter), background, ink);

    // Clockwise from the top, one bit each.
    const auto reach = size.ringDiameter / 2.0f;
    // The order is the bit order: seats[bit] below relies on top, right, bottom, left.
    const juce::Point<float> seats[] = { centre.translated (0.0f, -reach), centre.translated (reach, 0.0f),
                                         centre.translated (0.0f, reach), centre.translated (-reach, 0.0f) };

    for (const auto& seat : seats)
        fillAndOutline (g, circle (seat, size.seatDiameter), background, ink);

    g.setColour (ink);

    for (int bit = 0; bit < 4; ++bit)
    {
        const auto dot = circle (seats[bit], size.dotDiameter);

        // For bits = 5 (binary 0101) the top and bottom dots are filled, the right and left ones
        // outlined.
        if ((bits & (1 << bit)) != 0)
            g.fillEllipse (dot);
        else
            g.drawEllipse (dot, outlineWidth);
    }
}
} // namespace FourLedRing
