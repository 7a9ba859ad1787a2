#pragma once

#include "rhythm/TovinRhythmStepRow.h"

class TovinRhythmLiveFillSection;

/** A track of the live fill grid: a step change is an edit of the grid's fill, which reaches the
    instrument only when the fill is chosen again; the long hold clears every row of the grid. */
class TovinRhythmLiveRowSection final : public TovinRhythmStepRow
{
public:
    TovinRhythmLiveRowSection (TovinRhythmSection& frame, int track, TovinRhythmLiveFillSection& grid);

private:
    void stepChanged (int step, bool on) override;
    void clearAllRows() override;

    TovinRhythmLiveFillSection& grid;
};
