#include "GlyphContrast.h"

#include "PixelRows.h"

#include <algorithm>
#include <cmath>

namespace
{
double linearChannel (juce::uint8 channel)
{
    const auto c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow ((c + 0.055) / 1.055, 2.4);
}

double relativeLuminance (juce::Colour colour)
{
    return 0.2126 * linearChannel (colour.getRed()) + 0.7152 * linearChannel (colour.getGreen()) +
           0.0722 * linearChannel (colour.getBlue());
}

/** How far `shown` lies from `behind` toward `text` (0 to 1), where it lies on the line between
    them as a glyph's edge of that colour blends the two; none for a pixel moved elsewhere. */
std::optional<float> shareToward (juce::Colour behind, juce::Colour text, juce::Colour shown)
{
    const float b[] = { behind.getFloatRed(), behind.getFloatGreen(), behind.getFloatBlue() };
    const float t[] = { text.getFloatRed(), text.getFloatGreen(), text.getFloatBlue() };
    const float s[] = { shown.getFloatRed(), shown.getFloatGreen(), shown.getFloatBlue() };
    auto along = 0.0f, length = 0.0f;
    for (int c = 0; c < 3; ++c)
    {
        along += (s[c] - b[c]) * (t[c] - b[c]);
        length += (t[c] - b[c]) * (t[c] - b[c]);
    }
    if (length < 1.0e-4f)
        return std::nullopt;
    const auto share = along / length;
    if (share <= 0.0f || share > 1.05f)
        return std::nullopt;
    // A few levels of slack for rounding in the renderer's blend.
    constexpr auto slack = 6.0f / 255.0f;
    for (int c = 0; c < 3; ++c)
        if (std::abs (b[c] + share * (t[c] - b[c]) - s[c]) > slack)
            return std::nullopt;
    return juce::jmin (share, 1.0f);
}

struct GlyphPixel
{
    float share;
    juce::Colour shown, behind;
};

/** Sums colours, each by its weight, for their mean. */
struct ColourMean
{
    void add (juce::Colour c, double weight)
    {
        red += c.getFloatRed() * weight;
        green += c.getFloatGreen() * weight;
        blue += c.getFloatBlue() * weight;
    }

    juce::Colour of (double total) const
    {
        return juce::Colour::fromFloatRGBA ((float) (red / total), (float) (green / total), (float) (blue / total),
                                            1.0f);
    }

    double red = 0.0, green = 0.0, blue = 0.0;
};

/** Every pixel of `areas` once, in rows. */
std::vector<juce::Point<int>> pixelsOf (const std::vector<juce::Rectangle<int>>& areas)
{
    std::vector<juce::Point<int>> pixels;
    for (const auto& area : areas)
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                pixels.push_back ({ x, y });
    const auto before = [] (juce::Point<int> a, juce::Point<int> b) { return a.y != b.y ? a.y < b.y : a.x < b.x; };
    std::sort (pixels.begin(), pixels.end(), before);
    pixels.erase (std::unique (pixels.begin(), pixels.end()), pixels.end());
    return pixels;
}
} // namespace

double GlyphContrast::ratioOf (juce::Colour a, juce::Colour b)
{
    const auto la = relativeLuminance (a), lb = relativeLuminance (b);
    return (juce::jmax (la, lb) + 0.05) / (juce::jmin (la, lb) + 0.05);
}

std::optional<GlyphContrast::Measure> GlyphContrast::measure (const juce::Image& textless, const juce::Image& withText,
                                                              const std::vector<juce::Rectangle<int>>& areas,
                                                              juce::Colour ink)
{
    return measure (textless, withText, areas, [ink] (juce::Point<int>) { return ink; });
}

std::optional<GlyphContrast::Measure>
GlyphContrast::measure (const juce::Image& textless, const juce::Image& withText,
                        const std::vector<juce::Rectangle<int>>& areas,
                        const std::function<juce::Colour (juce::Point<int>)>& inkAt, double share)
{
    const PixelRows ground (textless), shown (withText);
    std::vector<GlyphPixel> glyphPixels;
    auto inkAmount = 0.0;
    for (const auto p : pixelsOf (areas))
    {
        if (!textless.getBounds().contains (p))
            continue;
        const auto behind = ground.at (p.x, p.y), pixel = shown.at (p.x, p.y);
        if (behind == pixel || !behind.isOpaque())
            continue;
        if (const auto inkShare = shareToward (behind, behind.overlaidWith (inkAt (p)), pixel))
        {
            glyphPixels.push_back ({ *inkShare, pixel, behind });
            inkAmount += *inkShare;
        }
    }
    if (glyphPixels.empty())
        return std::nullopt;

    // The pixels nearest the ink, each weighing as much ink as it holds, until they hold the share
    // of the text's: a stroke's faint edges add pixels but little ink, so they choose nothing.
    std::stable_sort (glyphPixels.begin(), glyphPixels.end(),
                      [] (const GlyphPixel& a, const GlyphPixel& b) { return a.share > b.share; });
    const auto measured = inkAmount * share;
    auto taken = 0.0;
    ColourMean glyphs, behind;
    for (const auto& pixel : glyphPixels)
    {
        const auto weight = juce::jmin ((double) pixel.share, measured - taken);
        glyphs.add (pixel.shown, weight);
        behind.add (pixel.behind, weight);
        taken += weight;
        if (taken >= measured)
            break;
    }
    Measure found { glyphs.of (taken), behind.of (taken) };
    found.ratio = ratioOf (found.glyphs, found.ground);
    return found;
}
