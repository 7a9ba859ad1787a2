#pragma once

#include "rhythm/TovinRhythmPage.h"

class TovinRhythmLiveSection;

/** The live page's fill grid, shown while its fill view is chosen: queues a fill and sends it as
    pattern slot 127 through the frame. Its grid comes with the pattern pages. */
class TovinRhythmLiveFillSection : public TovinRhythmPage
{
public:
    TovinRhythmLiveFillSection (TovinRhythmSection& frame, TovinRhythmLiveSection& livePage)
        : TovinRhythmPage (frame)
        , live (livePage)
    {
    }

    TovinRhythmLiveSection& getLivePage() const { return live; }

private:
    TovinRhythmLiveSection& live;
};
