/*
 * Measures contrast as the WCAG ratio, from 1 for equal colours to 21 for black on white, and
 * mixes ink into a ground until a wanted ratio is reached. Alpha plays no part in the measure.
 */
#include "editor/colours/ColourContrast.h"

#include <cmath>

namespace
{
double luminanceOf (juce::Colour colour)
{
    const auto linear = [] (juce::uint8 level)
    {
        const auto c = level / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow ((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear (colour.getRed()) + 0.7152 * linear (colour.getGreen()) + 0.0722 * linear (colour.getBlue());
}
} // namespace

double ColourContrast::between (juce::Colour a, juce::Colour b)
{
    const auto la = luminanceOf (a), lb = luminanceOf (b);
    return (juce::jmax (la, lb) + 0.05) / (juce::jmin (la, lb) + 0.05);
}

juce::Colour ColourContrast::shadeStandingOut (juce::Colour ground, juce::Colour ink, double least, float from)
{
    auto shade = ground.interpolatedWith (ink, from);
    // Stops before a share of 1, so the result can stay below `least` when the ink itself is too
    // close to the ground.
    for (auto share = from; share < 1.0f && between (shade, ground) < least; share += 1.0f / 128.0f)
        shade = ground.interpolatedWith (ink, share);
    return shade;
}
