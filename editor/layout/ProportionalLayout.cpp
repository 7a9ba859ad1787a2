/*
 * Converts items measured in grid units to pixels over a given area, keeping pointers to targets
 * that must still exist when it runs. performLayout() computes the scales first, since
 * layoutItem() reads them, then places the items in the order they were added. A float rectangle
 * receives the unrounded result, while other targets go through pixel snapping; a nested layout
 * then repeats the process over its snapped cell.
 */
#include "editor/layout/ProportionalLayout.h"

ProportionalLayout::ProportionalLayout (int numRows, int numColumns, float itemMargin)
    : rows (numRows)
    , columns (numColumns)
    , margin (itemMargin)
{
}

void ProportionalLayout::addItem (ProportionalLayout& nested, double x, double y, double width, double height)
{
    items.push_back ({ Target::of (nested), x, y, width, height });
}

void ProportionalLayout::addItem (juce::Rectangle<int>& target, double x, double y, double width, double height)
{
    items.push_back ({ Target::of (target), x, y, width, height });
}

void ProportionalLayout::addItem (juce::Rectangle<float>& target, double x, double y, double width, double height)
{
    items.push_back ({ Target::of (target), x, y, width, height });
}

void ProportionalLayout::addItem (juce::Component& target, double x, double y, double width, double height)
{
    items.push_back ({ Target::of (target), x, y, width, height });
}

// Swaps the coordinates back into addItem()'s x, y order; passing them straight through would
// transpose the item's position.
void ProportionalLayout::addComponent (juce::Component& component, double y, double x, double width, double height)
{
    addItem (component, x, y, width, height);
}

void ProportionalLayout::performLayout (juce::Rectangle<int> area)
{
    // A layout without units has no scale to place anything with.
    if (area.getWidth() <= 0 || area.getHeight() <= 0 || rows <= 0 || columns <= 0)
        return;

    xScale = (float) ((double) (float) area.getWidth() / columns);
    yScale = (float) ((double) (float) area.getHeight() / rows);

    for (const auto& item : items)
        layoutItem (area, item);
}

void ProportionalLayout::layoutItem (juce::Rectangle<int> area, const Item& item) const
{
    // A 300-pixel area at 0 with 12 columns has a scale of 25, so an item at x 4, 2 wide, with
    // margin 2 starts at 102 and is 46 wide.
    const auto left = (float) (area.getX() + xScale * item.x) + margin;
    const auto top = (float) (area.getY() + yScale * item.y) + margin;
    const auto width = juce::jmax (0.0f, (float) (xScale * item.width - 2.0 * margin));
    const auto height = juce::jmax (0.0f, (float) (yScale * item.height - 2.0 * margin));

    if (item.target.kind == ProportionalPlacement::Kind::floatRectangle)
        *item.target.floatRectangle = { left, top, width, height };
    else
        item.target.placePixels (ProportionalPlacement::snapToPixels (left, top, width, height));
}
