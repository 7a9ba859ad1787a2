// How the sequencer page looks: a step bar's and the piano roll's colours checked by pixel, and
// sheets of the page in both modes and layouts, the note lane with a full sequence and every
// animation lane as a staircase and as a line, under the Zelka and Dravik looks, written for a
// person to look at.

#include "TabRig.h"
#include "editor/colours/AppColourIds.h"
#include "editor/lookandfeel/ZelkaFamilyLookAndFeel.h"
#include "support/gui/LayoutCheck.h"
#include "support/gui/Pictures.h"
#include "support/gui/SmallScreen.h"

#include <cmath>

using namespace TabTest;

namespace
{
/** Every slot of every step used: slot j of step s holds note 36 + (3s + 3j) % 24. */
void fillEverySlot (StepSequencerComponent& lane, int slotCount = 8)
{
    auto& midi = lane.getGrid().getMidiInterface();
    // With up to eight slots the offsets within a step, 0 to 21 in threes, stay distinct modulo
    // 24, so no two slots share a note; a ninth slot would repeat the first. Step 2, slot 7 gives
    // 36 + 27 % 24 = 39. The third argument stays within 20 to 127.
    for (int step = 0; step < StepsContainer::numSteps; ++step)
        for (int slot = 0; slot < slotCount; ++slot)
            midi.setNote (step, 36 + (3 * step + 3 * slot) % 24, 20 + (step * 7 + slot * 13) % 108, true, slot);
}

/** A different curve per lane: a sine, a ramp, a square wave and random steps. */
int curveValue (int lane, int step)
{
    // Every curve stays within 0 to 127 and depends only on lane and step, so the pictures come
    // out the same on each run.
    switch (lane)
    {
        case 1:
            // One period is 16 steps. The cast cuts towards zero, and the result runs from 4 at
            // step 12 to 124 at step 4.
            return 64 + (int) (60.0 * std::sin (step * juce::MathConstants<double>::twoPi / 16.0));
        case 2:
            return (step * 8) % 128;
        case 3:
            // Integer division groups the steps in fours: steps 0 to 3 give 110, steps 4 to 7 give
            // 20.
            return (step / 4) % 2 == 0 ? 110 : 20;
        default:
            // Looks random but is fixed. Since 37 is odd, the 128 steps take each value from 0 to
            // 127 exactly once.
            return (step * 37 + 11) % 128;
    }
}

void fillCurves (SequencerSubTab& tab)
{
    for (int lane = 1; lane <= 4; ++lane)
        for (int step = 0; step < 128; ++step)
            tab.getAnimationLane (lane).setStepValue (step, curveValue (lane, step));
}

struct Look
{
    const char* name;
    // Not owned: the look lives in the test body and has to outlast the components drawn with it.
    juce::LookAndFeel* look;
    int modelId;
};

// Renders the component afresh on each call, so a check made after a state change reads the new
// picture.
juce::Colour pixel (juce::Component& component, int x, int y) { return snapshotOf (component).getPixelAt (x, y); }
} // namespace

TEST (SequencerPictures, AStepBarIsFilledInTheSequencerColourAndDimmedOutsideTheSequence)
{
    ZelkaLookAndFeel look;
    // Expected colours are looked up in the look itself, so changing its palette does not break
    // the checks.
    const auto colour = [&look] (int id) { return AppColourIds::find (look, id); };
    AnimationLaneSlider bar (0);
    bar.setLookAndFeel (&look);
    bar.setBounds (0, 0, 40, 100);

    bar.setInsideLength (true);
    // x = 8 lies inside the bar and x = 0 on its left edge, where the frame line is drawn.
    EXPECT_TRUE (coloursClose (pixel (bar, 8, 50), colour (AppColourIds::boxColourId)));
    EXPECT_TRUE (coloursClose (pixel (bar, 0, 50), colour (AppColourIds::frameLineColourId)));
    bar.setInsideLength (false);
    // Outside the length the same pixel is an even mix of the box colour and the slot 12 colour.
    EXPECT_TRUE (coloursClose (
        pixel (bar, 8, 50),
        colour (AppColourIds::boxColourId).interpolatedWith (colour (AppColourIds::noteSlot12ColourId), 0.5f)));
    // The component only borrows the look, so it lets go of it before the look is destroyed.
    bar.setLookAndFeel (nullptr);

    PianoRollComponent roll (60.0, 12.0);
    roll.setLookAndFeel (&look);
    roll.setBounds (0, 0, 40, 120); // one octave, rows of 10 from C4 at the bottom
    // Twelve rows in 120 pixels: C4 covers y 110 to 120 and C#4 100 to 110, so 105 and 115 hit the
    // middle of a row, clear of its borders.
    EXPECT_TRUE (coloursClose (pixel (roll, 10, 105), colour (AppColourIds::frameLineColourId))) << "C#4";
    EXPECT_TRUE (coloursClose (pixel (roll, 10, 115), colour (AppColourIds::boxColourId))) << "C4";
    EXPECT_TRUE (coloursClose (pixel (roll, 36, 115), colour (AppColourIds::boxColourId))) << "beside a black key";
    roll.setLookAndFeel (nullptr);
}

TEST (SequencerPictures, ThePageInBothModesAndLayoutsUnderBothLooks)
{
    ZelkaLookAndFeel zelka;
    DravikLookAndFeel dravik;
    PictureRows rows;

    for (const auto& [name, look, modelId] : { Look { "Zelka", &zelka, 24 }, Look { "Dravik", &dravik, 25 } })
    {
        // Six pictures per look, three large and then three small. They must be added in the order
        // of the column titles given to pictureTable.
        std::vector<juce::Image> pictures;
        {
            TabRig rig (modelId);
            rig.tab.setLookAndFeel (look);
            rig.tab.setBounds (0, 0, 960, 540);
            fillCurves (rig.tab);
            // The synchronous notification lets the box's listeners react before the snapshot is
            // taken; an asynchronous one would still be waiting in the message queue.
            rig.tab.getAnimationLane (1).getSideBar().getParameterBox().setSelectedId (34, juce::sendNotificationSync);
            pictures.push_back (snapshotOf (rig.tab));

            clickOn (rig.panel().getModeButton (1));
            rig.tab.nrpnReceived (incomingNrpn (0x23, 1, 2, 24));
            fillEverySlot (rig.tab.getNoteLane());
            pictures.push_back (snapshotOf (rig.tab));

            // 3 selects Anim2 here and 2 selects Anim1 in the small layout: the box counts the
            // note lane first.
            TabRig::choose (rig.bar().getLaneBox(), 3);
            fillCurves (rig.tab);
            pictures.push_back (snapshotOf (rig.tab));
            rig.tab.setLookAndFeel (nullptr);
        }
        {
            // Declared before the rig, so the page is built in the small layout and destroyed
            // before the large one returns. The enclosing block ends it before the next look's
            // large pictures.
            const SmallScreen small;
            TabRig rig (modelId);
            rig.tab.setLookAndFeel (look);
            rig.tab.setBounds (0, 0, 480, 320);
            clickOn (rig.panel().getModeButton (1));
            rig.tab.setViewMode (SequencerSubTab::settingsView);
            pictures.push_back (snapshotOf (rig.tab));

            // The small layout shows one view at a time, so the lanes have to be switched in
            // before they can be pictured.
            rig.tab.setViewMode (SequencerSubTab::lanesView);
            fillEverySlot (rig.tab.getNoteLane());
            pictures.push_back (snapshotOf (rig.tab));

            TabRig::choose (rig.bar().getLaneBox(), 2);
            fillCurves (rig.tab);
            pictures.push_back (snapshotOf (rig.tab));
            rig.tab.setLookAndFeel (nullptr);
        }
        rows.push_back ({ name, pictures });
    }

    // Each picture at full size as well: the table is too wide to read at a glance.
    for (const auto& [name, pictures] : rows)
        for (size_t i = 0; i < pictures.size(); ++i)
            Pictures::writeForReview (pictures[i], "vaz_sequencer_snapshots",
                                      "sequencer_page_" + name.toLowerCase() + "_" + juce::String ((int) i + 1));

    const auto sheet = pictureTable (
        { "Realtime, Anim1", "Step Seq, Notes", "Step Seq, Anim2", "small: settings", "small: Notes", "small: Anim1" },
        rows);
    Pictures::expectWritten (Pictures::writeForReview (sheet, "vaz_sequencer_snapshots", "sequencer_page"));
}

TEST (SequencerPictures, EveryAnimationLaneAsAStaircaseAndAsALine)
{
    ZelkaLookAndFeel zelka;
    DravikLookAndFeel dravik;
    PictureRows rows;

    for (const auto& [name, look, modelId] : { Look { "Zelka", &zelka, 24 }, Look { "Dravik", &dravik, 25 } })
        for (int number = 1; number <= 4; ++number)
        {
            std::vector<juce::Image> pictures;
            // Step Seq comes first, to match the column titles of the sheet.
            for (const auto mode : { 1, 0 })
            {
                // The component counts lanes from 0, while number, the curves and the captions
                // count from 1.
                AnimationLaneComponent lane (modelId, number - 1);
                lane.setLookAndFeel (look);
                lane.setBounds (0, 0, 720, 140);
                lane.setSequencerMode (mode);
                // In mode 1 the window shows 16 steps of a 12-step sequence, so the last four
                // appear as outside the length. In mode 0 all 32 steps are inside.
                lane.setNumSteps (mode == 1 ? 12 : 32);
                lane.setVisibleSteps (0, mode == 1 ? 16 : 32);
                lane.setLaneParameter (33 + number);
                for (int step = 0; step < 128; ++step)
                    lane.setStepValue (step, curveValue (number, step));
                // The parameter's name must fit beside the box's arrow.
                const auto where =
                    juce::String (name) + " Anim" + juce::String (number) + " mode " + juce::String (mode);
                pictures.push_back (LayoutCheck::checkedSnapshotOf (lane, where));
                lane.setLookAndFeel (nullptr);
            }
            rows.push_back ({ juce::String (name) + " Anim" + juce::String (number), pictures });
        }

    const auto sheet = pictureTable ({ "Step Seq: 12 of 16 steps", "Realtime: 32 steps" }, rows);
    Pictures::expectWritten (Pictures::writeForReview (sheet, "vaz_sequencer_snapshots", "animation_lanes"));
}

TEST (SequencerPictures, TheNoteLaneWithAFullSequence)
{
    ZelkaLookAndFeel zelka;
    DravikLookAndFeel dravik;
    ContactSheet sheet;

    for (const auto& [name, look, modelId] : { Look { "Zelka", &zelka, 24 }, Look { "Dravik", &dravik, 25 } })
    {
        // The note lane takes no model id, but the binding has to name all three members of Look.
        juce::ignoreUnused (modelId);
        StepSequencerComponent lane (8);
        lane.setLookAndFeel (look);
        lane.setBounds (0, 0, 960, 480);
        pumpPendingMessages();
        lane.setNumSteps (48);
        fillEverySlot (lane);
        // The window starts at index 40, which is step 41. With a length of 48 its first eight
        // steps lie inside the sequence and the other eight outside, so one picture shows both.
        lane.setVisibleSteps (40, 16);
        sheet.push_back ({ juce::String (name) + ": steps 41-56 of 48", snapshotOf (lane) });
        lane.setLookAndFeel (nullptr);
    }

    Pictures::expectWritten (writeContactSheet ("sequencer_note_lane", sheet, 1));
}
