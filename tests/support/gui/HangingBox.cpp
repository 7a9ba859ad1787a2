#include "HangingBox.h"

#include "TextChecks.h"

#include <algorithm>
#include <optional>

namespace
{
/** A pixel of the ground, or of its anti-aliased edge where it meets a card. */
bool onGround (juce::Colour pixel, juce::Colour ground)
{
    constexpr int slack = 8;
    return std::abs (pixel.getAlpha() - ground.getAlpha()) <= slack &&
           std::abs (pixel.getRed() - ground.getRed()) <= slack &&
           std::abs (pixel.getGreen() - ground.getGreen()) <= slack &&
           std::abs (pixel.getBlue() - ground.getBlue()) <= slack;
}

/** What `c` paints itself (no children, no text), on a transparent picture its size. */
juce::Image ownPaintingOf (juce::Component& c)
{
    return TextChecks::pictureOf (c.getLocalBounds(), false, [&c] (juce::Graphics& g) { c.paint (g); });
}

/** The one colour a painting lays at its four corners, when it is opaque enough to be a ground or
    a box's fill. */
std::optional<juce::Colour> cornerFill (const juce::Image& picture, int smallestAlpha)
{
    if (picture.getWidth() < 2 || picture.getHeight() < 2)
        return std::nullopt;
    const auto right = picture.getWidth() - 1, bottom = picture.getHeight() - 1;
    const auto first = picture.getPixelAt (0, 0);
    for (const auto corner : { juce::Point<int> (right, 0), { 0, bottom }, { right, bottom } })
        if (!onGround (picture.getPixelAt (corner.x, corner.y), first))
            return std::nullopt;
    return first.getAlpha() >= smallestAlpha ? std::optional (first) : std::nullopt;
}

/** The bounds of each region of `picture` off `ground`, its pixels joined at their sides. */
std::vector<juce::Rectangle<int>> regionsOff (const juce::Image& picture, juce::Colour ground)
{
    const auto width = picture.getWidth(), height = picture.getHeight();
    const juce::Image::BitmapData pixels (picture, juce::Image::BitmapData::readOnly);
    std::vector<bool> seen ((size_t) (width * height));
    const auto off = [&] (int x, int y) { return !onGround (pixels.getPixelColour (x, y), ground); };
    std::vector<juce::Rectangle<int>> regions;
    std::vector<juce::Point<int>> open;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            if (seen[(size_t) (y * width + x)] || !off (x, y))
                continue;
            seen[(size_t) (y * width + x)] = true;
            juce::Rectangle<int> region (x, y, 1, 1);
            open.push_back ({ x, y });
            while (!open.empty())
            {
                const auto p = open.back();
                open.pop_back();
                region = region.getUnion ({ p.x, p.y, 1, 1 });
                for (const auto n :
                     { p.translated (1, 0), p.translated (-1, 0), p.translated (0, 1), p.translated (0, -1) })
                    if (n.x >= 0 && n.y >= 0 && n.x < width && n.y < height && !seen[(size_t) (n.y * width + n.x)] &&
                        off (n.x, n.y))
                    {
                        seen[(size_t) (n.y * width + n.x)] = true;
                        open.push_back (n);
                    }
            }
            regions.push_back (region);
        }
    return regions;
}

/** A child that fills its whole box with one colour of its own (a message block, a panel), not a
    control that draws a box as its look. */
bool isABox (juce::Component& child)
{
    if (dynamic_cast<juce::Button*> (&child) != nullptr || dynamic_cast<juce::Slider*> (&child) != nullptr ||
        dynamic_cast<juce::ComboBox*> (&child) != nullptr || dynamic_cast<juce::TextEditor*> (&child) != nullptr)
        return false;
    constexpr int mostlyOpaque = 0x80;
    return cornerFill (ownPaintingOf (child), mostlyOpaque).has_value();
}

juce::int64 areaOf (juce::Rectangle<int> r) { return (juce::int64) r.getWidth() * r.getHeight(); }

/** How far apart two rectangles lie; 0 where they touch or overlap. */
int distance (juce::Rectangle<int> a, juce::Rectangle<int> b)
{
    return juce::jmax (0, juce::jmax (a.getX() - b.getRight(), b.getX() - a.getRight()),
                       juce::jmax (a.getY() - b.getBottom(), b.getY() - a.getBottom()));
}

/** Whether `box` hangs off `card`: it reaches over the card's edge onto the ground, or it stands
    apart on the ground and is too small to be a card of its own. Cells a grid's lines part (a few pixels of
    ground between them) or like cards in a row are a page's layout, not a box hanging off. One
    pixel of slack for the rounding of proportional cells. */
bool hangsOff (juce::Rectangle<int> box, juce::Rectangle<int> card, const std::vector<juce::Rectangle<int>>& regions)
{
    constexpr int gridLine = 4, speck = 16;
    if (card.expanded (1).contains (box))
        return false;
    // A box over the card and past its edge hangs where it reaches the bare ground; one over the
    // whole painted layout is a sheet laid over it.
    if (box.intersects (card))
    {
        auto layout = card;
        for (const auto& region : regions)
            layout = layout.getUnion (region);
        return !layout.expanded (1).contains (box);
    }
    const auto standsApart = std::none_of (
        regions.begin(), regions.end(),
        [&box] (auto other) { return other != box && areaOf (other) >= speck && distance (box, other) <= gridLine; });
    return standsApart && areaOf (box) * 2 < areaOf (card);
}
} // namespace

std::vector<HangingBox::Hanging> HangingBox::of (juce::Component& parent)
{
    std::vector<juce::Component*> children;
    for (auto* child : parent.getChildren())
        if (child->isVisible() && !child->getBounds().isEmpty())
            children.push_back (child);
    if (children.empty() || parent.getWidth() < 2 || parent.getHeight() < 2)
        return {};

    const auto painting = ownPaintingOf (parent);
    const auto ground = cornerFill (painting, 0xff);
    if (!ground.has_value())
        return {};
    const auto regions = regionsOff (painting, *ground);
    if (regions.empty())
        return {};
    const auto card =
        *std::max_element (regions.begin(), regions.end(), [] (auto a, auto b) { return areaOf (a) < areaOf (b); });

    std::vector<Hanging> hanging;
    for (const auto& box : regions)
    {
        if (!hangsOff (box, card, regions))
            continue;
        const auto held = std::find_if (children.begin(), children.end(),
                                        [&box] (auto* c) { return box.contains (c->getBounds().getCentre()); });
        if (held != children.end())
            hanging.push_back ({ box, card, *held });
    }
    for (auto* child : children)
        if (hangsOff (child->getBounds(), card, regions) && isABox (*child))
            hanging.push_back ({ child->getBounds(), card, child });
    return hanging;
}
