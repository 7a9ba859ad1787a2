#pragma once

#include "rhythm/TovinRhythmPage.h"

/** The kit page ("KIT"): the eight instruments' sounds; it and its mixer and channel panels send with code 1. Its
 * controls come with the kit pages. */
class TovinRhythmParamSection : public TovinRhythmPage
{
public:
    explicit TovinRhythmParamSection (TovinRhythmSection& frame)
        : TovinRhythmPage (frame)
    {
    }
};
