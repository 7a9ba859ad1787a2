/*
 * Finds the widest text's width per pixel of font height, and remembers it for the last list
 * measured.
 */
#include "editor/controls/WidestValueText.h"

float WidestValueText::perPixel (const juce::StringArray& texts)
{
    if (texts == measured)
        return widest;

    // A text 250 wide at this height gives 2.5, so it takes 30 at a font height of 12.
    constexpr float measuringHeight = 100.0f;
    const juce::Font font (measuringHeight);
    widest = 0.0f;
    for (const auto& text : texts)
        widest = juce::jmax (widest, font.getStringWidthFloat (text) / measuringHeight);
    measured = texts;
    return widest;
}
