#pragma once

#include "editor/graphs/GraphKnobs.h"
#include "editor/graphs/ShapePaths.h"

#include <initializer_list>

/** The drawing the Tovin graphs share: hover glows, point markers, filled areas. */
namespace GraphPainting
{
/** The colour of the hover glow: the fill colour while pressed, else the grid at half alpha. */
inline juce::Colour glowColour (const GraphColours& colours, bool pressed)
{
    return pressed ? colours.fill : colours.grid.withAlpha ((juce::uint8) 0x80);
}

/** The large disc and the ring around the hovered point. */
inline void drawGlowAt (juce::Graphics& g, juce::Point<float> centre, const GraphColours& colours, bool pressed)
{
    g.setColour (glowColour (colours, pressed));
    g.fillEllipse (ShapePaths::circleAround (centre, 32.0f));
    g.setColour (colours.curve);
    g.drawEllipse (ShapePaths::circleAround (centre, 14.0f), 1.0f);
}

inline void drawMarkers (juce::Graphics& g, std::initializer_list<juce::Point<float>> centres, float diameter)
{
    for (const auto& centre : centres)
        g.fillEllipse (ShapePaths::circleAround (centre, diameter));
}

/** The fill under the curve; an empty curve fills nothing. */
inline void fillUnder (juce::Graphics& g, const juce::Path& area)
{
    if (!area.isEmpty())
        g.fillPath (area);
}
} // namespace GraphPainting
