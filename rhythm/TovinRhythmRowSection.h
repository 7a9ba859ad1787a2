#pragma once

#include "rhythm/TovinRhythmStepRow.h"

class TovinRhythmPatternSection;

/** A track of the pattern page: each step the user changes goes to the instrument at once as the
    track's step control change (CC 102 + track: the step, plus 64 when on); the long hold clears
    every row of the page. */
class TovinRhythmRowSection final : public TovinRhythmStepRow
{
public:
    TovinRhythmRowSection (TovinRhythmSection& frame, int track, TovinRhythmPatternSection& page);

private:
    void stepChanged (int step, bool on) override;
    void clearAllRows() override;

    TovinRhythmPatternSection& page;
};
