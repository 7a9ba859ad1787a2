#pragma once

#include "frames/TovinWendraFrame.h"

/** Each model's description for its frame: routing, echoes, text sliders, firmware rule, badge,
    the controls that come with each synth page in the small layout, and the three layouts. */
namespace TovinWendraFrameTables
{
const TovinWendraFrame::Description& wendra();
const TovinWendraFrame::Description& tovinSynth2();
} // namespace TovinWendraFrameTables
