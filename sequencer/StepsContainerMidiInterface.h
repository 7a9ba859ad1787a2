#pragma once

#include "sequencer/StepComponent.h"
#include "sequencer/device/SequenceNotes.h"

/** The steps grid's bridge to the instrument. Every note a gesture switches, and every velocity it
    sets on a note that stays on, goes out through the listener with its slot. Notes from the
    instrument (note block, step edits) come in through `setNote`, `clearAllNotes` and `clearStep`
    and are not reported back. */
class StepsContainerMidiInterface : public NoteSlotComponent::Listener, public SequenceNotes::Target
{
public:
    /** The note lane, which passes each change on to the sequencer page. */
    class Listener
    {
    public:
        virtual ~Listener() = default;
        /** `velocity` is 0 for a note switched off. */
        virtual void stepNoteChanged (int step, int note, int slot, bool on, int velocity) = 0;
    };

    StepsContainerMidiInterface (juce::OwnedArray<StepComponent>& steps, int slotsPerStep);

    void setListener (Listener* newListener) { listener = newListener; }

    /** A note from the instrument. An on note with a velocity takes `slot` (or the lowest free slot
        for -1) and the velocity, unless it is on already: then it keeps both. Anything else
        switches the note off, also note 0 with velocity 0 in a given slot, which is how an empty
        record reads and so claims no slot. Steps outside 0-63 and slots outside -1 to S - 1 are
        ignored; note and velocity are clamped to 0-127. */
    void setNote (int step, int note, int velocity, bool on, int slot) override;
    void clearAllNotes() override;
    void clearStep (int step) override;

private:
    void noteSlotChanged (NoteSlotComponent& cell) override;
    void noteVelocityChanged (NoteSlotComponent& cell) override;
    void report (const NoteSlotComponent& cell);

    juce::OwnedArray<StepComponent>& steps;
    Listener* listener = nullptr;
    const int slotsPerStep;
};
