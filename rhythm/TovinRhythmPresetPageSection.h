#pragma once

#include "rhythm/TovinRhythmFileSection.h"

/** The preset manager ("MANAGER"): the pattern and kit lists on the instrument and in the local
    library, and the sample page on its SAMPLES tab; sends with code 8. */
class TovinRhythmPresetPageSection : public TovinRhythmPage
{
public:
    TovinRhythmPresetPageSection (TovinRhythmSection& frame, int deviceNumber);

    TovinRhythmFileSection& getSamplePage() { return samplePage; }

    void resized() override;

private:
    TovinRhythmFileSection samplePage;
};
