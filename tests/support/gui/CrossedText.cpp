#include "CrossedText.h"

#include <algorithm>
#include <map>
#include <vector>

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

bool isBar (juce::Component& component)
{
    const auto* slider = dynamic_cast<juce::Slider*> (&component);
    return slider != nullptr && (slider->getSliderStyle() == juce::Slider::LinearBar ||
                                 slider->getSliderStyle() == juce::Slider::LinearBarVertical);
}

/** A text drawn over a bar's value line: the bar's own (its text box), or that of a caption its
    parent lays over a bar drawn before it. */
bool liesOverABar (juce::Component& painter)
{
    auto* parent = painter.getParentComponent();
    if (isBar (painter) || (parent != nullptr && isBar (*parent)))
        return true;
    if (parent == nullptr)
        return false;
    for (auto* sibling : parent->getChildren())
    {
        if (sibling == &painter)
            return false;
        if (sibling->isVisible() && isBar (*sibling) && sibling->getBounds().intersects (painter.getBounds()))
            return true;
    }
    return false;
}

/** Whether the text changed the pixel at `x`, `y` or one next to it: a pixel touching its strokes. */
bool touchesAStroke (const juce::Image::BitmapData& textless, const juce::Image::BitmapData& withText, int x, int y)
{
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
        {
            const auto px = x + dx, py = y + dy;
            if (px >= 0 && py >= 0 && px < textless.width && py < textless.height &&
                textless.getPixelColour (px, py) != withText.getPixelColour (px, py))
                return true;
        }
    return false;
}

/** The pixels of `area` behind the text (in `textless`) that touch its strokes and stand apart
    from the colour most of those have: a line or a fill's edge run into the letters. */
int pixelsTouchingStrokes (const juce::Image::BitmapData& textless, const juce::Image::BitmapData& withText,
                           juce::Rectangle<int> area)
{
    std::vector<juce::Colour> touching;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (touchesAStroke (textless, withText, x, y))
                touching.push_back (textless.getPixelColour (x, y));
    std::map<juce::uint32, int> counts;
    for (const auto colour : touching)
        ++counts[colour.getARGB()];
    if (counts.empty())
        return 0;
    const juce::Colour ground (std::max_element (counts.begin(), counts.end(),
                                                 [] (const auto& a, const auto& b) { return a.second < b.second; })
                                   ->first);
    return (int) std::count_if (touching.begin(), touching.end(),
                                [ground] (juce::Colour pixel) { return standsApart (pixel, ground); });
}

/** The part of the root that shows `painter`: its ancestors' viewports cut what they scroll away. */
juce::Rectangle<int> shownAreaOf (juce::Component& painter, juce::Component& root)
{
    auto area = root.getLocalBounds();
    for (auto* view = painter.findParentComponentOfClass<juce::Viewport>(); view != nullptr && root.isParentOf (view);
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
    if (!painter.isEnabled() || glyphs.empty())
        return {};
    if (liesOverABar (painter))
        return barFaultOf (painter, glyphs);
    if (!drawnOverItsOwnGraphics (painter))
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

juce::String CrossedText::barFaultOf (juce::Component& painter, const std::vector<TextChecks::InkedGlyph>& glyphs)
{
    // An anti-aliased stroke's faint edge may meet a line's by a pixel or two.
    constexpr int aFewPixels = 4;
    const juce::Image::BitmapData textless (pictures.textless(), juce::Image::BitmapData::readOnly),
        withText (pictures.withText(), juce::Image::BitmapData::readOnly);
    const auto shown = shownAreaOf (painter, root);
    auto most = 0;
    for (const auto& glyph : glyphs)
    {
        const auto box = root.getLocalArea (&painter, glyph.ink).getSmallestIntegerContainer().getIntersection (shown);
        most = juce::jmax (most, pixelsTouchingStrokes (textless, withText, box));
    }
    if (most < aFewPixels)
        return {};
    return "text crossed by its bar's value line (" + juce::String (most) + " pixels touching one letter)";
}
