/*
 * Hands out the waveform pictures from the PNG data built into the program. Each call goes through
 * JUCE's image cache, so repeated calls can share one decoded picture; drawing into a returned
 * image would change it for other holders too.
 */
#include "pages/tovin_synth/TovinSynthPictures.h"

#include <BinaryData.h>

namespace TovinSynthPictures
{
juce::Image sine() { return juce::ImageCache::getFromMemory (BinaryData::sine_png, BinaryData::sine_pngSize); }
juce::Image triangle() { return juce::ImageCache::getFromMemory (BinaryData::tri_png, BinaryData::tri_pngSize); }
juce::Image saw() { return juce::ImageCache::getFromMemory (BinaryData::saw_png, BinaryData::saw_pngSize); }
juce::Image pulse() { return juce::ImageCache::getFromMemory (BinaryData::pw_png, BinaryData::pw_pngSize); }
juce::Image noise() { return juce::ImageCache::getFromMemory (BinaryData::noise_png, BinaryData::noise_pngSize); }
} // namespace TovinSynthPictures
