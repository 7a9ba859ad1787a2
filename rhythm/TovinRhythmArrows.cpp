/*
 * Loads the arrow pictures through JUCE's image cache and works out which track an arrow press
 * leads to.
 */
#include "rhythm/TovinRhythmArrows.h"

#include <BinaryData.h>

namespace TovinRhythmArrows
{
juce::Image upImage() { return juce::ImageCache::getFromMemory (BinaryData::up_png, BinaryData::up_pngSize); }

juce::Image downImage() { return juce::ImageCache::getFromMemory (BinaryData::down_png, BinaryData::down_pngSize); }

void repeatWhileHeld (juce::Button& arrow) { arrow.setRepeatSpeed (500, 100); }

int stepped (int from, int step)
{
    constexpr int lastTrack = 7;
    // From -1 a step of +1 gives 1; from 7 it stays 7.
    const int start = from >= 0 && from <= lastTrack ? from : 0;
    return juce::jlimit (0, lastTrack, start + step);
}
} // namespace TovinRhythmArrows
