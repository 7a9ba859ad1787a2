#pragma once

#include "sequencer/NoteSlotComponent.h"

#include <array>
#include <utility>
#include <vector>

/** One step of the grid: a column of 128 note cells and the step's voice slots. A note that is on
    holds exactly one slot, and no slot is held twice; a step whose slots are all taken refuses a
    new note. The operations that switch a cell tell the cell's listener, unless it is `except`
    (changes that come from the instrument pass the bridge itself, so they are not sent back).
    The grid draws the step's cells; the step only keeps them. */
class StepComponent
{
public:
    using Except = const NoteSlotComponent::Listener*;

    static constexpr int numNotes = 128;

    StepComponent (int slotsPerStep, int stepIndex);

    int getStepIndex() const { return stepIndex; }
    int getSlotsPerStep() const { return (int) slotMap.size(); }

    /** Switches the cell on in `slot`, or in the lowest free slot for -1; a given slot is taken from
        the note that holds it. False when the cell was on already or the step is full. */
    bool switchNoteOn (NoteSlotComponent& cell, int slot, Except except);

    /** Switches the cell off and frees its slot; the report still carries that slot. */
    void switchNoteOff (NoteSlotComponent& cell, Except except);

    /** Switches off every note, from note 0 up. */
    void clearNotes (Except except);

    bool hasFreeSlot() const;
    /** Entry k is k when slot k is taken and -1 when it is free. */
    const std::vector<int>& getSlotMap() const { return slotMap; }

    /** A working copy of the slot map on which a move preview claims and frees slots. */
    void resetScratchSlots() { scratchSlotMap = slotMap; }
    void freeScratchSlot (int slot);
    /** Takes the lowest free slot of the working copy; false when there is none. */
    bool takeScratchSlot();

    /** The cell of the note, or null for a note outside 0-127. */
    NoteSlotComponent* getNoteSlot (int note);

    /** 2 on the last step inside the sequence, 1 on the first step after it, 0 elsewhere. */
    int getLengthMarker() const { return lengthMarker; }
    void setLengthMarker (int marker) { lengthMarker = marker; }

private:
    /** Takes `slot` (0 to S - 1), switching off the note that held it. */
    int claimSlot (int slot, Except except);

    const int stepIndex;
    template <size_t... notes>
    static std::array<NoteSlotComponent, numNotes> makeCells (int step, std::index_sequence<notes...>)
    {
        return { NoteSlotComponent (step, (int) notes)... };
    }

    std::array<NoteSlotComponent, numNotes> cells; // built in place, never moved: gestures hold cells by address
    std::vector<int> scratchSlotMap;
    std::vector<int> slotMap;
    int lengthMarker = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StepComponent)
};
