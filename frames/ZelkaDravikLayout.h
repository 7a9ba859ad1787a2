#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class ZelkaDravikFrame;
class ZelkaDravikPageSelector;
class ZelkaFamilyLookAndFeel;

/** Where a Zelka or Dravik frame puts its pages and controls, and its background. Every pass reads
    the layout singleton's small-screen flag and lays out either the small layout (patch bar on
    top, one page or the tab strip, transport and levels at the bottom, on a grid of 52 rows) or
    the large one (a top band of controls, the always-present pages, six main-page buttons and the
    chosen group, on a grid of 48 x 60 over an inner rectangle). Before it places anything it
    publishes the pass's two units in the singleton (the size unit as the corner radius, the margin
    unit as the edge width), for the pages to read as they lay themselves out, and sets the family
    font's height.

    The Zelka 8 computes its large-layout cells itself and makes three exceptions there; the
    Dravik 8 fits its third LFO and the joystick's settings panel; the 5S models use a wider small
    grid. Message thread only. */
class ZelkaDravikLayout
{
public:
    ZelkaDravikLayout (ZelkaDravikFrame& frame, ZelkaFamilyLookAndFeel& look, ZelkaDravikPageSelector& selector);

    void layOut();
    /** The small layout leaves the band above its controls unpainted; the large one draws an outline. */
    void paint (juce::Graphics& g) const;

    /** The grid cell of a component: x and width in columns, y and height in rows. */
    struct Cell
    {
        float x, y, w, h;
    };

    static constexpr int smallRows = 52;
    static constexpr int largeRows = 60, largeColumns = 48;
    static constexpr juce::uint32 outlineArgb = 0xFF505050;

private:
    enum class LargeCells
    {
        proportional, // the 5S models
        zelka8,       // computed by the frame, with its exceptions
        dravik8       // proportional, with LFO 3 and the joystick's settings panel
    };

    using Placement = std::vector<std::pair<juce::Component*, Cell>>;

    static LargeCells largeCellsFor (int modelId);

    void layOutSmall();
    void layOutLarge();
    void publishUnits (float sizeUnit, float marginUnit, float fontHeight);
    Placement smallCells (int columns) const;
    Placement tabStripCells (float width) const;
    Placement largeCells() const;
    void placeZelka8 (const Placement& cells, juce::Rectangle<int> inner) const;

    ZelkaDravikFrame& frame;
    ZelkaFamilyLookAndFeel& look;
    ZelkaDravikPageSelector& selector;
    const bool fiveS;
    const LargeCells largeCellsOf;
};
