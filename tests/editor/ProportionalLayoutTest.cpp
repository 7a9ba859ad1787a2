/*
 * Checks two layout helpers that divide an area into units, plus small widget factories and a tap
 * timer driven by a hand-moved clock. A layout test registers its targets by reference, calls
 * performLayout with an area, then reads the rectangles or component bounds that were filled in.
 * Expected numbers come from rounding a cell's edges, not its width, to whole pixels, so
 * neighbours share an edge. Argument order differs: ProportionalLayout takes rows before columns,
 * ProportionalGrid columns before rows. They also differ on an empty area, which the first ignores
 * and the second still lays out.
 */
#include "editor/layout/ProportionalLayout.h"
#include "editor/layout/EditorWidgets.h"
#include "editor/layout/ProportionalGrid.h"
#include "editor/layout/TapTempoTimer.h"
#include "support/ManualClock.h"

#include <gtest/gtest.h>

namespace
{
using IntRect = juce::Rectangle<int>;
using FloatRect = juce::Rectangle<float>;
} // namespace

//==============================================================================
TEST (ProportionalLayout, ThreeEqualItemsTileTheAreaWithoutGapOrOverlap)
{
    ProportionalLayout layout (1, 3);
    IntRect cells[3];

    for (int i = 0; i < 3; ++i)
        layout.addItem (cells[i], i, 0, 1, 1);

    // A unit is 33.33 pixels wide, so the edges fall at 10, 43.33, 76.67 and 110 and round to 10,
    // 43, 77 and 110. The spare pixel therefore lands in the middle cell.
    layout.performLayout ({ 10, 20, 100, 30 });

    EXPECT_EQ (cells[0], IntRect (10, 20, 33, 30));
    EXPECT_EQ (cells[1], IntRect (43, 20, 34, 30));
    EXPECT_EQ (cells[2], IntRect (77, 20, 33, 30));
}

TEST (ProportionalLayout, EdgesRoundHalvesToTheEvenPixel)
{
    // 2.5 pixels per unit: the shared edge at 2.5 rounds to 2 and the one at 7.5 to 8.
    ProportionalLayout layout (1, 4);
    IntRect cells[4];

    for (int i = 0; i < 4; ++i)
        layout.addItem (cells[i], i, 0, 1, 1);

    layout.performLayout ({ 0, 0, 10, 10 });

    // The rounded edges are 0, 2, 5, 8 and 10. Rounding halves upwards would move the first shared
    // edge to 3 and give widths 3, 2, 3, 2 instead.
    EXPECT_EQ (cells[0], IntRect (0, 0, 2, 10));
    EXPECT_EQ (cells[1], IntRect (2, 0, 3, 10));
    EXPECT_EQ (cells[2], IntRect (5, 0, 3, 10));
    EXPECT_EQ (cells[3], IntRect (8, 0, 2, 10));
}

TEST (ProportionalLayout, PlacesEveryKindOfTarget)
{
    ProportionalLayout inner (2, 1);
    IntRect innerBottom;
    inner.addItem (innerBottom, 0, 1, 1, 1);

    juce::Component component;
    FloatRect unrounded;
    // Over the 105 x 40 area a unit is 10.5 x 10 pixels, and the margin of 1 comes off all four
    // sides of an item. The float target spans 52.5 to 84 across, so it keeps 53.5 and a width of
    // 29.5 without rounding.
    ProportionalLayout layout (4, 10, 1.0f);
    layout.addItem (inner, 0, 0, 5, 4);
    layout.addItem (unrounded, 5, 1, 3, 1);
    // Vertical position first: row 2, column 5.
    layout.addComponent (component, 2, 5, 5, 2);

    layout.performLayout ({ 0, 0, 105, 40 });

    EXPECT_EQ (innerBottom, IntRect (1, 20, 51, 19)); // the nested layout ran inside (1, 1, 51, 38)
    EXPECT_FLOAT_EQ (unrounded.getX(), 53.5f);
    EXPECT_FLOAT_EQ (unrounded.getY(), 11.0f);
    EXPECT_FLOAT_EQ (unrounded.getWidth(), 29.5f);
    EXPECT_FLOAT_EQ (unrounded.getHeight(), 8.0f);
    // Column 5 starts at 52.5; with the margin the edges are 53.5 and 104, which round to 54 and
    // 104, hence the width of 50.
    EXPECT_EQ (component.getBounds(), IntRect (54, 21, 50, 18));
}

TEST (ProportionalLayout, MarginLargerThanTheItemGivesZeroSizeNotNegative)
{
    ProportionalLayout layout (10, 10, 6.0f);
    IntRect cell;
    // The cell is 10 x 10 at (20, 20). Taking 6 from both sides would leave a size of -2, which is
    // held at 0, while the position still moves in by the margin to 26.
    layout.addItem (cell, 2, 2, 1, 1);
    layout.performLayout ({ 0, 0, 100, 100 });

    EXPECT_EQ (cell, IntRect (26, 26, 0, 0));
}

TEST (ProportionalLayout, EmptyAreaOrNoUnitsLeaveTargetsAlone)
{
    const IntRect untouched (1, 2, 3, 4);

    // Zero width, negative height and zero rows each stop the layout before it writes to a target.
    for (const auto& [rows, columns, area] :
         { std::tuple { 4, 4, IntRect (0, 0, 0, 50) }, std::tuple { 4, 4, IntRect (0, 0, 50, -1) },
           std::tuple { 0, 4, IntRect (0, 0, 50, 50) } })
    {
        ProportionalLayout layout (rows, columns);
        auto cell = untouched;
        juce::Component component;
        component.setBounds (untouched);
        layout.addItem (cell, 0, 0, 1, 1);
        layout.addItem (component, 0, 0, 1, 1);
        layout.performLayout (area);

        EXPECT_EQ (cell, untouched);
        EXPECT_EQ (component.getBounds(), untouched);
    }
}

//==============================================================================
TEST (ProportionalGrid, PaddingIsCutToWholePixelsAndShrinksTheCallersArea)
{
    ProportionalGrid grid (2, 1, 2.7f);
    IntRect left, right;
    grid.addRectangle (left, 0, 0, 1, 1);
    grid.addRectangle (right, 1, 0, 1, 1);

    IntRect area (10, 10, 104, 50);
    // The area is passed as a variable because performLayout changes it: the padding of 2.7 is cut
    // to 2, and 104 x 50 becomes 100 x 46. The columns then divide the reduced width.
    grid.performLayout (area);

    EXPECT_EQ (area, IntRect (12, 12, 100, 46));
    EXPECT_EQ (left, IntRect (12, 12, 50, 46));
    EXPECT_EQ (right, IntRect (62, 12, 50, 46));
}

TEST (ProportionalGrid, KeepSquareItemIsCentredInItsCell)
{
    struct Case
    {
        IntRect area;
        IntRect expected;
    };

    for (const auto& c : { Case { { 0, 0, 100, 40 }, { 30, 0, 40, 40 } }, // wide: centred horizontally
                           Case { { 0, 0, 40, 100 }, { 0, 30, 40, 40 } }, // tall: centred vertically
                           Case { { 5, 5, 41, 40 }, { 6, 5, 40, 40 } } }) // the half-pixel offset 5.5 rounds to 6
    {
        ProportionalGrid grid (1, 1);
        juce::Component component;
        grid.addComponent (component, 0, 0, 1, 1, true);
        auto area = c.area;
        grid.performLayout (area);

        EXPECT_EQ (component.getBounds(), c.expected) << c.area.toString();
    }
}

TEST (ProportionalGrid, KeepSquareStaysSquareAfterRounding)
{
    // The float square (10.2 pixels at 0.4, 0.9) rounds to 11 x 10; the item is squared again.
    ProportionalGrid grid (1, 1, 0.0f, 0.4f);
    juce::Component component;
    FloatRect unrounded;
    grid.addComponent (component, 0, 0, 1, 1, true);
    grid.addFloatRectangle (unrounded, 0, 0, 1, 1);
    IntRect area (0, 0, 11, 12);
    grid.performLayout (area);

    // Across, 0.4 and 10.6 round to 0 and 11; down, 0.9 and 11.1 round to 1 and 11. The shorter
    // side, 10, becomes the size of both.
    EXPECT_EQ (component.getBounds(), IntRect (0, 1, 10, 10));
    EXPECT_FLOAT_EQ (unrounded.getWidth(), 10.2f); // a float target keeps its unrounded, unsquared cell
    EXPECT_FLOAT_EQ (unrounded.getHeight(), 11.2f);
}

TEST (ProportionalGrid, NestedGridAndEmptyAreaStillPlaceEveryItem)
{
    // One column and two rows. The outer grid hands it (102, 2, 96, 96), and its top half is the
    // 96 x 48 checked below.
    ProportionalGrid inner (1, 2);
    juce::Component top;
    inner.addComponent (top, 0, 0, 1, 1);

    ProportionalGrid grid (2, 2, 0.0f, 2.0f);
    IntRect cell (7, 7, 7, 7);
    grid.addGrid (inner, 1, 0, 1, 2);
    grid.addRectangle (cell, 0, 0, 1, 1);

    IntRect area (0, 0, 200, 100);
    grid.performLayout (area);
    EXPECT_EQ (top.getBounds(), IntRect (102, 2, 96, 48));

    // The gap of 2 still shifts the position to (32, 42), and the size stays at 0 rather than
    // going negative.
    IntRect empty (30, 40, 0, 0);
    grid.performLayout (empty);
    EXPECT_EQ (cell, IntRect (32, 42, 0, 0));
}

//==============================================================================
TEST (EditorWidgets, ZeroPaddedString)
{
    struct Case
    {
        int value, width;
        const char* expected;
    };

    // The width is a minimum, so 1234 is not cut. Zeros go in front of the finished text, sign
    // included, which is why -5 gives "0-5".
    for (const auto& c : { Case { 7, 3, "007" }, Case { 1234, 3, "1234" }, Case { -5, 3, "0-5" }, Case { 0, 0, "0" },
                           Case { 42, 5, "00042" } })
        EXPECT_EQ (toZeroPaddedString (c.value, c.width), c.expected) << c.value << " width " << c.width;
}

TEST (EditorWidgets, MakeLabelTakesNameAndText)
{
    const auto label = makeLabel ("fxName", "Delay");
    EXPECT_EQ (label->getName(), "fxName");
    EXPECT_EQ (label->getText(), "Delay");
    EXPECT_TRUE (makeEmptyLabel()->getText().isEmpty());
    EXPECT_EQ (makeSlider (juce::Slider::LinearBar, juce::Slider::NoTextBox)->getSliderStyle(),
               juce::Slider::LinearBar);
}

//==============================================================================
TEST (TapTempoTimer, ExpiryStopsItAndEmptiesTheTapList)
{
    ManualClock clock;
    juce::Array<int> tapBpms { 120, 122, 119 };
    int tapCounter = 3;
    // The timer works on the caller's list and counter themselves, so both must outlive it.
    // Constructing it does not start it.
    DravikTapTempoTimer timer (clock, tapBpms, tapCounter);
    EXPECT_FALSE (timer.isTimerRunning());

    timer.startTimer (TapTempoTimer::timeoutMs);
    // One millisecond short of the timeout nothing may have been cleared; the next advance reaches
    // it exactly.
    clock.advance (TapTempoTimer::timeoutMs - 1);
    EXPECT_EQ (tapBpms.size(), 3) << "not before its time";

    clock.advance (1);
    EXPECT_FALSE (timer.isTimerRunning());
    EXPECT_TRUE (tapBpms.isEmpty());
    EXPECT_EQ (tapCounter, 0);
    EXPECT_EQ (clock.countRunningTimers(), 0);
}
