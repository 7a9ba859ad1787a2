#include "Veils.h"

#include "PixelRows.h"
#include "TextChecks.h"

#include <functional>
#include <vector>

namespace
{
using Drawing = std::function<void (juce::Graphics&)>;

/** What the page draws after what `painter` paints itself (glyphs and all) and over `area` (in
    the root's coordinates), in the order it draws it: the painter's children, the siblings after
    it and after each of its parents, and each parent's drawing over its children. */
std::vector<Drawing> drawingsAfter (juce::Component& root, juce::Component& painter, juce::Rectangle<int> area)
{
    std::vector<Drawing> drawings;
    const auto overArea = [&] (juce::Component& c)
    { return c.isVisible() && root.getLocalArea (&c, c.getLocalBounds()).intersects (area); };
    const auto whole = [&root] (juce::Component& c) -> Drawing
    {
        return [&root, &c] (juce::Graphics& g)
        {
            // As its parent draws it: inside its bounds (a fill fills the clip).
            g.setOrigin (root.getLocalPoint (&c, juce::Point<int>()));
            g.reduceClipRegion (c.getLocalBounds());
            c.paintEntireComponent (g, false);
        };
    };
    const auto overChildren = [&root] (juce::Component& c) -> Drawing
    {
        return [&root, &c] (juce::Graphics& g)
        {
            g.setOrigin (root.getLocalPoint (&c, juce::Point<int>()));
            g.reduceClipRegion (c.getLocalBounds());
            c.paintOverChildren (g);
        };
    };

    for (auto* child : painter.getChildren())
        if (overArea (*child))
            drawings.push_back (whole (*child));
    for (auto* c = &painter; c != &root && c->getParentComponent() != nullptr; c = c->getParentComponent())
    {
        auto& parent = *c->getParentComponent();
        for (auto i = parent.getIndexOfChildComponent (c) + 1; i < parent.getNumChildComponents(); ++i)
            if (auto* sibling = parent.getChildComponent (i); overArea (*sibling))
                drawings.push_back (whole (*sibling));
        drawings.push_back (overChildren (parent));
    }
    return drawings;
}

juce::Image drawnOver (juce::Colour ground, juce::Rectangle<int> area, const std::vector<Drawing>& drawings)
{
    return TextChecks::pictureOf (area, true,
                                  [&] (juce::Graphics& g)
                                  {
                                      g.fillAll (ground);
                                      g.setOrigin (-area.getPosition());
                                      for (const auto& draw : drawings)
                                      {
                                          const juce::Graphics::ScopedSaveState saved (g);
                                          draw (g);
                                      }
                                  });
}
/** Whether the drawings left both grounds as they were. */
bool coversNothing (const juce::Image& overWhite, const juce::Image& overBlack)
{
    const PixelRows white (overWhite), black (overBlack);
    for (int y = 0; y < white.getHeight(); ++y)
        for (int x = 0; x < white.getWidth(); ++x)
            if (white.argbAt (x, y) != 0xffffffff || black.argbAt (x, y) != 0xff000000)
                return false;
    return true;
}
} // namespace

Veil::Veil (juce::Rectangle<int> coveredArea, juce::Image white, juce::Image black)
    : area (coveredArea)
    , overWhite (std::move (white))
    , overBlack (std::move (black))
{
}

juce::Colour Veil::seen (juce::Colour colour, juce::Point<int> pixel) const
{
    if (!area.contains (pixel))
        return colour;
    const auto p = pixel - area.getPosition();
    const auto white = PixelRows (overWhite).at (p.x, p.y), black = PixelRows (overBlack).at (p.x, p.y);
    // Covers that let a fifth or less through hide what lies under them (a banner that dims the
    // page under its message): nothing of the text shows there to be read. Lighter ones dim a part
    // of the page out of use, whose texts still inform.
    constexpr int hiding = 51;
    if (white.getRed() - black.getRed() <= hiding && white.getGreen() - black.getGreen() <= hiding &&
        white.getBlue() - black.getBlue() <= hiding)
        return juce::Colours::transparentBlack;
    const auto channel = [] (juce::uint8 below, juce::uint8 overWhiteChannel, float share)
    { return (float) below / 255.0f + ((float) overWhiteChannel - (float) below) / 255.0f * share; };
    return juce::Colour::fromFloatRGBA (channel (black.getRed(), white.getRed(), colour.getFloatRed()),
                                        channel (black.getGreen(), white.getGreen(), colour.getFloatGreen()),
                                        channel (black.getBlue(), white.getBlue(), colour.getFloatBlue()),
                                        colour.getFloatAlpha());
}

Veils::Veils (juce::Component& rootToRead)
    : root (rootToRead)
{
}

const Veil* Veils::over (juce::Component& painter, juce::Rectangle<int> area)
{
    const auto key = std::make_tuple (&painter, area.getX(), area.getY(), area.getWidth(), area.getHeight());
    if (const auto known = found.find (key); known != found.end())
        return known->second.has_value() ? &*known->second : nullptr;

    auto& veil = found[key];
    area = area.getIntersection (root.getLocalBounds());
    const auto drawings = drawingsAfter (root, painter, area);
    if (area.isEmpty() || drawings.empty())
        return nullptr;
    auto white = drawnOver (juce::Colours::white, area, drawings),
         black = drawnOver (juce::Colours::black, area, drawings);
    if (coversNothing (white, black))
        return nullptr;
    veil.emplace (area, std::move (white), std::move (black));
    return &*veil;
}
