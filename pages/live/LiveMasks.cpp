/*
 * Keeps one mask component for each row of a place table. Masks are created in table order, so
 * index `i` means the same entry in `places` and `masks`; `place` and `show` rely on that. Callers
 * set the bounds and the visibility separately.
 */
#include "pages/live/LiveMasks.h"

LiveMasks::LiveMasks (juce::Component& page, std::vector<Place> table)
    : places (std::move (table))
{
    for (const auto& where : places)
    {
        auto* mask = masks.add (new WendraRoundRectangleMask());
        if (where.outline)
            mask->enableOutline();
        page.addChildComponent (mask);
    }
}

namespace
{
bool inLayout (const LiveMasks::Place& where, bool small, bool portrait)
{
    // The normal layout ignores `portrait`; it only tells small places apart.
    return where.small == small && (!small || where.portrait == portrait);
}
} // namespace

LiveMasks::Cell LiveMasks::gridCells (float column, float row)
{
    return [column, row] (float x, float y, float w, float h)
    {
        // With 33.3-pixel columns, cell 1 spans 33 to 67 and cell 2 starts at 67.
        const auto edge = [] (float units, float size) { return juce::roundToInt (units * size); };
        return juce::Rectangle<int>::leftTopRightBottom (edge (x, column), edge (y, row), edge (x + w, column),
                                                         edge (y + h, row));
    };
}

void LiveMasks::place (const Cell& cell, bool small, bool portrait)
{
    for (size_t i = 0; i < places.size(); ++i)
        if (const auto& where = places[i]; inLayout (where, small, portrait))
            masks[(int) i]->setBounds (cell (where.x, where.y, where.w, where.h));
}

void LiveMasks::show (bool small, bool sequencer, bool portrait)
{
    for (size_t i = 0; i < places.size(); ++i)
    {
        const auto& where = places[i];
        // Decides the view alone; `inLayout` must also agree before the mask shows.
        const bool inView = where.view == View::both || (where.view == View::sequencer) == sequencer;
        masks[(int) i]->setVisible (inLayout (where, small, portrait) && inView);
    }
}
