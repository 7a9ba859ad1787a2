#pragma once

#include <juce_graphics/juce_graphics.h>

/** How far two colours stand apart as accessibility guidance measures it: the ratio of their
    relative luminances, each plus 0.05, from 1 (the same) to 21 (black on white). */
namespace ColourContrast
{
double between (juce::Colour a, juce::Colour b);

/** From `ground` toward `ink`, the first shade (in steps of 1/128) that stands `least` apart from
    `ground`, starting at `from` of the way; `ink` itself where none nearer does. */
juce::Colour shadeStandingOut (juce::Colour ground, juce::Colour ink, double least, float from = 0.0f);
} // namespace ColourContrast
