/*
 * Chooses one of four arrangements, small or normal and with or without the scaling selector, as a
 * list of components with cells in grid units. `ProportionalLayout` then places that list over the
 * given area.
 */
#include "pages/filter/FilterPageLayout.h"

#include "editor/layout/ProportionalLayout.h"

void FilterPageLayout::perform (juce::Rectangle<int> area, bool smallLayout, const NormalCells& normal) const
{
    // Visibility is read on each call, so whoever shows or hides the selector must lay the page
    // out again.
    const auto withScaling = scaling != nullptr && scaling->isVisible();
    struct Item
    {
        juce::Component* component;
        Cell cell;
    };
    std::vector<Item> items;
    int rows = 72, columns = 40;

    if (smallLayout)
    {
        // The cells below count in this grid: with scaling, the lower knobs start at row 26, where
        // the cutoff ends (17 + 9), and end at 35 of 36.
        rows = 36;
        columns = 16;
        items = { { &title, { 0, 0, 14, 4 } }, { &picture, { 2, 5, 12, 6 } } };
        // Without scaling the type selector fits between the small knobs: resonance ends at column
        // 5, type at 11, where morph begins.
        if (withScaling)
            items.insert (items.end(), { { &type, { 4, 12, 8, 4 } },
                                         { &cutoff, { 1, 17, 7, 9 } },
                                         { scaling, { 9.5, 18, 4, 4 } },
                                         { &resonance, { 1, 26, 7, 9 } },
                                         { &morph, { 8, 26, 7, 9 } } });
        else
            items.insert (items.end(), { { &cutoff, { 0, 14, 16, 14 } },
                                         { &resonance, { 1, 29, 4, 6 } },
                                         { &morph, { 11, 29, 4, 6 } },
                                         { &type, { 5, 31, 6, 4 } } });
    }
    else
    {
        items = { { &title, { 0, 0, 10, 6 } } };
        if (withScaling)
            items.insert (items.end(), { { &picture, { 5, 3, 30, 16 } },
                                         { &type, normal.typeWithScaling },
                                         { &cutoff, { 0, 34, 20, 18 } },
                                         { scaling, { 24, 36, 12, 12 } } });
        else
            items.insert (
                items.end(),
                { { &picture, { 5, 3, 30, 12 } }, { &cutoff, normal.cutoffAlone }, { &type, normal.typeAlone } });
        // Shared by both normal arrangements: two knobs 20 wide fill the 40 columns, and 54 + 18
        // reaches the last of the 72 rows.
        items.insert (items.end(), { { &resonance, { 0, 54, 20, 18 } }, { &morph, { 20, 54, 20, 18 } } });
    }

    ProportionalLayout layout (rows, columns);
    for (const auto& item : items)
        layout.addItem (*item.component, item.cell.x, item.cell.y, item.cell.width, item.cell.height);
    layout.performLayout (area);
}
