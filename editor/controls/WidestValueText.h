#pragma once

#include <juce_graphics/juce_graphics.h>

/** The widest of a dial's value texts per pixel of font height (a text's width grows in step
    with its font's height), measured again only when the texts change: a page lays out dozens
    of dials, some with a hundred values, again and again as it is built and resized. */
class WidestValueText
{
public:
    float perPixel (const juce::StringArray& texts);

private:
    juce::StringArray measured;
    float widest = 0.0f;
};
