#include "rhythm/TovinRhythmLiveSection.h"

TovinRhythmLiveSection::TovinRhythmLiveSection (TovinRhythmSection& frame, TovinRhythmPatternSection*)
    : TovinRhythmPage (frame)
    , fillGrid (frame, *this)
{
    addChildComponent (fillGrid);
}

void TovinRhythmLiveSection::resized() { fillGrid.setBounds (getLocalBounds()); }
