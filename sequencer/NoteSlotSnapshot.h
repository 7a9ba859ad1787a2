#pragma once

#include "sequencer/NoteSlotComponent.h"

/** A cell's state before a gesture marked it, so the marks can be taken back when the pointer
    moves on or the gesture ends. */
struct NoteSlotSnapshot
{
    NoteSlotComponent* cell = nullptr;
    bool on = false;
    NoteSlotComponent::Marks marks;
    int velocity = NoteSlotComponent::defaultVelocity;
    int shownVelocity = NoteSlotComponent::defaultVelocity;

    static NoteSlotSnapshot of (NoteSlotComponent& cell)
    {
        return { &cell, cell.isOn(), cell.getMarks(), cell.getVelocity(), cell.getShownVelocity() };
    }

    /** Puts back the marks and velocities; whether the note is on is left as it is now. */
    void restore() const
    {
        cell->setMarks (marks);
        cell->setShownVelocity (shownVelocity);
        cell->setVelocity (velocity);
    }
};
