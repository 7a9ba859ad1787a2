/*
 * Carries note changes both ways between the steps grid and the instrument's side: incoming notes
 * are checked, clamped and applied to their step with `this` passed along, and both cell callbacks
 * end in one report to the listener.
 */
#include "sequencer/StepsContainerMidiInterface.h"

StepsContainerMidiInterface::StepsContainerMidiInterface (juce::OwnedArray<StepComponent>& stepsToUse, int slots)
    : steps (stepsToUse)
    , slotsPerStep (slots)
{
}

void StepsContainerMidiInterface::setNote (int step, int note, int velocity, bool on, int slot)
{
    // The array gives null for a step outside it, which the check below turns into no action.
    auto* column = steps[step];

    if (column == nullptr || slot < -1 || slot >= slotsPerStep)
        return;

    auto& cell = *column->getNoteSlot (juce::jlimit (0, 127, note));
    velocity = juce::jlimit (0, 127, velocity);

    if (velocity > 0 && on)
    {
        // When the switch reports failure, the cell's velocity is left as it was.
        if (column->switchNoteOn (cell, slot, this))
            cell.setVelocity (velocity);
        return;
    }

    column->switchNoteOff (cell, this);
}

void StepsContainerMidiInterface::clearAllNotes()
{
    for (auto* step : steps)
        step->clearNotes (this);
}

void StepsContainerMidiInterface::clearStep (int step)
{
    if (auto* column = steps[step])
        column->clearNotes (this);
}

void StepsContainerMidiInterface::noteSlotChanged (NoteSlotComponent& cell) { report (cell); }

void StepsContainerMidiInterface::noteVelocityChanged (NoteSlotComponent& cell) { report (cell); }

void StepsContainerMidiInterface::report (const NoteSlotComponent& cell)
{
    if (listener != nullptr)
        listener->stepNoteChanged (cell.getStep(), cell.getNote(), cell.getSlot(), cell.isOn(),
                                   cell.isOn() ? cell.getVelocity() : 0);
}
