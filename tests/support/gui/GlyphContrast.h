#pragma once

#include <juce_graphics/juce_graphics.h>

#include <functional>
#include <optional>
#include <vector>

/** How a text stands out as it is drawn: thin glyphs of a small font cover few pixels whole, so
    their anti-aliased strokes never reach the ink's colour and read fainter than the colour says.
    The measure takes the pixels the text changed in a page's picture and compares the brightest
    of them (those nearest the ink, holding a tenth of the text's ink) with the ground drawn under
    them. It reads only the two pictures, so the same page measures the same on every run. */
namespace GlyphContrast
{
/** The text's glyphs as drawn against the ground under them, and the ratio of the two. */
struct Measure
{
    juce::Colour glyphs, ground;
    double ratio = 1.0;
};

/** The contrast ratio of two colours, each taken as opaque: 1 (the same) to 21 (black on white). */
double ratioOf (juce::Colour a, juce::Colour b);

/** Measures a text drawn in `ink` over the pixels of `areas` (its glyphs' boxes), from the page
    painted without glyphs (`textless`) and with them (`withText`). A pixel counts when the text
    moved it from the ground toward the ink, by the share it moved (its coverage): one that moved
    elsewhere (another text drawn over it) or not at all is no glyph pixel of this text. None when
    no pixel counts (something covers the text) or the ground is not opaque. */
std::optional<Measure> measure (const juce::Image& textless, const juce::Image& withText,
                                const std::vector<juce::Rectangle<int>>& areas, juce::Colour ink);

/** The same for a text whose ink shows differently from pixel to pixel (under a see-through
    cover): `inkAt` gives it as it shows at a pixel of the pictures. The measured pixels are those
    nearest the ink that hold `share` of the text's ink: a tenth reads the text where its strokes
    come out strongest, a half reads its strokes as most of their pixels show them. */
std::optional<Measure> measure (const juce::Image& textless, const juce::Image& withText,
                                const std::vector<juce::Rectangle<int>>& areas,
                                const std::function<juce::Colour (juce::Point<int>)>& inkAt, double share = 0.1);
} // namespace GlyphContrast
