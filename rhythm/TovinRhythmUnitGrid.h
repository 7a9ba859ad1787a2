#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The rhythm pages' layout tables: an area cut into columns and rows of equal size, where every
    edge is a unit multiple rounded to the nearest pixel and each size is the difference of two
    edges, so neighbouring cells meet without gaps at any size. */
class TovinRhythmUnitGrid
{
public:
    TovinRhythmUnitGrid (juce::Rectangle<int> area, double columns, double rows)
        : origin (area.getPosition())
        , unitX (area.getWidth() / columns)
        , unitY (area.getHeight() / rows)
    {
    }

    /** The cell from column x0 to x1 and row y0 to y1. */
    juce::Rectangle<int> cell (double x0, double x1, double y0, double y1) const
    {
        const int left = juce::roundToInt (x0 * unitX), top = juce::roundToInt (y0 * unitY);
        return { origin.x + left, origin.y + top, juce::roundToInt (x1 * unitX) - left,
                 juce::roundToInt (y1 * unitY) - top };
    }

    /** Gives the component the cell from column x0 to x1 and row y0 to y1. */
    void place (juce::Component& component, double x0, double x1, double y0, double y1) const
    {
        component.setBounds (cell (x0, x1, y0, y1));
    }

    /** Part `index` of `count` equal slices of an area, top to bottom, each of the whole-pixel
        share rounded down; the last also takes the remainder. */
    static juce::Rectangle<int> slice (juce::Rectangle<int> area, int count, int index)
    {
        const int share = area.getHeight() / count;
        const int height = index == count - 1 ? area.getHeight() - share * index : share;
        return area.withY (area.getY() + share * index).withHeight (height);
    }

private:
    juce::Point<int> origin;
    double unitX, unitY;
};
