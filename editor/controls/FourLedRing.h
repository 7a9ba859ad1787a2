#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The four-LED symbol of the Tovin preset controls: a ring with an LED seat at its top, right,
    bottom and left points, and in each seat a dot, filled when its bit is set (bit 0 top, then
    clockwise) and outlined when clear. Bits above 3 are not shown. */
namespace FourLedRing
{
struct Size
{
    float ringDiameter, seatDiameter, dotDiameter;
};

/** Ring and seats are filled in `background` and outlined in `ink`; the dots are in `ink`. */
void draw (juce::Graphics& g, juce::Point<float> centre, const Size& size, int bits, juce::Colour background,
           juce::Colour ink);

constexpr float outlineWidth = 1.5f;
} // namespace FourLedRing
