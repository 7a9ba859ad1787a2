// The steps grid's data: voice slots per step, notes from the instrument, the sequence length,
// the Backspace command, and how the cells are laid out and found under the pointer.

#include "GridRig.h"
#include "sequencer/device/SequenceMessages.h"
#include "sequencer/device/SequenceNotes.h"

using namespace GridTest;

namespace
{
/** The slot invariant of one step: on notes hold distinct slots in 0 to S - 1 and the slot map
    names exactly those; off notes hold none. */
void expectSlotsConsistent (StepComponent& step)
{
    const auto& map = step.getSlotMap();
    // Counts the notes that claim each slot, so the map can be checked against the cells and not
    // just against itself.
    std::vector<int> holders (map.size(), 0);

    for (int note = 0; note < 128; ++note)
    {
        const auto& cell = *step.getNoteSlot (note);
        if (!cell.isOn())
        {
            ASSERT_EQ (cell.getSlot(), -1) << "step " << step.getStepIndex() << " note " << note;
            continue;
        }
        // The range check has to come before the count below, which uses the slot as an index.
        ASSERT_TRUE (juce::isPositiveAndBelow (cell.getSlot(), (int) map.size()));
        ++holders[(size_t) cell.getSlot()];
    }

    for (size_t k = 0; k < map.size(); ++k)
    {
        ASSERT_LE (holders[k], 1) << "slot " << k << " held twice";
        // A taken slot's entry is its own index and a free one's is -1: with slots 0 and 2 held in
        // a step of five, the map reads 0, -1, 2, -1, -1.
        ASSERT_EQ (map[k], holders[k] == 1 ? (int) k : -1) << "slot " << k;
    }
}
} // namespace

TEST (StepsGrid, AFiveSlotStepTakesFiveNotesInSlotOrderAndRefusesASixthSilently)
{
    GridRig rig (5);
    auto& step = rig.grid.getStep (3);

    // Slot -1 leaves the choice to the step, which takes the lowest free one, so note 60 + i lands
    // in slot i. The nullptr exempts no listener from the report.
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE (step.switchNoteOn (rig.cell (3, 60 + i), -1, nullptr));
    EXPECT_EQ (rig.log.take(),
               (std::vector { onReport (3, 60, 0, 100), onReport (3, 61, 1, 100), onReport (3, 62, 2, 100),
                              onReport (3, 63, 3, 100), onReport (3, 64, 4, 100) }));

    // With all five slots held the call returns false, leaves the cell off and sends no report.
    EXPECT_FALSE (step.switchNoteOn (rig.cell (3, 70), -1, nullptr));
    EXPECT_FALSE (rig.cell (3, 70).isOn());
    EXPECT_TRUE (rig.log.reports.empty());

    // A freed slot goes to the next note; the report of the removal carries the slot it had.
    rig.cell (3, 61).setVelocity (77);
    // Must come before the next switch-on: it frees slot 1, which is then the one free slot that
    // note 70 can get.
    step.switchNoteOff (rig.cell (3, 61), nullptr);
    EXPECT_TRUE (step.switchNoteOn (rig.cell (3, 70), -1, nullptr));
    // The cell's slot is already -1 when this is checked, so the removal's slot 1 can be read from
    // the report alone.
    EXPECT_EQ (rig.log.take(), (std::vector { offReport (3, 61, 1), onReport (3, 70, 1, 100) }));
    EXPECT_EQ (rig.cell (3, 61).getVelocity(), 77) << "an off note keeps its velocity";
    EXPECT_EQ (rig.cell (3, 61).getSlot(), -1);

    EXPECT_FALSE (step.switchNoteOn (rig.cell (3, 70), -1, nullptr)) << "already on";
    EXPECT_TRUE (rig.log.reports.empty());
}

TEST (StepsGrid, RandomEditsKeepEveryNoteInExactlyOneSlot)
{
    // The fixed seed makes the same build repeat the same edits, so a failure can be reproduced.
    juce::Random random (26);

    for (const auto slots : { 5, 8 })
    {
        GridRig rig (slots);
        auto& bridge = rig.grid.getMidiInterface();
        // Passing the bridge as the exception keeps a change from being reported back to it;
        // nullptr lets the report go out.
        const StepComponent::Except exceptions[] = { nullptr, &bridge };

        for (int operation = 0; operation < 4000; ++operation)
        {
            const auto stepIndex = random.nextInt (3);
            auto& step = rig.grid.getStep (stepIndex);
            // Twelve possible notes on three steps outnumber the 5 or 8 slots of a step, so full
            // steps and repeated notes come up often.
            auto& cell = rig.cell (stepIndex, random.nextInt (12));
            const auto except = exceptions[random.nextInt (2)];
            // Both states are read before the edit, because the edit may change them.
            const auto wasFull = !step.hasFreeSlot();
            const auto wasOn = cell.isOn();
            rig.log.reports.clear();

            switch (random.nextInt (6))
            {
                case 0:
                    step.switchNoteOn (cell, -1, except);
                    if (wasFull && !wasOn)
                    {
                        EXPECT_TRUE (rig.log.reports.empty()) << "a full step refuses silently";
                    }
                    break;
                case 1:
                    // Asks for a particular slot, free or taken. No single outcome is checked
                    // here, just the slot invariant after the switch.
                    step.switchNoteOn (cell, random.nextInt (slots), except);
                    break;
                case 2:
                    step.switchNoteOff (cell, except);
                    break;
                case 3: // what the instrument sends, empty records included
                    // The factor 0 or 1 turns about half the notes into note 0, velocities are 0,
                    // 60 or 120, and slots run from -1 to the last one, so records that name no
                    // slot are covered too.
                    bridge.setNote (stepIndex, cell.getNote() * random.nextInt (2), random.nextInt (3) * 60,
                                    random.nextBool(), random.nextInt (slots + 1) - 1);
                    break;
                case 4:
                    bridge.clearStep (stepIndex);
                    break;
                default:
                    step.clearNotes (except);
                    break;
            }

            // Cases 3 and 4 do not use the exception, as they go through the bridge itself; they
            // must be silent here as well.
            if (except == &bridge)
            {
                EXPECT_TRUE (rig.log.reports.empty()) << "changes the bridge makes are not reported";
            }

            // Looks at all three steps in use, so an edit that disturbs a neighbouring step is
            // caught too.
            for (int i = 0; i < 3; ++i)
                expectSlotsConsistent (rig.grid.getStep (i));
            // A failed ASSERT leaves just the helper it stands in, so the loop has to stop here or
            // it would go on editing a grid that is already broken.
            if (::testing::Test::HasFatalFailure())
                return;
        }
    }
}

TEST (StepsGrid, NotesFromTheInstrumentAreSetWithoutAReport)
{
    struct Case
    {
        const char* what;
        int note, velocity;
        bool on;
        int slot;
        std::vector<std::string> notesOn; // of step 3, as "note:slot:velocity"
        std::vector<int> slotMap;
    };

    // Step 3 of a 5-slot grid starts with notes 50 (slot 0, velocity 100), 51 (slot 1) and 52 (slot 2).
    const Case cases[] = {
        { "a new note takes its slot from the note there",
          64,
          90,
          true,
          2,
          { "50:0:100", "51:1:100", "64:2:90" },
          { 0, 1, 2, -1, -1 } },
        { "a new note in a free slot",
          64,
          90,
          true,
          4,
          { "50:0:100", "51:1:100", "52:2:100", "64:4:90" },
          { 0, 1, 2, -1, 4 } },
        { "a note that is on keeps its slot and velocity",
          51,
          20,
          true,
          4,
          { "50:0:100", "51:1:100", "52:2:100" },
          { 0, 1, 2, -1, -1 } },
        { "velocity 0 switches the note off, whatever the slot says",
          51,
          0,
          false,
          4,
          { "50:0:100", "52:2:100" },
          { 0, -1, 2, -1, -1 } },
        { "on without velocity is off", 52, 0, true, 0, { "50:0:100", "51:1:100" }, { 0, 1, -1, -1, -1 } },
        { "off with a velocity is off", 50, 90, false, 0, { "51:1:100", "52:2:100" }, { -1, 1, 2, -1, -1 } },
        { "note 0 with velocity 0 in a slot claims nothing",
          0,
          0,
          false,
          3,
          { "50:0:100", "51:1:100", "52:2:100" },
          { 0, 1, 2, -1, -1 } },
        { "note 0 with velocity 0 in a taken slot leaves its note",
          0,
          0,
          false,
          1,
          { "50:0:100", "51:1:100", "52:2:100" },
          { 0, 1, 2, -1, -1 } },
        { "note and velocity are clamped",
          300,
          200,
          true,
          3,
          { "50:0:100", "51:1:100", "52:2:100", "127:3:127" },
          { 0, 1, 2, 3, -1 } },
        { "a slot beyond the step is ignored",
          64,
          90,
          true,
          5,
          { "50:0:100", "51:1:100", "52:2:100" },
          { 0, 1, 2, -1, -1 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // A fresh grid for each case, so that no case depends on the one before it.
        GridRig rig (5);
        for (const auto note : { 50, 51, 52 })
            rig.put (3, note);
        rig.grid.getMidiInterface().setNote (3, c.note, c.velocity, c.on, c.slot);

        std::vector<std::string> on;
        // Walks up the notes, so the expected lists are ordered by note number and not by slot.
        for (int note = 0; note < 128; ++note)
            if (const auto& cell = rig.cell (3, note); cell.isOn())
                on.push_back (std::to_string (note) + ":" + std::to_string (cell.getSlot()) + ":" +
                              std::to_string (cell.getVelocity()));
        EXPECT_EQ (on, c.notesOn);
        EXPECT_EQ (rig.grid.getStep (3).getSlotMap(), c.slotMap);
        EXPECT_TRUE (rig.log.reports.empty());
    }

    // Note 0 itself is switched off by the pair.
    GridRig rig (5);
    // The note sits in slot 0 while the pair names slot 4: switching off goes by the note, so slot
    // 0 is released and the whole map ends at -1.
    rig.put (7, 0);
    rig.grid.getMidiInterface().setNote (7, 0, 0, false, 4);
    EXPECT_FALSE (rig.cell (7, 0).isOn());
    EXPECT_EQ (rig.grid.getStep (7).getSlotMap(), (std::vector { -1, -1, -1, -1, -1 }));
    EXPECT_TRUE (rig.log.reports.empty());
}

TEST (StepsGrid, AShortNoteBlockClearsTheGridAndClaimsAndReportsNothing)
{
    GridRig rig (8);
    rig.fillStep (0, 60);
    // Step 40 lies far past the end of the block below, and its note must still go.
    rig.put (40, 0);

    juce::Array<juce::uint8> block;
    // Bytes are read as note and velocity pairs, one per slot: 62 with 80 for slot 0, two empty
    // pairs, then a 64 whose velocity is cut off and which must therefore not sound in slot 3.
    for (const auto byte : { 62, 80, 0, 0, 0, 0, 64 })
        block.add ((juce::uint8) byte);
    SequenceNotes::readNoteBlock (block, 8, rig.grid.getMidiInterface());

    EXPECT_EQ (rig.notesOn(), (std::vector<std::string> { "0/62" }));
    EXPECT_EQ (rig.cell (0, 62).getVelocity(), 80);
    EXPECT_EQ (rig.grid.getStep (0).getSlotMap(), (std::vector { 0, -1, -1, -1, -1, -1, -1, -1 }));
    EXPECT_EQ (rig.grid.getStep (40).getSlotMap(), std::vector<int> (8, -1));
    EXPECT_TRUE (rig.log.reports.empty());
}

TEST (StepsGrid, IncomingStepEditsChangeTheGridSilently)
{
    GridRig rig (8);
    rig.put (3, 60);
    rig.put (3, 61);
    rig.put (3, 62);
    // Sends the edit through its MIDI form, so building the message and reading it back are tested
    // together. The result is the step that was touched, if there was a single one.
    const auto edit = [&rig] (int step, int slot, int note, int velocity)
    {
        return SequenceNotes::applyStepEdit (SequenceMessages::stepEdit (24, { step, slot, note, velocity }), 8,
                                             rig.grid.getMidiInterface());
    };

    // Slot 2 belonged to note 62, so note 64 pushes it out.
    EXPECT_EQ (edit (3, 2, 64, 90), 3);
    EXPECT_EQ (rig.notesOn(), (std::vector<std::string> { "3/60", "3/61", "3/64" }));
    EXPECT_EQ (rig.cell (3, 64).getSlot(), 2);

    // Slot 127 with note 0 and velocity 0 stands for the whole step: all three notes go, and step
    // 3 is still returned.
    EXPECT_EQ (edit (3, 127, 0, 0), 3);
    EXPECT_TRUE (rig.notesOn().empty());

    // Notes on two different steps, so that the next edit has to clear more than one step.
    edit (5, 0, 10, 10);
    edit (6, 0, 10, 10);
    // Step 127 addresses the whole sequence, so there is no single step to return.
    EXPECT_FALSE (edit (127, 0, 0, 0).has_value());
    EXPECT_TRUE (rig.notesOn().empty());
    EXPECT_TRUE (rig.log.reports.empty());
}

TEST (StepsGrid, TheSequenceLengthTintsLaterStepsAndMarksItsEnd)
{
    GridRig rig;
    const auto markers = [&rig]
    {
        std::vector<int> marked;
        for (int step = 0; step < 64; ++step)
            if (rig.grid.getStep (step).getLengthMarker() != 0)
                marked.push_back (step * 10 + rig.grid.getStep (step).getLengthMarker());
        return marked;
    };

    EXPECT_FALSE (rig.cell (0, 60).isInSequence()) << "every cell is out of sequence until a length is set";

    rig.grid.setNumSteps (16);
    EXPECT_TRUE (rig.cell (15, 127).isInSequence());
    EXPECT_FALSE (rig.cell (16, 0).isInSequence());
    EXPECT_EQ (markers(), (std::vector { 152, 161 }));

    // Shortening has to move the markers: the pair at steps 15 and 16 must be gone as well as the
    // new one set.
    rig.grid.setNumSteps (8);
    EXPECT_FALSE (rig.cell (8, 60).isInSequence());
    EXPECT_EQ (markers(), (std::vector { 72, 81 }));

    // Clamped to the 64 steps there are. The last step gets its marker 2, but no step follows it
    // to take marker 1.
    rig.grid.setNumSteps (70);
    EXPECT_EQ (rig.grid.getSequenceLength(), 64);
    EXPECT_TRUE (rig.cell (63, 0).isInSequence());
    EXPECT_EQ (markers(), (std::vector { 632 }));

    // An empty sequence has no last step, so marker 1 on step 0 is all that is left: 0 * 10 + 1.
    rig.grid.setNumSteps (0);
    EXPECT_FALSE (rig.cell (0, 0).isInSequence());
    EXPECT_EQ (markers(), (std::vector { 1 }));
}

TEST (StepsGrid, BackspaceAloneRemovesTheSelectedNotes)
{
    GridRig rig;
    rig.put (1, 60);
    rig.put (2, 62);
    rig.put (4, 64);
    rig.setModes (false, false);
    // Note 4/64 lies outside the dragged area in both step and pitch, so it must survive the
    // removal.
    rig.dragAcross (0, 59, 3, 63); // selects 1/60 and 2/62
    ASSERT_EQ (rig.selection(), (std::vector<std::string> { "1/60", "2/62" }));

    // A refused key returns false, so it stays free for others to handle, and the notes stay
    // untouched.
    for (const auto mods :
         { juce::ModifierKeys::shiftModifier, juce::ModifierKeys::ctrlModifier, juce::ModifierKeys::altModifier })
        EXPECT_FALSE (rig.grid.keyPressed (juce::KeyPress (juce::KeyPress::backspaceKey, mods, 0)));
    EXPECT_FALSE (rig.grid.keyPressed (juce::KeyPress (juce::KeyPress::deleteKey)));
    EXPECT_EQ (rig.notesOn().size(), 3u);

    EXPECT_TRUE (rig.grid.keyPressed (juce::KeyPress (juce::KeyPress::backspaceKey)));
    // Both notes were alone on their steps, hence slot 0 in each report.
    EXPECT_EQ (rig.log.take(), (std::vector { offReport (1, 60, 0), offReport (2, 62, 0) }));
    EXPECT_EQ (rig.notesOn(), (std::vector<std::string> { "4/64" }));
    EXPECT_TRUE (rig.selection().empty());
    EXPECT_FALSE (rig.cell (1, 60).getMarks().selected);
}

TEST (StepsGrid, ShowsItsWindowOfStepsAndNotesHigherNotesAbove)
{
    GridRig rig;
    rig.grid.setVisibleSteps (8, 8);
    // The window is steps 8 to 15 and notes 60 to 71, in cells of 100 x 50 pixels.
    rig.grid.setVisibleNotes (60, 12);

    EXPECT_FALSE (rig.grid.isStepShown (7));
    EXPECT_TRUE (rig.grid.isStepShown (8));
    EXPECT_TRUE (rig.grid.isStepShown (15));
    EXPECT_FALSE (rig.grid.isStepShown (16));

    EXPECT_EQ (rig.grid.getCellBounds (8, 71), juce::Rectangle<int> (0, 0, 100, 50));
    // The highest note is at the top, so note 60 starts at (71 - 60) * 50 = 550.
    EXPECT_EQ (rig.grid.getCellBounds (8, 60), juce::Rectangle<int> (0, 550, 100, 50));
    EXPECT_EQ (rig.grid.getCellBounds (15, 60), juce::Rectangle<int> (700, 550, 100, 50));
    // Cells outside the window have empty bounds, on either side of the note range and for steps
    // before the first one shown.
    EXPECT_TRUE (rig.grid.getCellBounds (8, 59).isEmpty());
    EXPECT_TRUE (rig.grid.getCellBounds (8, 72).isEmpty());
    EXPECT_TRUE (rig.grid.getCellBounds (7, 60).isEmpty());

    // The pointer finds the cell, and past the edges the edge cells.
    EXPECT_EQ (rig.grid.getCellAt ({ 150, 70 }), &rig.cell (9, 70));
    EXPECT_EQ (rig.grid.getCellAt ({ -40, 900 }), &rig.cell (8, 60));
    EXPECT_EQ (rig.grid.getCellAt ({ 5000, -3 }), &rig.cell (15, 71));
}
