/*
 * Counts the shown, non-empty children of a viewport's content whose bottom lies over a pixel
 * below the visible area, unless a vertical bar of some width shows.
 */
#include "ScrollSign.h"

int ScrollSign::rowsHiddenWithoutABar (juce::Viewport& view)
{
    auto* content = view.getViewedComponent();
    const auto& bar = view.getVerticalScrollBar();
    if (content == nullptr || !content->isVisible() || (bar.isVisible() && bar.getWidth() > 0))
        return 0;
    // One pixel of slack for the rounding of proportional rows.
    const auto end = view.getViewArea().getBottom() + 1;
    auto hidden = 0;
    for (auto* row : content->getChildren())
        hidden += row->isVisible() && !row->getBounds().isEmpty() && row->getBottom() > end ? 1 : 0;
    return hidden;
}
