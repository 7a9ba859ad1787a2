#pragma once

#include "rhythm/TovinRhythmPage.h"

/** The pattern page ("PATTERN"): the eight step rows; sends with code 2 and sends fills as pattern slot 127. Its rows
 * come with the pattern pages. */
class TovinRhythmPatternSection : public TovinRhythmPage
{
public:
    explicit TovinRhythmPatternSection (TovinRhythmSection& frame)
        : TovinRhythmPage (frame)
    {
    }
};
