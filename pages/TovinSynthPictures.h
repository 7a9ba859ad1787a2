#pragma once

#include "pages/device/TovinSynthPlayCodes.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

/** The wave pictures of the first Tovin synthesizer's pages, taken from the embedded resources
    through the framework's image cache, so every page that shows one shares its decoded copy. */
namespace TovinSynthPictures
{
juce::Image sine();
juce::Image triangle();
juce::Image saw();
juce::Image pulse();
juce::Image noise();

/** The live page's knob faces, and the picture of its EDITOR button. */
juce::Image dial (TovinSynthPlayCodes::Dial face);
juce::Image parameters();

/** Sine, triangle, saw, pulse: the LFO's shapes. */
inline std::array<juce::Image, 4> lfoShapes() { return { sine(), triangle(), saw(), pulse() }; }
} // namespace TovinSynthPictures
