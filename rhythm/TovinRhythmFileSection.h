#pragma once

#include "rhythm/TovinRhythmPage.h"

/** The sample page inside the preset manager (SAMPLES): browses, previews and uploads samples. Its controls come with
 * the sample upload. */
class TovinRhythmFileSection : public TovinRhythmPage
{
public:
    explicit TovinRhythmFileSection (TovinRhythmSection& frame)
        : TovinRhythmPage (frame)
    {
    }
};
