#include "CrossedText.h"

#include <map>

namespace
{
/** Whether a pixel stands apart from the ground: a line or an edge, not the ground's own shading
    or a translucent tint. */
bool standsApart (juce::Colour pixel, juce::Colour ground)
{
    constexpr int apart = 48;
    return std::abs (pixel.getRed() - ground.getRed()) >= apart ||
           std::abs (pixel.getGreen() - ground.getGreen()) >= apart ||
           std::abs (pixel.getBlue() - ground.getBlue()) >= apart;
}

/** The colour most of `area`'s pixels have. */
juce::Colour commonestIn (const juce::Image::BitmapData& picture, juce::Rectangle<int> area)
{
    std::map<juce::uint32, int> counts;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            ++counts[picture.getPixelColour (x, y).getARGB()];
    const auto commonest = std::max_element (counts.begin(), counts.end(),
                                             [] (const auto& a, const auto& b) { return a.second < b.second; });
    return juce::Colour (commonest->first);
}

/** The pixels of `area` that stand apart from its ground, leaving out a column apart from top to
    bottom (a bar's value edge). */
int crossingPixels (const juce::Image::BitmapData& picture, juce::Rectangle<int> area)
{
    const auto ground = commonestIn (picture, area);
    auto crossing = 0;
    for (int x = area.getX(); x < area.getRight(); ++x)
    {
        auto inColumn = 0;
        for (int y = area.getY(); y < area.getBottom(); ++y)
            inColumn += standsApart (picture.getPixelColour (x, y), ground) ? 1 : 0;
        if (inColumn < area.getHeight())
            crossing += inColumn;
    }
    return crossing;
}

/** A text drawn over the painter's own graphics: a combo box's (its label's, or its own when
    nothing is chosen) over its arrow, a graph's captions over its trace. A label or a button is
    laid out apart from what lies under it, and a dial keeps a space in its ring for its value. */
bool drawnOverItsOwnGraphics (juce::Component& painter)
{
    if (dynamic_cast<juce::ComboBox*> (&painter) != nullptr ||
        dynamic_cast<juce::ComboBox*> (painter.getParentComponent()) != nullptr)
        return true;
    return dynamic_cast<juce::Label*> (&painter) == nullptr && dynamic_cast<juce::Button*> (&painter) == nullptr &&
           dynamic_cast<juce::Slider*> (&painter) == nullptr && dynamic_cast<juce::TextEditor*> (&painter) == nullptr;
}

/** The part of the root that shows `painter`: its ancestors' viewports cut what they scroll away. */
juce::Rectangle<int> shownAreaOf (juce::Component& painter, juce::Component& root)
{
    auto area = root.getLocalBounds();
    for (auto* view = painter.findParentComponentOfClass<juce::Viewport>(); view != nullptr;
         view = view->findParentComponentOfClass<juce::Viewport>())
        area = area.getIntersection (root.getLocalArea (view, view->getLocalBounds()));
    return area;
}
} // namespace

CrossedText::CrossedText (juce::Component& rootToCheck, PagePictures& picturesOfRoot)
    : root (rootToCheck)
    , pictures (picturesOfRoot)
{
}

juce::String CrossedText::faultOf (juce::Component& painter, const std::vector<TextChecks::InkedGlyph>& glyphs)
{
    // An anti-aliased corner may reach into a glyph's box by a pixel or two.
    constexpr int aFewPixels = 4;
    if (!painter.isEnabled() || glyphs.empty() || !drawnOverItsOwnGraphics (painter))
        return {};
    const juce::Image::BitmapData picture (pictures.textless(), juce::Image::BitmapData::readOnly);
    const auto shown = shownAreaOf (painter, root);
    auto most = 0;
    for (const auto& glyph : glyphs)
    {
        // A letter keeps a little clear of any edge, a sixth of its height, or it reads as run into it.
        const auto ink = root.getLocalArea (&painter, glyph.ink);
        const auto box =
            ink.expanded (ink.getHeight() / 6.0f, 0.0f).getSmallestIntegerContainer().getIntersection (shown);
        if (box.getWidth() > 1 && box.getHeight() > 1)
            most = juce::jmax (most, crossingPixels (picture, box));
    }
    if (most < aFewPixels)
        return {};
    return "text crossed by its own graphics (" + juce::String (most) + " pixels under one letter)";
}
