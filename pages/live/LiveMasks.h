#pragma once

#include "editor/controls/WendraRoundRectangleMask.h"

#include <functional>
#include <vector>

/** The rounded group frames of a live page, from a table: each lies over a group of cells in one
    of the page's two layouts and shows in one view or in both. */
class LiveMasks
{
public:
    enum class View
    {
        both,
        controller, // the page's playing view
        sequencer   // its animation rows
    };

    struct Place
    {
        bool small;
        float x, y, w, h; // in that layout's grid
        View view;
        bool outline;
        bool portrait = false; // a small layout's place: in its portrait form, else in landscape
    };

    using Cell = std::function<juce::Rectangle<int> (float, float, float, float)>;

    /** The cells of a grid of `column` x `row` pixel cells. Each edge is rounded on its own, so
        cells side by side share their edge and a frame over a group of cells ends where the group's
        last control ends: a control a pixel wider would show its edge beside the frame's rounded
        end. */
    static Cell gridCells (float column, float row);

    /** Adds one frame per place to `page`, hidden; add them after the controls they lie over. */
    LiveMasks (juce::Component& page, std::vector<Place> places);

    void place (const Cell& cell, bool small, bool portrait = false);
    void show (bool small, bool sequencer, bool portrait = false);

    int size() const { return masks.size(); }
    WendraRoundRectangleMask& mask (int index) { return *masks[index]; }

private:
    const std::vector<Place> places;
    juce::OwnedArray<WendraRoundRectangleMask> masks;
};
