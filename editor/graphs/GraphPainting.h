#pragma once

#include "editor/graphs/GraphKnobs.h"
#include "editor/graphs/ShapePaths.h"

#include <initializer_list>

/** The drawing the Tovin graphs share: frames, hover glows, point markers, filled areas. */
namespace GraphPainting
{
/** The background of the drawing area, its frame and a full-height grid line at each x of
    `gridXs`; leaves the grid colour set for the grid lines that follow. */
inline void drawFrame (juce::Graphics& g, juce::Rectangle<float> drawn, const GraphColours& colours,
                       std::initializer_list<float> gridXs = {})
{
    g.setColour (colours.background);
    g.fillRect (drawn);
    g.setColour (colours.grid);
    g.drawRect (drawn, 1.0f);
    for (const auto x : gridXs)
        g.drawLine (x, drawn.getY(), x, drawn.getBottom(), 1.0f);
}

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
