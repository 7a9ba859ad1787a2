// How the grid looks: one note cell's colours and velocity bar checked by pixel, and contact
// sheets of the grid under the Zelka and Dravik looks, in Draw and Edit mode and during gestures,
// written for a person to look at.

#include "GridRig.h"
#include "editor/colours/AppColourIds.h"
#include "editor/lookandfeel/ZelkaFamilyLookAndFeel.h"
#include "sequencer/NoteCellPainter.h"
#include "support/gui/OnScreen.h"
#include "support/gui/Pictures.h"

using namespace GridTest;

namespace
{
/** A sequence to look at: a bass line, chords and a run, at many velocities. */
void fillSequence (GridRig& rig)
{
    for (int step = 0; step < 16; step += 2)
        rig.put (step, 48 + (step % 8 == 6 ? 3 : 0), 40 + step * 5);
    for (const auto step : { 0, 4, 8, 12 })
        for (const auto note : { 60, 64, 67 })
            rig.put (step, note + (step == 8 ? 2 : 0), 127 - step * 4);
    for (int step = 9; step < 16; ++step)
        rig.put (step, 55 + step, 10 + step * 7);
    rig.fillStep (5, 56); // a full step: notes 56-63
}

/** The colour of the grid at a point of the cell, in the cell's own coordinates. */
juce::Colour colourAt (GridRig& rig, const NoteSlotComponent& cell, int x, int y)
{
    const auto origin = rig.grid.getCellBounds (cell.getStep(), cell.getNote()).getPosition();
    return snapshotOf (rig.grid).getPixelAt (origin.x + x, origin.y + y);
}
} // namespace

TEST (NoteCellDrawing, FillsForItsStateTintsOutsideTheSequenceAndDrawsTheVelocityBar)
{
    ZelkaLookAndFeel look;
    GridRig rig;
    rig.grid.setLookAndFeel (&look);
    auto& cell = rig.cell (0, 48); // a white key, 50 x 25 pixels
    const auto colour = [&look] (int id) { return AppColourIds::find (look, id); };
    const auto outOfSequence = colour (AppColourIds::noteSlot12ColourId);

    rig.grid.setNumSteps (16);
    EXPECT_TRUE (coloursClose (colourAt (rig, cell, 25, 5), colour (AppColourIds::noteSlot5ColourId)));

    rig.put (0, 48, 127);
    EXPECT_TRUE (coloursClose (colourAt (rig, cell, 25, 5), colour (AppColourIds::noteSlot3ColourId)));
    cell.setVelocity (1);
    EXPECT_TRUE (coloursClose (colourAt (rig, cell, 25, 5),
                               colour (AppColourIds::noteSlot2ColourId)
                                   .interpolatedWith (colour (AppColourIds::noteSlot3ColourId), 1.0f / 127.0f)));

    cell.setRemovalMark (true);
    EXPECT_TRUE (coloursClose (colourAt (rig, cell, 25, 5), colour (AppColourIds::noteSlot11ColourId)));
    cell.setRemovalMark (false);

    rig.grid.setNumSteps (0);
    EXPECT_TRUE (coloursClose (colourAt (rig, cell, 25, 5),
                               colour (AppColourIds::noteSlot2ColourId)
                                   .interpolatedWith (colour (AppColourIds::noteSlot3ColourId), 1.0f / 127.0f)
                                   .interpolatedWith (outOfSequence, 0.5f)));
    rig.grid.setNumSteps (16);

    // A selected note shows its velocity as a bar in the outline colour, from 0.05 W in.
    cell.setSelected (true);
    cell.setVelocity (127);
    const auto bar = NoteCellPainter::velocityBar (juce::Rectangle<float> (50.0f, 25.0f), 127);
    EXPECT_FLOAT_EQ (bar.getX(), 0.3f + 2.5f);
    EXPECT_FLOAT_EQ (bar.getY(), 0.3f + 8.75f);
    EXPECT_FLOAT_EQ (bar.getWidth(), 49.4f - 5.0f);
    EXPECT_FLOAT_EQ (bar.getHeight(), 24.4f - 17.5f);
    EXPECT_FLOAT_EQ (NoteCellPainter::velocityBar (juce::Rectangle<float> (50.0f, 25.0f), 1).getWidth(),
                     44.4f * (0.1f + 0.9f / 127.0f));
    EXPECT_TRUE (coloursClose (colourAt (rig, cell, 25, 12), colour (AppColourIds::noteSlot1ColourId)));
    EXPECT_TRUE (coloursClose (colourAt (rig, cell, 25, 5), colour (AppColourIds::noteSlot3ColourId)));

    // A drop outline is drawn unless the cell has no room.
    cell.setDropOutline (true);
    EXPECT_TRUE (coloursClose (colourAt (rig, cell, 1, 12), colour (AppColourIds::noteSlot7ColourId)));
    cell.setNoRoomMark (true);
    EXPECT_TRUE (coloursClose (colourAt (rig, cell, 1, 12), colour (AppColourIds::noteSlot11ColourId)));

    rig.grid.setLookAndFeel (nullptr);
}

TEST (GridPictures, TheGridInDrawAndEditModeAndDuringGestures)
{
    ZelkaLookAndFeel zelka;
    DravikLookAndFeel dravik;

    for (auto [name, look] : { std::pair<const char*, juce::LookAndFeel*> { "zelka", &zelka }, { "dravik", &dravik } })
    {
        GridRig rig;
        rig.grid.setBounds (0, 0, 480, 360);
        rig.grid.setLookAndFeel (look);
        fillSequence (rig);
        rig.grid.setNumSteps (12);
        OnScreen pointer (rig.grid);
        ContactSheet drawMode, editMode;

        drawMode.push_back ({ "sequence of 12 steps", snapshotOf (rig.grid) });

        // Draw, Velo: a row dragged upwards across the full step.
        rig.setModes (true, true);
        pointer.press (rig.centreOf (3, 55).roundToInt());
        pointer.dragTo ((rig.centreOf (7, 55) + juce::Point<float> (0.0f, -90.0f)).roundToInt());
        drawMode.push_back ({ "drawing a row, velocity up", snapshotOf (rig.grid) });
        pointer.release ((rig.centreOf (7, 55) + juce::Point<float> (0.0f, -90.0f)).roundToInt());

        // Draw: erasing a rectangle from a note.
        rig.setModes (true, false);
        pointer.press (rig.centreOf (9, 64).roundToInt());
        pointer.dragTo (rig.centreOf (13, 69).roundToInt());
        drawMode.push_back ({ "erasing", snapshotOf (rig.grid) });
        pointer.dragTo (rig.centreOf (9, 64).roundToInt());
        pointer.release (rig.centreOf (9, 64).roundToInt());

        // Edit: a selection, then moving it onto the full step.
        rig.setModes (false, false);
        pointer.press (rig.centreOf (3, 66).roundToInt());
        pointer.dragTo (rig.centreOf (4, 59).roundToInt());
        pointer.release (rig.centreOf (4, 59).roundToInt());
        editMode.push_back ({ "selection", snapshotOf (rig.grid) });

        pointer.press (rig.centreOf (4, 60).roundToInt());
        pointer.dragTo (rig.centreOf (5, 55).roundToInt());
        editMode.push_back ({ "moving onto a full step", snapshotOf (rig.grid) });
        pointer.setModifierKeys (juce::ModifierKeys::altModifier);
        pointer.dragTo (rig.centreOf (6, 59).roundToInt());
        editMode.push_back ({ "copying with Alt", snapshotOf (rig.grid) });
        pointer.release (rig.centreOf (6, 59).roundToInt());
        pointer.setModifierKeys ({});

        EXPECT_EQ (rig.log.take().size(), 4u + 1u + 2u) << "a row of four, one note erased, two copied";
        writeContactSheet (juce::String ("steps_grid_") + name + "_draw", drawMode);
        writeContactSheet (juce::String ("steps_grid_") + name + "_edit", editMode);
        rig.grid.setLookAndFeel (nullptr);
    }
}
