/*
 * Turns cells given in grid units into pixel bounds for components, rectangles and nested grids.
 * The add methods only queue an item with a pointer to its target, so targets must still exist
 * when performLayout() runs. That call shrinks the area, derives the two scales and places the
 * items in the order they were added; a nested grid lays out its own items when its turn comes.
 */
#include "editor/layout/ProportionalGrid.h"

ProportionalGrid::ProportionalGrid (int numColumns, int numRows, float areaPadding, float itemMargin)
    : columns (numColumns)
    , rows (numRows)
    , padding (areaPadding)
    , margin (itemMargin)
{
}

void ProportionalGrid::addGrid (ProportionalGrid& nested, float x, float y, float width, float height)
{
    items.push_back ({ Target::of (nested), x, y, width, height, false });
}

void ProportionalGrid::addRectangle (juce::Rectangle<int>& target, float x, float y, float width, float height)
{
    items.push_back ({ Target::of (target), x, y, width, height, false });
}

void ProportionalGrid::addFloatRectangle (juce::Rectangle<float>& target, float x, float y, float width, float height)
{
    items.push_back ({ Target::of (target), x, y, width, height, false });
}

void ProportionalGrid::addComponent (juce::Component& component, float x, float y, float width, float height,
                                     bool keepSquare)
{
    items.push_back ({ Target::of (component), x, y, width, height, keepSquare });
}

void ProportionalGrid::performLayout (juce::Rectangle<int>& area)
{
    const auto p = (int) padding;
    // The caller's rectangle changes even when the return below is taken. Padding 4 turns 100 by
    // 50 at (0, 0) into 92 by 42 at (4, 4).
    area.setBounds (area.getX() + p, area.getY() + p, juce::jmax (0, area.getWidth() - 2 * p),
                    juce::jmax (0, area.getHeight() - 2 * p));

    // A grid without units has no scale to place anything with.
    if (rows <= 0 || columns <= 0)
        return;

    xScale = (float) ((double) (float) area.getWidth() / columns);
    yScale = (float) ((double) (float) area.getHeight() / rows);

    for (const auto& item : items)
        layoutItem (area, item);
}

void ProportionalGrid::layoutItem (juce::Rectangle<int> area, const Item& item) const
{
    // With a scale of 10, margin 1 and the area at 0, an item at 2 that is 3 wide starts at 21 and
    // is 28 wide.
    auto left = (float) area.getX() + xScale * item.x + margin;
    auto top = (float) area.getY() + yScale * item.y + margin;
    auto width = juce::jmax (0.0f, xScale * item.width - 2.0f * margin);
    auto height = juce::jmax (0.0f, yScale * item.height - 2.0f * margin);

    if (item.keepSquare)
    {
        const auto side = juce::jmin (width, height);
        left += (width - side) / 2.0f;
        top += (height - side) / 2.0f;
        width = height = side;
    }

    if (item.target.kind == ProportionalPlacement::Kind::floatRectangle)
    {
        *item.target.floatRectangle = { left, top, width, height };
        return;
    }

    auto pixels = ProportionalPlacement::snapToPixels (left, top, width, height);

    // The two edges of each side round independently, so the rounded cell can lose its square.
    if (item.keepSquare)
    {
        // A 10.5-pixel square at (0.5, 0) snaps to 11 by 10 and is cut to 10 by 10 here; integer
        // division leaves an odd spare pixel at the right or bottom.
        const auto side = juce::jmin (pixels.getWidth(), pixels.getHeight());
        pixels = { pixels.getX() + (pixels.getWidth() - side) / 2, pixels.getY() + (pixels.getHeight() - side) / 2,
                   side, side };
    }

    item.target.placePixels (pixels);
}
