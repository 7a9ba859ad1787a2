#include "rhythm/TovinRhythmPresetPageSection.h"

TovinRhythmPresetPageSection::TovinRhythmPresetPageSection (TovinRhythmSection& frame, int)
    : TovinRhythmPage (frame)
    , samplePage (frame)
{
    addChildComponent (samplePage);
}

void TovinRhythmPresetPageSection::resized() { samplePage.setBounds (getLocalBounds()); }
