#include "HangingBox.h"

#include "PixelRows.h"
#include "TextChecks.h"

#include <algorithm>
#include <optional>

namespace
{
/** Pixels of slack: the rounding of proportional cells and anti-aliased edges. */
constexpr int rounding = 2;

/** A share of a box's area, in percent, its paint covers when it reads as filled: a rounded
    rectangle's corners leave less than that. */
constexpr juce::int64 filledPercent = 85;

juce::int64 areaOf (juce::Rectangle<int> r) { return (juce::int64) r.getWidth() * r.getHeight(); }

/** What `c` paints itself (no children, no text), on a transparent picture its size. */
juce::Image ownPaintingOf (juce::Component& c)
{
    return TextChecks::pictureOf (c.getLocalBounds(), false, [&c] (juce::Graphics& g) { c.paint (g); });
}

/** A painted region: its bounds and how many of their pixels it covers. */
struct Region
{
    juce::Rectangle<int> bounds;
    juce::int64 pixels = 0;

    bool filled() const { return pixels * 100 >= filledPercent * areaOf (bounds); }
};

/** The channel of a 32-bit ARGB colour at `shift`. */
int channelOf (juce::uint32 argb, int shift) { return (int) ((argb >> shift) & 0xff); }

/** A pixel of the ground, or of its anti-aliased edge where it meets what is painted on it; on a
    transparent ground, one barely painted. Both are 32-bit ARGB colours. */
bool onGround (juce::uint32 pixel, juce::uint32 ground)
{
    constexpr int slack = 8;
    if (channelOf (ground, 24) <= slack)
        return channelOf (pixel, 24) <= slack;
    for (const auto shift : { 24, 16, 8, 0 })
        if (std::abs (channelOf (pixel, shift) - channelOf (ground, shift)) > slack)
            return false;
    return true;
}

/** The ground a painting lays its cards on: the colour at its four corners when they agree, or
    nothing where a corner is bare (cards painted on the parent's own ground, reaching the edge). */
std::optional<juce::uint32> groundOf (const PixelRows& pixels)
{
    if (pixels.getWidth() < 2 || pixels.getHeight() < 2)
        return std::nullopt;
    const auto right = pixels.getWidth() - 1, bottom = pixels.getHeight() - 1;
    const auto first = pixels.argbAt (0, 0);
    const juce::uint32 corners[] = { first, pixels.argbAt (right, 0), pixels.argbAt (0, bottom),
                                     pixels.argbAt (right, bottom) };
    if (std::all_of (std::begin (corners), std::end (corners), [first] (auto c) { return onGround (c, first); }))
        return first;
    const juce::uint32 bare = 0;
    if (std::any_of (std::begin (corners), std::end (corners), [bare] (auto c) { return onGround (c, bare); }))
        return bare;
    return std::nullopt;
}

/** The regions a painting lays on its ground, each with what it encloses: the ground reached from
    the picture's edge is all that lies outside them, so a card's outline holds a band of another
    shade inside it as the eye sees it, part of the card. */
std::vector<Region> regionsOn (const PixelRows& pixels, juce::uint32 ground)
{
    const auto width = pixels.getWidth(), height = pixels.getHeight();
    // Most panels paint their ground alone, or nothing: no region, and no need to walk the ground.
    const auto paintsOnlyItsGround = [&]
    {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (!onGround (pixels.argbAt (x, y), ground))
                    return false;
        return true;
    };
    if (paintsOnlyItsGround())
        return {};

    // Per pixel: ground, not yet reached from the edge; outside; or painted, not yet in a region.
    enum : std::uint8_t
    {
        ground_,
        outside,
        painted,
        inRegion
    };
    // Kept from one panel to the next: a fresh page-sized block cost more than the walk over it.
    static std::vector<std::uint8_t> kind;
    kind.resize ((size_t) (width * height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            kind[(size_t) (y * width + x)] = onGround (pixels.argbAt (x, y), ground) ? ground_ : painted;

    // Marks `from` and each pixel joined at its sides to it of kind `joining` as `into`, a run of a
    // row at a time.
    static std::vector<juce::Point<int>> open;
    const auto flood = [&] (juce::Point<int> from, std::uint8_t joining, std::uint8_t into)
    {
        Region region;
        int left = width, top = height, right = -1, bottom = -1;
        open.push_back (from);
        while (!open.empty())
        {
            const auto [x, y] = open.back();
            open.pop_back();
            auto* row = kind.data() + y * width;
            if (row[x] != joining)
                continue;
            auto start = x, end = x;
            while (start > 0 && row[start - 1] == joining)
                --start;
            while (end + 1 < width && row[end + 1] == joining)
                ++end;
            std::fill (row + start, row + end + 1, into);
            region.pixels += end - start + 1;
            left = juce::jmin (left, start), right = juce::jmax (right, end);
            top = juce::jmin (top, y), bottom = juce::jmax (bottom, y);
            // The first pixel of each run of the rows above and below that joins this one.
            for (const auto next : { y - 1, y + 1 })
            {
                if (next < 0 || next >= height)
                    continue;
                const auto* nextRow = kind.data() + next * width;
                for (auto i = start; i <= end; ++i)
                    if (nextRow[i] == joining && (i == start || nextRow[i - 1] != joining))
                        open.push_back ({ i, next });
            }
        }
        region.bounds = { left, top, right - left + 1, bottom - top + 1 };
        return region;
    };

    for (int y = 0; y < height; ++y)
        for (const auto x : { 0, width - 1 })
            if (kind[(size_t) (y * width + x)] == ground_)
                flood ({ x, y }, ground_, outside);
    for (int x = 0; x < width; ++x)
        for (const auto y : { 0, height - 1 })
            if (kind[(size_t) (y * width + x)] == ground_)
                flood ({ x, y }, ground_, outside);

    // The ground a region encloses is part of it.
    for (auto& k : kind)
        if (k == ground_)
            k = painted;
    std::vector<Region> regions;
    for (int i = 0; i < width * height; ++i)
        if (kind[(size_t) i] == painted)
            regions.push_back (flood ({ i % width, i / width }, painted, inRegion));
    return regions;
}

/** The area a child paints of its own when it fills it (a message block, a bar), in its parent's
    coordinates; none for a control, which draws a box as its look, a child that paints a shape, a
    line or a shade, or a page that holds controls of its own: laid over the panel's cards, it hides
    them, and its place is the panel's layout. */
std::optional<juce::Rectangle<int>> filledAreaOf (juce::Component& child)
{
    const auto& held = child.getChildren();
    if (dynamic_cast<juce::Button*> (&child) != nullptr || dynamic_cast<juce::Slider*> (&child) != nullptr ||
        dynamic_cast<juce::ComboBox*> (&child) != nullptr || dynamic_cast<juce::TextEditor*> (&child) != nullptr ||
        std::any_of (held.begin(), held.end(), [] (auto* c) { return c->isVisible(); }))
        return std::nullopt;
    constexpr int mostlyOpaque = 0x80;
    const auto painting = ownPaintingOf (child);
    const PixelRows pixels (painting);
    int left = pixels.getWidth(), top = pixels.getHeight(), right = -1, bottom = -1;
    juce::int64 count = 0;
    for (int y = 0; y < pixels.getHeight(); ++y)
        for (int x = 0; x < pixels.getWidth(); ++x)
            if (channelOf (pixels.argbAt (x, y), 24) >= mostlyOpaque)
            {
                left = juce::jmin (left, x), right = juce::jmax (right, x);
                top = juce::jmin (top, y), bottom = juce::jmax (bottom, y);
                ++count;
            }
    const Region painted { { left, top, right - left + 1, bottom - top + 1 }, count };
    if (count == 0 || !painted.filled())
        return std::nullopt;
    return painted.bounds + child.getPosition();
}

/** How far apart two rectangles lie; 0 where they touch or overlap. */
int distance (juce::Rectangle<int> a, juce::Rectangle<int> b)
{
    return juce::jmax (0, juce::jmax (a.getX() - b.getRight(), b.getX() - a.getRight()),
                       juce::jmax (a.getY() - b.getBottom(), b.getY() - a.getBottom()));
}

/** Whether `box`, a region the panel paints with a child in it, hangs below `card`: alone just
    under it, within its width, and too small to be a card of its own. */
bool hangsBelow (juce::Rectangle<int> box, juce::Rectangle<int> card, const std::vector<Region>& regions)
{
    constexpr int speck = 16;
    if (areaOf (box) * 2 >= areaOf (card) || box.getY() < card.getBottom() - rounding ||
        box.getY() - card.getBottom() >= box.getHeight() || box.getX() < card.getX() - rounding ||
        box.getRight() > card.getRight() + rounding)
        return false;
    return std::none_of (regions.begin(), regions.end(),
                         [&] (const Region& other)
                         {
                             return other.bounds != box && other.bounds != card && other.pixels >= speck &&
                                    distance (other.bounds, box) < box.getHeight();
                         });
}

/** Whether `box`, an area a child fills, lies mostly on the cards and reaches past them. */
bool reachesPast (juce::Rectangle<int> box, const std::vector<juce::Rectangle<int>>& cards)
{
    juce::int64 onCards = 0;
    juce::Rectangle<int> layout;
    for (const auto& card : cards)
    {
        onCards += areaOf (box.getIntersection (card));
        layout = layout.isEmpty() ? card : layout.getUnion (card);
    }
    return onCards * 2 >= areaOf (box) && !layout.expanded (rounding).contains (box);
}
} // namespace

std::vector<HangingBox::Hanging> HangingBox::of (juce::Component& parent)
{
    std::vector<juce::Component*> children;
    for (auto* child : parent.getChildren())
        if (child->isVisible() && !child->getBounds().isEmpty())
            children.push_back (child);
    if (children.empty())
        return {};

    const auto picture = ownPaintingOf (parent);
    const PixelRows painting (picture);
    const auto ground = groundOf (painting);
    if (!ground.has_value())
        return {};
    const auto regions = regionsOn (painting, *ground);

    // A card holds something whole: a bar under a heading, or a heading's panel with its title
    // beside it, holds nothing.
    const auto holdsAChildWhole = [&children] (juce::Rectangle<int> area)
    {
        return std::any_of (children.begin(), children.end(),
                            [&] (auto* c) { return area.expanded (1).contains (c->getBounds()); });
    };
    std::vector<juce::Rectangle<int>> cards;
    for (const auto& region : regions)
        if (region.filled() && holdsAChildWhole (region.bounds))
            cards.push_back (region.bounds);
    if (cards.empty())
        return {};

    std::vector<Hanging> hanging;
    for (const auto& card : cards)
        for (const auto& region : regions)
        {
            const auto held =
                std::find_if (children.begin(), children.end(),
                              [&region] (auto* c) { return region.bounds.contains (c->getBounds().getCentre()); });
            // A strip of buttons under a card is the page's own row of controls, not a box of the card's.
            if (held != children.end() && dynamic_cast<juce::Button*> (*held) == nullptr &&
                hangsBelow (region.bounds, card, regions))
                hanging.push_back ({ region.bounds, card, *held });
        }
    for (auto* child : children)
    {
        const auto card =
            std::find_if (cards.begin(), cards.end(), [child] (auto c) { return c.intersects (child->getBounds()); });
        if (card == cards.end() || !reachesPast (child->getBounds(), cards))
            continue;
        if (const auto filled = filledAreaOf (*child); filled.has_value() && reachesPast (*filled, cards))
            hanging.push_back ({ *filled, *card, child });
    }
    return hanging;
}
