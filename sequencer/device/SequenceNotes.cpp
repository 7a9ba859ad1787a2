/*
 * Turns the instrument's note data into calls on the target, from a whole block or from one
 * message, with velocity 0 passed on as a note switched off.
 */
#include "sequencer/device/SequenceNotes.h"

#include "sequencer/device/SequenceMessages.h"

namespace SequenceNotes
{
void readNoteBlock (const SequenceBlock::Bytes& noteBlock, int slotsPerStep, Target& target)
{
    target.clearAllNotes();

    for (int step = 0; step < SequenceBlock::numSteps; ++step)
    {
        for (int slot = 0; slot < slotsPerStep; ++slot)
        {
            // With 8 slots, slot 3 of step 2 is record 19 and starts at byte 114.
            const auto record = (step * slotsPerStep + slot) * NoteBlockLayout::recordSize;
            const auto note = SequenceBlock::byteAt (noteBlock, record + NoteBlockLayout::note);
            const auto velocity = SequenceBlock::byteAt (noteBlock, record + NoteBlockLayout::velocity);

            // One 255 is enough to skip a record. Bytes past the end of a short block read 0, so
            // those slots are set to note 0, switched off.
            if (note != NoteBlockLayout::emptySlot && velocity != NoteBlockLayout::emptySlot)
                target.setNote (step, note, velocity, velocity != 0, slot);
        }
    }
}

std::optional<int> applyStepEdit (const juce::MidiMessage& message, int slotsPerStep, Target& target)
{
    const auto edit = SequenceMessages::readStepEdit (message);

    if (!edit.has_value())
        return std::nullopt;

    using SequenceMessages::StepEditLayout::every;
    const auto oneStep = edit->step < SequenceBlock::numSteps;

    if (oneStep && edit->slot < slotsPerStep)
    {
        target.setNote (edit->step, edit->note, edit->velocity, edit->velocity != 0, edit->slot);
        return edit->step;
    }

    if (oneStep && edit->slot == every)
    {
        target.clearStep (edit->step);
        return edit->step;
    }

    // Step 127 clears the grid whatever its slot; what is left changes nothing.
    if (edit->step == every)
        target.clearAllNotes();

    return std::nullopt;
}
} // namespace SequenceNotes
