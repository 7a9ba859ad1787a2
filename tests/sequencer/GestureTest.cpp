// The steps grid's gestures: what each mode and gesture reports at release, the marks the pointer
// leaves on the way, velocity drags, and moves and copies of a selection.

#include "GridRig.h"
#include "support/gui/OnScreen.h"

#include <functional>

using namespace GridTest;

namespace
{
constexpr int C3 = 48, D3 = 50;

// One row of the table below. The set-up runs before the modes are chosen and the gesture after;
// `reports` must match in content and in order, and an empty list means that the gesture may
// report nothing.
struct ReportCase
{
    const char* what;
    bool draw, velocity;
    std::function<void (GridRig&)> setUp, gesture;
    std::vector<std::string> reports;
};
} // namespace

TEST (StepGridGestures, EachModeAndGestureReportsItsChangesAtRelease)
{
    // Makes a set-up that puts the notes in the order given, each with velocity 40 + step. A note
    // from step 2 has 42 and one from step 3 has 43, so an on-report after a move or copy tells
    // which note it came from.
    const auto notes = [] (std::initializer_list<std::pair<int, int>> list)
    {
        // The list is copied into a vector because an initializer_list does not own its elements:
        // they would be gone by the time the loop at the end runs the set-up.
        return [stepNotes = std::vector (list)] (GridRig& rig)
        {
            for (const auto& [step, note] : stepNotes)
                rig.put (step, note, 40 + step);
        };
    };
    const auto none = [] (GridRig&) {};
    // The reports of a row filled from `from` to `to`, both included, in rising step order and in
    // slot 0. A drag to the left expects this order too, since the reports follow the steps and
    // not the pointer.
    const auto rowOn = [] (int note, int from, int to, int velocity)
    {
        std::vector<std::string> reports;
        for (int step = from; step <= to; ++step)
            reports.push_back (onReport (step, note, 0, velocity));
        return reports;
    };

    const ReportCase cases[] = {
        { "draw: click on an empty cell",
          true,
          false,
          none,
          [] (GridRig& r) { r.click (2, 60); },
          { onReport (2, 60, 0, 100) } },
        { "draw: the note takes the step's first free slot",
          true,
          false,
          notes ({ { 2, 61 }, { 2, 62 } }),
          [] (GridRig& r)
          {
              // The set-up gave 2/61 slot 0 and 2/62 slot 1. Switching 2/61 off leaves a gap below
              // a used slot, and the click must fill slot 0, not go on to slot 2. The expected
              // list has no off-report, so this preparation must not reach the log.
              r.grid.getStep (2).switchNoteOff (r.cell (2, 61), &r.grid.getMidiInterface());
              r.click (2, 60);
          },
          { onReport (2, 60, 0, 100) } },
        { "draw velo: click on an empty cell",
          true,
          true,
          none,
          [] (GridRig& r) { r.click (2, 60); },
          { onReport (2, 60, 0, 100) } },
        { "draw: click in a full step",
          true,
          false,
          [] (GridRig& r) { r.fillStep (2, 60); },
          [] (GridRig& r) { r.click (2, 50); },
          {} },
        { "draw: click on a note",
          true,
          false,
          notes ({ { 2, 60 } }),
          [] (GridRig& r) { r.click (2, 60); },
          { offReport (2, 60, 0) } },
        { "draw: drag from an empty cell fills the row reached",
          true,
          false,
          notes ({ { 4, D3 } }),
          [] (GridRig& r) { r.dragAcross (2, C3, 6, D3); },
          { onReport (2, D3, 0, 100), onReport (3, D3, 0, 100), onReport (5, D3, 0, 100), onReport (6, D3, 0, 100) } },
        { "draw velo: drag from an empty cell fills the press row", true, true, none,
          [] (GridRig& r) {
              // In Velo mode the row stays at the pressed C3 though the pointer ends on D3, and
              // the travel sets the velocity: 60 of 600 pixels is 12.7 of 127, cut to 12, so 100
              // becomes 112.
              r.dragAcross (2, C3, 6, D3, { 0, -60 });
          },
          rowOn (C3, 2, 6, 112) },
        { "draw: a drag to the left fills the same row", true, false, none,
          [] (GridRig& r) { r.dragAcross (6, C3, 2, C3); }, rowOn (C3, 2, 6, 100) },
        { "draw: drag from a note erases the rectangle",
          true,
          false,
          notes ({ { 1, 60 }, { 3, 62 }, { 2, 61 }, { 3, 60 }, { 5, 60 }, { 2, 65 } }),
          [] (GridRig& r) { r.dragAcross (3, 62, 1, 60); },
          { offReport (1, 60, 0), offReport (3, 60, 1), offReport (2, 61, 0), offReport (3, 62, 0) } },
        { "edit: click on a note", false, false, notes ({ { 2, 60 } }), [] (GridRig& r) { r.click (2, 60); }, {} },
        { "edit: click on an empty cell",
          false,
          false,
          notes ({ { 2, 60 } }),
          [] (GridRig& r) { r.click (3, 60); },
          {} },
        { "edit: range selection",
          false,
          false,
          notes ({ { 2, 60 }, { 3, 61 } }),
          [] (GridRig& r) { r.dragAcross (1, 59, 4, 62); },
          {} },
        { "edit velo: range selection",
          false,
          true,
          notes ({ { 2, 60 }, { 3, 61 } }),
          [] (GridRig& r) {
              r.dragAcross (1, 59, 4, 62, { 90, -90 });
          },
          {} },
        { "edit: move",
          false,
          false,
          notes ({ { 2, 60 }, { 3, 61 } }),
          [] (GridRig& r)
          {
              r.dragAcross (1, 59, 4, 62);
              // Grabbing 2/60 and letting go at 4/59 gives an offset of two steps on and one note
              // down, which applies to the whole selection: 3/61 goes to 5/60. The off-reports
              // come before the on-reports, and the velocities 42 and 43 travel along.
              r.dragAcross (2, 60, 4, 59);
          },
          { offReport (2, 60, 0), offReport (3, 61, 0), onReport (4, 59, 0, 42), onReport (5, 60, 0, 43) } },
        { "edit: move onto a note",
          false,
          false,
          notes ({ { 2, 60 }, { 4, 59 } }),
          [] (GridRig& r) { r.dragAcross (2, 60, 4, 59); },
          { offReport (2, 60, 0), onReport (4, 59, 0, 42) } },
        { "edit: copy",
          false,
          false,
          notes ({ { 2, 60 }, { 3, 61 } }),
          [] (GridRig& r)
          {
              r.dragAcross (1, 59, 4, 62);
              // Alt has to be held at the release, which then reports the destinations alone; the
              // same drag without it also switches 2/60 and 3/61 off.
              r.setAlt (true);
              r.dragAcross (2, 60, 4, 59);
          },
          { onReport (4, 59, 0, 42), onReport (5, 60, 0, 43) } },
        { "edit: copy onto a note",
          false,
          false,
          notes ({ { 2, 60 }, { 4, 59 } }),
          [] (GridRig& r)
          {
              r.setAlt (true);
              // No selection is made first: the press itself takes the unselected 2/60. 4/59 is on
              // already with velocity 44, and the copy gives it 42 in the slot it has, with no
              // off-report and no second slot.
              r.dragAcross (2, 60, 4, 59);
          },
          { onReport (4, 59, 0, 42) } },
        { "edit velo: click on a note reports the selection's velocities",
          false,
          true,
          notes ({ { 2, 60 }, { 3, 61 }, { 5, 62 } }),
          [] (GridRig& r)
          {
              r.dragAcross (1, 59, 4, 62);
              // A click has no travel, yet in Velo mode its release reports each selected note
              // with the velocity it has. 5/62 lies outside the rectangle and must be missing.
              r.click (3, 61);
          },
          { onReport (2, 60, 0, 42), onReport (3, 61, 0, 43) } },
        { "edit velo: drag from a note",
          false,
          true,
          notes ({ { 2, 60 }, { 3, 61 } }),
          [] (GridRig& r)
          {
              r.dragAcross (1, 59, 4, 62);
              // Only the travel counts here, not the cell reached: 9/50 does not move the notes.
              // 60 right and 60 up make 120 of 600 pixels, 25.4 of 127, cut to 25, so 42 becomes
              // 67 and 43 becomes 68.
              r.dragAcross (3, 61, 9, 50, { 60, -60 });
          },
          { onReport (2, 60, 0, 67), onReport (3, 61, 0, 68) } },
        { "backspace",
          false,
          false,
          notes ({ { 2, 60 }, { 3, 61 } }),
          [] (GridRig& r)
          {
              r.dragAcross (1, 59, 4, 62);
              r.grid.keyPressed (juce::KeyPress (juce::KeyPress::backspaceKey));
          },
          { offReport (2, 60, 0), offReport (3, 61, 0) } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        GridRig rig;
        c.setUp (rig);
        rig.setModes (c.draw, c.velocity);
        c.gesture (rig);

        EXPECT_EQ (rig.log.take(), c.reports);
        EXPECT_TRUE (rig.marked().empty()) << "every mark goes at release";
        EXPECT_FALSE (rig.gestures().isGestureRunning());
    }
}

TEST (StepGridGestures, TheCellsShowWhatAReleaseWillDo)
{
    GridRig rig;
    rig.fillStep (4, 60);
    rig.put (1, 50);

    // Drawing into a full step shows the cell without room.
    rig.press (4, 50);
    EXPECT_TRUE (rig.cell (4, 50).getMarks().noRoom);
    EXPECT_TRUE (rig.cell (4, 50).getMarks().add);
    rig.drag (4, 52);
    EXPECT_FALSE (rig.cell (4, 50).getMarks().noRoom) << "the press cell left the range";
    EXPECT_TRUE (rig.cell (4, 52).getMarks().noRoom);
    // The row now spans steps 4 and 5. The full step is marked but does not block its neighbour,
    // so the release reports 5/50 alone.
    rig.drag (5, 50);
    EXPECT_EQ (rig.marked(), (std::vector<std::string> { "4/50", "5/50" }));
    EXPECT_TRUE (rig.cell (4, 50).getMarks().noRoom);
    rig.release (5, 50);
    EXPECT_EQ (rig.log.take(), (std::vector { onReport (5, 50, 0, 100) }));

    // Erasing marks the notes to go, and only the empty cells of the rectangle as previewed.
    rig.press (1, 50);
    // The rectangle covers steps 1 to 5 and notes 50 to 61. It holds the notes 1/50, 4/60 and
    // 4/61, and 5/50 drawn just before, while 2/55 is empty.
    rig.drag (5, 61);
    EXPECT_TRUE (rig.cell (1, 50).getMarks().removal);
    EXPECT_TRUE (rig.cell (4, 61).getMarks().removal);
    EXPECT_FALSE (rig.cell (2, 55).getMarks().removal);
    EXPECT_TRUE (rig.cell (2, 55).getMarks().preview);
    rig.drag (1, 50);
    EXPECT_EQ (rig.marked(), (std::vector<std::string> { "1/50" }));
    rig.release (1, 50);
    EXPECT_EQ (rig.log.take(), (std::vector { offReport (1, 50, 0) }));
}

TEST (StepGridGestures, AVerticalVelocityDragAddsTheGridsHeightAs127)
{
    struct Case
    {
        // Upward travel is negative. The change is travel * 127 / 600 cut towards zero, and the
        // sum is held within 1 to 127: 150 down is 31.75, so 100 - 31 = 69; 300 up is 63.5, so 163
        // becomes 127; 1200 down is 254, so the result stops at 1.
        juce::Point<int> travel;
        int velocity;
    };

    // The grid is 600 pixels high; drawing in Velo mode counts the vertical travel only.
    for (const auto& c : { Case { { 0, -300 }, 127 }, Case { { 0, -60 }, 112 }, Case { { 200, -60 }, 112 },
                           Case { { 0, 150 }, 69 }, Case { { 0, 1200 }, 1 } })
    {
        SCOPED_TRACE (c.travel.toString());
        GridRig rig;
        rig.setModes (true, true);
        rig.press (2, 60);
        // The pointer reaches row 64, but Velo mode fills row 60, where the press was; that is why
        // the checks read 3/60.
        rig.drag (3, 64, c.travel);
        EXPECT_EQ (rig.cell (3, 60).getShownVelocity(), c.velocity) << "shown while dragging";
        // While the button is held only the shown velocity changes; the cell's own value is
        // written at release.
        EXPECT_EQ (rig.cell (3, 60).getVelocity(), 100);
        rig.release (3, 64, c.travel);
        EXPECT_EQ (rig.log.take(), (std::vector { onReport (2, 60, 0, c.velocity), onReport (3, 60, 0, c.velocity) }));
        EXPECT_EQ (rig.cell (3, 60).getVelocity(), c.velocity);
    }

    // In Edit mode both directions count: 60 up and 60 right on 600 pixels add 25.
    GridRig rig;
    rig.put (2, 60, 100);
    rig.put (3, 61, 120);
    rig.setModes (false, true);
    rig.dragAcross (1, 59, 4, 62);
    // 2/60 is already selected, so pressing it keeps 3/61 in the selection and both velocities
    // follow. 120 + 25 would be 145 and is held at 127.
    rig.press (2, 60);
    rig.drag (2, 60, { 60, -60 });
    EXPECT_EQ (rig.cell (2, 60).getShownVelocity(), 125);
    EXPECT_EQ (rig.cell (3, 61).getShownVelocity(), 127);
    rig.release (2, 60, { 60, -60 });
    EXPECT_EQ (rig.log.take(), (std::vector { onReport (2, 60, 0, 125), onReport (3, 61, 0, 127) }));
}

TEST (StepGridGestures, EditModeSelectsByClickAndRectangle)
{
    GridRig rig;
    for (const auto& [step, note] : { std::pair { 1, 60 }, { 2, 62 }, { 2, 63 }, { 6, 60 } })
        rig.put (step, note);
    rig.setModes (false, false);

    rig.click (2, 62);
    EXPECT_EQ (rig.selection(), (std::vector<std::string> { "2/62" }));
    EXPECT_TRUE (rig.cell (2, 62).getMarks().selected);

    rig.click (1, 60);
    EXPECT_EQ (rig.selection(), (std::vector<std::string> { "1/60" })) << "a click on another note selects it alone";

    rig.click (3, 60);
    EXPECT_TRUE (rig.selection().empty()) << "a click on an empty cell clears the selection";

    // A press that found no cell starts nothing.
    rig.gestures().mouseDown ({});
    rig.drag (2, 62);
    rig.release (2, 62);
    EXPECT_TRUE (rig.selection().empty());
    EXPECT_TRUE (rig.marked().empty());

    // The drag runs from the upper right corner to the lower left, so the rectangle must put its
    // corners in order: steps 0 to 3, notes 60 to 63. 6/60 lies outside.
    rig.dragAcross (3, 63, 0, 60);
    EXPECT_EQ (rig.selection(), (std::vector<std::string> { "1/60", "2/62", "2/63" }));
    EXPECT_FALSE (rig.cell (6, 60).getMarks().selected);

    // A press and release on a selected note changes nothing.
    rig.click (2, 63);
    EXPECT_EQ (rig.selection(), (std::vector<std::string> { "1/60", "2/62", "2/63" }));
    EXPECT_TRUE (rig.log.reports.empty());

    rig.gestures().setVelocityMode (true);
    EXPECT_EQ (rig.selection().size(), 3u) << "Drag and Velo share the selection";
    rig.gestures().setDrawMode (true);
    EXPECT_TRUE (rig.selection().empty());
    EXPECT_FALSE (rig.cell (2, 62).getMarks().selected);
}

TEST (StepGridGestures, AMovePreviewsItsDestinationsAndAltSwitchesToACopy)
{
    GridRig rig;
    rig.put (1, 60, 70);
    rig.put (2, 62, 80);
    rig.setModes (false, false);
    rig.dragAcross (0, 59, 3, 63);

    rig.press (1, 60);
    rig.drag (2, 60);
    EXPECT_TRUE (rig.cell (1, 60).getMarks().removal);
    EXPECT_TRUE (rig.cell (2, 62).getMarks().removal);
    EXPECT_TRUE (rig.cell (2, 60).getMarks().dropOutline);
    EXPECT_TRUE (rig.cell (3, 62).getMarks().dropOutline);

    // No drag follows the key: the marks must be worked out again from the last pointer position.
    rig.setAlt (true);
    EXPECT_FALSE (rig.cell (1, 60).getMarks().removal) << "a copy leaves the notes where they are";
    EXPECT_FALSE (rig.cell (2, 62).getMarks().removal);
    EXPECT_TRUE (rig.cell (3, 62).getMarks().dropOutline);

    rig.setAlt (false);
    EXPECT_TRUE (rig.cell (1, 60).getMarks().removal);
    rig.release (2, 60);

    EXPECT_EQ (rig.log.take(), (std::vector { offReport (1, 60, 0), offReport (2, 62, 0), onReport (2, 60, 0, 70),
                                              onReport (3, 62, 0, 80) }));
    EXPECT_EQ (rig.notesOn(), (std::vector<std::string> { "2/60", "3/62" }));
    EXPECT_EQ (rig.selection(), (std::vector<std::string> { "2/60", "3/62" })) << "the moved notes stay selected";
    EXPECT_TRUE (rig.marked().empty());
}

TEST (StepGridGestures, MovedNotesKeepTheirOwnVelocitiesWhenOneLandsWhereAnotherLeft)
{
    GridRig rig;
    rig.put (1, 60, 30);
    rig.put (2, 60, 90);
    rig.put (3, 60, 120);
    rig.setModes (false, false);
    rig.dragAcross (0, 60, 3, 60);
    // Each note moves one step and lands on the cell the next one leaves: 30 from step 1 goes to
    // step 2, where 90 was. The velocities must be taken before a destination is written, or 30
    // would be passed on along the row.
    rig.dragAcross (1, 60, 2, 60);

    EXPECT_EQ (rig.notesOn(), (std::vector<std::string> { "2/60", "3/60", "4/60" }));
    EXPECT_EQ (rig.cell (2, 60).getVelocity(), 30);
    EXPECT_EQ (rig.cell (3, 60).getVelocity(), 90);
    EXPECT_EQ (rig.cell (4, 60).getVelocity(), 120);
}

TEST (StepGridGestures, AMoveLosesNotesWithoutRoomOrBeyondTheGridAndShowsItFirst)
{
    struct Case
    {
        const char* what;
        int toStep;
        std::vector<std::string> noRoom, removal, reports, notesOn;
    };

    // Notes 1/60 and 62/60 are selected and step 4 is full: moving by two steps takes the second
    // past step 63, by three the first onto the full step as well.
    const Case cases[] = {
        { "beyond step 63",
          3,
          {},
          { "1/60", "62/60" },
          { offReport (1, 60, 0), offReport (62, 60, 0), onReport (3, 60, 0, 100) },
          { "3/60" } },
        { "beyond step 63 and onto a full step",
          4,
          { "4/60" },
          { "1/60", "62/60" },
          { offReport (1, 60, 0), offReport (62, 60, 0) },
          {} },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        GridRig rig;
        rig.put (1, 60);
        rig.put (62, 60);
        // Fills step 4 with notes 61 to 68, so 4/60 itself is empty but the step has no slot for
        // it. The selection below stops at row 60 and leaves these notes out.
        rig.fillStep (4, 61);
        rig.setModes (false, false);
        rig.dragAcross (0, 59, 63, 60);
        ASSERT_EQ (rig.selection(), (std::vector<std::string> { "1/60", "62/60" }));

        // Lists the cells of row 60 for which the flag holds, over all 64 steps and not only the
        // 16 shown. Other rows are left out because the filling of step 4 would otherwise appear
        // among the notes that are on.
        const auto row60 = [&rig] (auto flag)
        {
            std::vector<std::string> cells;
            for (int step = 0; step < 64; ++step)
                if (flag (rig.cell (step, 60)))
                    cells.push_back (std::to_string (step) + "/60");
            return cells;
        };

        rig.press (1, 60);
        rig.drag (c.toStep, 60);
        EXPECT_EQ (row60 ([] (auto& cell) { return cell.getMarks().noRoom; }), c.noRoom);
        EXPECT_EQ (row60 ([] (auto& cell) { return cell.getMarks().removal; }), c.removal);

        rig.release (c.toStep, 60);
        // A note without a destination is still switched off at its old place. Moving by two, 62 +
        // 2 = 64 is past the last step and only 1/60 arrives, at 3/60; moving by three, 1 + 3 = 4
        // is full and both are gone.
        EXPECT_EQ (rig.log.take(), c.reports);
        EXPECT_EQ (row60 ([] (auto& cell) { return cell.isOn(); }), c.notesOn);
        EXPECT_TRUE (rig.marked().empty());
    }
}

TEST (StepGridGestures, MouseEventsOnTheCellsReachTheGridWhichLeavesATraceUntilRelease)
{
    GridRig rig; // 16 steps of 50 pixels, 24 rows of 25 pixels
    rig.put (4, 70, 90);
    OnScreen pointer (rig.grid);

    // Alt pressed and let go during a move, over a cell: the preview follows.
    rig.setModes (false, false);
    pointer.press (rig.centreOf (4, 70).roundToInt());
    EXPECT_TRUE (rig.grid.hasKeyboardFocus (false)) << "a press on a cell gives the grid the keys";
    pointer.dragTo (rig.centreOf (6, 70).roundToInt());
    EXPECT_TRUE (rig.cell (4, 70).getMarks().removal);
    pointer.setModifierKeys (juce::ModifierKeys::altModifier);
    EXPECT_FALSE (rig.cell (4, 70).getMarks().removal);
    // Alt is still held, so 4/70 stays on and only the copy at 6/70 is reported. Both notes have
    // slot 0 of their steps, which matters for the drawing below.
    pointer.release (rig.centreOf (6, 70).roundToInt());
    EXPECT_EQ (rig.log.take(), (std::vector { onReport (6, 70, 0, 90) }));
    pointer.setModifierKeys ({});

    // Drawing past the right and the lower edge keeps hitting the edge cells.
    rig.setModes (true, false);
    const auto start = rig.centreOf (2, 70);
    pointer.press (start.roundToInt());
    EXPECT_FALSE (rig.grid.getDragTrace().has_value());
    // The point lies outside the 800 x 600 grid; the cell hit is the nearest one, step 15 and note
    // 48, while the trace keeps the point itself.
    pointer.dragTo ({ 900, 700 });

    const auto trace = rig.grid.getDragTrace();
    ASSERT_TRUE (trace.has_value());
    EXPECT_EQ (trace->getStart(), start.roundToInt().toFloat());
    EXPECT_EQ (trace->getEnd(), juce::Point<float> (900.0f, 700.0f));
    EXPECT_TRUE (rig.cell (15, 48).getMarks().add);

    pointer.release ({ 900, 700 });
    EXPECT_FALSE (rig.grid.getDragTrace().has_value());

    std::vector<std::string> expected;
    // The row runs from the pressed step 2 to step 15. Steps 4 and 6 already hold note 70 in slot
    // 0, so note 48 takes slot 1 there.
    for (int step = 2; step < 16; ++step)
        expected.push_back (onReport (step, 48, step == 4 || step == 6 ? 1 : 0, 100));
    EXPECT_EQ (rig.log.take(), expected) << "the row reached is the lowest shown";
}
