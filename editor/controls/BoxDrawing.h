#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The drawing and areas of the flat value boxes of the Tovin and Wendra looks. */
namespace BoxDrawing
{
/** Fills the box inside a 1-pixel margin. */
void fillBody (juce::Graphics& g, juce::Rectangle<int> bounds, juce::Colour colour);

/** A rectangle outline inside the bounds. */
void drawFrame (juce::Graphics& g, juce::Rectangle<int> bounds, juce::Colour colour, int thickness);

/** The pixels of `Graphics::drawRect` in the current colour, as four filled sides. The framework
    draws an outline as one shape the size of the whole rectangle, clipped to what is repainted: a
    page's outline then costs the page's height in edge-table lines on every repaint of a small
    control on it, where a filled side costs only the repainted pixels it covers. */
void drawOutline (juce::Graphics& g, juce::Rectangle<int> bounds, int thickness = 1);

/** The frame of a Wendra box: 2 pixels all round, or, when the name is hidden, only two 4-pixel
    lines on the left and right edges. */
void drawWendraFrame (juce::Graphics& g, juce::Rectangle<int> bounds, juce::Colour colour, bool sideLinesOnly);

/** The box shrunk by `margin` on every side, with its top then moved to `top`. */
juce::Rectangle<int> valueArea (juce::Rectangle<int> bounds, int margin, int top);

/** The left and right halves of the area that the click steps use. */
void setHalves (juce::Path& decrement, juce::Path& increment, juce::Rectangle<float> area);

/** The whole box as the hit area, its halves as the click steps' areas. */
void setWholeAndHalves (juce::Path& hit, juce::Path& decrement, juce::Path& increment, juce::Rectangle<int> bounds);
} // namespace BoxDrawing

namespace BoxDrawing
{
/** The part (x, y, width, height as fractions) of the bounds, each edge rounded to the nearest
    whole pixel. */
inline juce::Rectangle<int> roundedPart (juce::Rectangle<int> bounds, double x, double y, double width, double height)
{
    return bounds.toDouble().getProportion (juce::Rectangle<double> (x, y, width, height)).toNearestInt();
}

/** The same, with position and size each cut to whole pixels (not the smallest integer
    rectangle around the part, which `toType` would give). */
inline juce::Rectangle<int> truncatedPart (juce::Rectangle<int> bounds, double x, double y, double width, double height)
{
    const auto part = bounds.toDouble().getProportion (juce::Rectangle<double> (x, y, width, height));
    return { (int) part.getX(), (int) part.getY(), (int) part.getWidth(), (int) part.getHeight() };
}
} // namespace BoxDrawing
