#pragma once

#include "editor/controls/TovinImageButton.h"

/** The up and down arrow buttons with which the rhythm pages step through the tracks: a held arrow
    repeats its click, first after 500 ms, then every 100 ms. */
namespace TovinRhythmArrows
{
juce::Image upImage();
juce::Image downImage();

/** Makes the button repeat while held. */
void repeatWhileHeld (juce::Button& arrow);

/** The next track from `from` one step up (-1) or down (+1), within 0-7; a track outside 0-7 (all
    tracks chosen) starts from track 0. */
int stepped (int from, int step);
} // namespace TovinRhythmArrows
