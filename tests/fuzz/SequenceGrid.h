#pragma once

// The step sequencer's grid as the sequencer targets check it.

#include "FuzzHarness.h"
#include "sequencer/device/SequenceBlock.h"
#include "sequencer/device/SequenceNotes.h"

namespace Fuzz
{
/** A sequencer grid that requires every change to land on a step and slot it has, with a note and
    velocity no higher than `highest` and switched on exactly when the velocity is not 0. */
class CheckingGrid final : public SequenceNotes::Target
{
public:
    CheckingGrid (int slots, int highestValue)
        : slotsPerStep (slots)
        , highest (highestValue)
    {
    }

    void setNote (int step, int note, int velocity, bool on, int slot) override
    {
        Fuzz::require (isStep (step) && slot >= 0 && slot < slotsPerStep && isWithin (note, 0, highest) &&
                           isWithin (velocity, 0, highest) && on == (velocity != 0),
                       "a note sets a note on a step and slot of the grid");
    }

    void clearAllNotes() override {}

    void clearStep (int step) override { Fuzz::require (isStep (step), "a step edit clears a step of the grid"); }

    static bool isStep (int step) { return step >= 0 && step < SequenceBlock::numSteps; }

private:
    int slotsPerStep;
    int highest;
};
} // namespace Fuzz
