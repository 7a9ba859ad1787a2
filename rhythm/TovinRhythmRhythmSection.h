#pragma once

#include "rhythm/TovinRhythmPage.h"

/** The global page ("GLOBAL"): clock, tempo and grooves; sends with code 16. Its controls come with the global page. */
class TovinRhythmRhythmSection : public TovinRhythmPage
{
public:
    explicit TovinRhythmRhythmSection (TovinRhythmSection& frame)
        : TovinRhythmPage (frame)
    {
    }
};
