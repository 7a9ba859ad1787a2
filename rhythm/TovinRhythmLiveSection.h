#pragma once

#include "rhythm/TovinRhythmLiveFillSection.h"
#include "rhythm/TovinRhythmPatternSection.h"

/** The live page ("LIVE"): triggers, follows and chains patterns and holds the fill grid, which it
    shows in its fill view; sends with code 4. */
class TovinRhythmLiveSection : public TovinRhythmPage
{
public:
    TovinRhythmLiveSection (TovinRhythmSection& frame, TovinRhythmPatternSection* patternPage);

    TovinRhythmLiveFillSection& getFillGrid() { return fillGrid; }

    void resized() override;

private:
    TovinRhythmLiveFillSection fillGrid;
};
