#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The flat square button background the Tovin and Wendra looks share: filled, then framed on the
    half-pixel grid so a 1-pixel frame stays sharp. */
namespace FlatSquareButton
{
/** Draws nothing on a button too small to hold the square. */
void draw (juce::Graphics& g, const juce::Button& button, juce::Colour fill, juce::Colour frame,
           const juce::PathStrokeType& frameStroke);
} // namespace FlatSquareButton
