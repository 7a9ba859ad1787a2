/*
 * Computes the rectangles of flat value boxes, paints their bodies and frames, and builds the
 * paths for their click areas. The functions keep no state of their own, but those that take a
 * colour leave it set in the graphics context, and the path functions replace whatever the
 * caller's paths held.
 */
#include "editor/controls/BoxDrawing.h"

namespace BoxDrawing
{
void fillBody (juce::Graphics& g, juce::Rectangle<int> bounds, juce::Colour colour)
{
    g.setColour (colour);
    g.fillRect (bounds.reduced (1));
}

void drawFrame (juce::Graphics& g, juce::Rectangle<int> bounds, juce::Colour colour, int thickness)
{
    g.setColour (colour);
    drawOutline (g, bounds, thickness);
}

void drawOutline (juce::Graphics& g, juce::Rectangle<int> bounds, int thickness)
{
    // Each call also shrinks the bounds, so the side lines run between the top and bottom ones and
    // corners are not filled twice, which a translucent colour would show.
    g.fillRect (bounds.removeFromTop (thickness));
    g.fillRect (bounds.removeFromBottom (thickness));
    g.fillRect (bounds.removeFromLeft (thickness));
    g.fillRect (bounds.removeFromRight (thickness));
}

void drawWendraFrame (juce::Graphics& g, juce::Rectangle<int> bounds, juce::Colour colour, bool sideLinesOnly)
{
    if (!sideLinesOnly)
    {
        drawFrame (g, bounds, colour, 2);
        return;
    }

    // Centred on the edges, so half of each line falls outside the box.
    const auto area = bounds.toFloat();
    g.setColour (colour);
    g.drawLine (area.getX(), area.getY(), area.getX(), area.getBottom(), 4.0f);
    g.drawLine (area.getRight(), area.getY(), area.getRight(), area.getBottom(), 4.0f);
}

juce::Rectangle<int> valueArea (juce::Rectangle<int> bounds, int margin, int top)
{
    // Moving the top leaves the bottom edge in place: with height 40, margin 2 and top 12, the
    // result is 2 + 36 - 12 = 26 high and ends at 38. A top beyond that edge gives height 0.
    const auto shrunkHeight = juce::jmax (0, bounds.getHeight() - 2 * margin);
    return { bounds.getX() + margin, bounds.getY() + top, juce::jmax (0, bounds.getWidth() - 2 * margin),
             juce::jmax (0, margin + shrunkHeight - top) };
}

void setHalves (juce::Path& decrement, juce::Path& increment, juce::Rectangle<float> area)
{
    decrement.clear();
    increment.clear();
    decrement.addRectangle (area.withWidth (area.getWidth() * 0.5f));
    increment.addRectangle (area.withTrimmedLeft (area.getWidth() * 0.5f));
}

void setWholeAndHalves (juce::Path& hit, juce::Path& decrement, juce::Path& increment, juce::Rectangle<int> bounds)
{
    hit.clear();
    hit.addRectangle (bounds.toFloat());
    setHalves (decrement, increment, bounds.toFloat());
}
} // namespace BoxDrawing
