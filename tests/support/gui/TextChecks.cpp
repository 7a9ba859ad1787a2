#include "TextChecks.h"

#include "editor/controls/InsideTextSpace.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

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

juce::String hexOf (juce::Colour colour) { return "#" + colour.toDisplayString (false).toLowerCase(); }

/** The software renderer, with glyphs left out when `withText` is false: what lies behind the
    text. */
class Renderer final : public juce::LowLevelGraphicsSoftwareRenderer
{
public:
    Renderer (const juce::Image& image, bool drawsText)
        : LowLevelGraphicsSoftwareRenderer (image)
        , withText (drawsText)
    {
    }

    void drawGlyph (int glyph, const juce::AffineTransform& t) override
    {
        if (withText)
            LowLevelGraphicsSoftwareRenderer::drawGlyph (glyph, t);
    }

private:
    const bool withText;
};

juce::Image renderingOf (juce::Component& root, bool withText)
{
    return TextChecks::pictureOf (root.getLocalBounds(), withText,
                                  [&root] (juce::Graphics& g) { root.paintEntireComponent (g, true); });
}

/** Whether `shown` lies between `behind` and `text`, as a glyph edge of that colour blends them:
    a pixel another component's text changed (a page laid over this one) does not. */
bool blendsToward (juce::Colour behind, juce::Colour text, juce::Colour shown)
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
        return false;
    const auto share = along / length;
    if (share <= 0.0f || share > 1.05f)
        return false;
    // A few levels of slack for rounding in the renderer's blend.
    constexpr auto slack = 6.0f / 255.0f;
    for (int c = 0; c < 3; ++c)
        if (std::abs (b[c] + share * (t[c] - b[c]) - s[c]) > slack)
            return false;
    return true;
}

/** The colour behind most of the pixels of `area` that a text of colour `text` changes, the fill
    behind a glyph whatever edge or line crosses a corner of its box; none where the text changes
    no pixel (something covers it). */
std::optional<juce::Colour> groundUnderText (const juce::Image& textless, const juce::Image& withText,
                                             juce::Rectangle<int> area, juce::Colour text)
{
    const juce::Image::BitmapData ground (textless, juce::Image::BitmapData::readOnly),
        shown (withText, juce::Image::BitmapData::readOnly);
    std::map<juce::uint32, int> counts;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (const auto behind = ground.getPixelColour (x, y), pixel = shown.getPixelColour (x, y);
                behind != pixel && blendsToward (behind, behind.overlaidWith (text), pixel))
                ++counts[behind.getARGB()];
    if (counts.empty())
        return std::nullopt;
    const auto commonest = std::max_element (counts.begin(), counts.end(),
                                             [] (const auto& a, const auto& b) { return a.second < b.second; });
    return juce::Colour (commonest->first);
}

/** How opaque the component is drawn: its own alpha and that of each parent below `root`. */
float opacityIn (juce::Component& component, juce::Component& root)
{
    auto opacity = 1.0f;
    for (auto* c = &component; c != nullptr && c != &root; c = c->getParentComponent())
        opacity *= c->getAlpha();
    return opacity;
}
} // namespace

juce::Image TextChecks::pictureOf (juce::Rectangle<int> area, bool withText,
                                   const std::function<void (juce::Graphics&)>& paint)
{
    juce::Image image (juce::Image::ARGB, juce::jmax (1, area.getWidth()), juce::jmax (1, area.getHeight()), true,
                       juce::SoftwareImageType());
    Renderer renderer (image, withText);
    juce::Graphics g (renderer);
    paint (g);
    return image;
}

double TextChecks::contrastOf (juce::Colour a, juce::Colour b)
{
    const auto la = relativeLuminance (a), lb = relativeLuminance (b);
    return (juce::jmax (la, lb) + 0.05) / (juce::jmin (la, lb) + 0.05);
}

juce::String TextChecks::spaceFault (juce::Component& painter, juce::Rectangle<float> ink)
{
    for (auto* holder : { &painter, painter.getParentComponent() })
    {
        auto* control = dynamic_cast<InsideTextSpace*> (holder);
        if (control == nullptr)
            continue;
        const auto space = control->textSpaceFor (painter);
        if (!space.has_value())
            continue;
        const auto spaceOnPainter = painter.getLocalArea (holder, *space);
        // Half a pixel of slack for anti-aliased glyph edges.
        if (!spaceOnPainter.expanded (0.5f).contains (ink))
            return "text wider than its space " + spaceOnPainter.toNearestInt().toString() + " (its text reaches " +
                   ink.getSmallestIntegerContainer().toString() + ")";
    }
    return {};
}

TextChecks::Contrast::Contrast (juce::Component& rootToMeasure)
    : root (rootToMeasure)
{
}

void TextChecks::Contrast::render()
{
    if (textless.isNull())
    {
        textless = renderingOf (root, false);
        withText = renderingOf (root, true);
    }
}

juce::String TextChecks::Contrast::faultOf (juce::Component& painter, const std::vector<InkedGlyph>& glyphs)
{
    if (!painter.isEnabled())
        return {};
    render();
    const auto opacity = opacityIn (painter, root);
    auto lowest = 21.0;
    juce::Colour lowestText, lowestGround;
    for (const auto& glyph : glyphs)
    {
        const auto area = root.getLocalArea (&painter, glyph.ink)
                              .getSmallestIntegerContainer()
                              .getIntersection (textless.getBounds());
        const auto colour = glyph.colour.withMultipliedAlpha (opacity);
        const auto ground = area.isEmpty() ? std::nullopt : groundUnderText (textless, withText, area, colour);
        if (!ground.has_value() || !ground->isOpaque())
            continue;
        const auto behind = *ground;
        const auto text = behind.overlaidWith (colour);
        const auto contrast = contrastOf (text, behind);
        if (contrast < lowest)
        {
            lowest = contrast;
            lowestText = text;
            lowestGround = behind;
        }
    }
    if (lowest >= smallestContrast)
        return {};
    return "text contrast " + juce::String (lowest, 2) + ":1 (" + hexOf (lowestText) + " on " + hexOf (lowestGround) +
           ")";
}
