#include "CoveredText.h"

#include "PixelRows.h"
#include "TextChecks.h"

#include <optional>

namespace
{
/** A pixel where the text itself is drawn, not only its anti-aliased edge. The colours are
    weighed by their alpha: a faint edge pixel on a clear ground keeps the glyph's full colour. */
bool inked (juce::Colour withText, juce::Colour without)
{
    constexpr int clearDifference = 96;
    const auto a = withText.getPixelARGB(), b = without.getPixelARGB(); // premultiplied
    return std::abs (a.getAlpha() - b.getAlpha()) >= clearDifference ||
           std::abs (a.getRed() - b.getRed()) >= clearDifference ||
           std::abs (a.getGreen() - b.getGreen()) >= clearDifference ||
           std::abs (a.getBlue() - b.getBlue()) >= clearDifference;
}

/** The pixel the page shows is the one the text draws over what lies behind it: nothing else
    drawn over it (a small difference for the blending of a translucent ground). */
bool alike (juce::Colour shown, juce::Colour expected)
{
    constexpr int slack = 24;
    return std::abs (shown.getRed() - expected.getRed()) <= slack &&
           std::abs (shown.getGreen() - expected.getGreen()) <= slack &&
           std::abs (shown.getBlue() - expected.getBlue()) <= slack;
}

/** What `painter` draws itself in `area` (of its own), as it draws at `origin` on the page: the
    renderer rounds a glyph half a pixel off the grid to the even row or column, so the picture is
    drawn from an even place at the parity of `origin`, and a pixel of `area` sits where it would. */
juce::Image ownPaintingOf (juce::Component& painter, juce::Point<int> origin, juce::Rectangle<int> area, bool withText)
{
    const juce::Point<int> parity (origin.x & 1, origin.y & 1), start (area.getX() & ~1, area.getY() & ~1);
    const auto shift = parity - start;
    const auto picture = TextChecks::pictureOf ({ area.getRight() + shift.x, area.getBottom() + shift.y }, withText,
                                                [&painter, shift, area] (juce::Graphics& g)
                                                {
                                                    g.setOrigin (shift);
                                                    g.reduceClipRegion (area);
                                                    painter.paint (g);
                                                    painter.paintOverChildren (g);
                                                });
    return picture.getClippedImage (area + shift);
}

/** Where the text of `painter` lies, in its own coordinates: its own text differs from its ground
    only where its glyphs lie (a few pixels of slack for the renderer's rounding of their places),
    and the rest of what it paints is not drawn again. */
juce::Rectangle<int> ownTextArea (juce::Component& painter, const std::vector<TextChecks::InkedGlyph>& glyphs)
{
    auto area = painter.getLocalBounds();
    if (!glyphs.empty())
    {
        auto ink = glyphs.front().ink;
        for (const auto& glyph : glyphs)
            ink = ink.getUnion (glyph.ink);
        area = area.getIntersection (ink.getSmallestIntegerContainer().expanded (3));
    }
    return area;
}

/** The page as it shows with `painter` faded out whole: where a cover lies over its text, this is
    what shows there all the same. */
juce::Image pageWithout (juce::Component& root, juce::Component& painter)
{
    const auto alpha = painter.getAlpha();
    painter.setAlpha (0.0f);
    const auto picture = TextChecks::pictureOf (root.getLocalBounds(), true,
                                                [&root] (juce::Graphics& g) { root.paintEntireComponent (g, true); });
    painter.setAlpha (alpha);
    return picture;
}
} // namespace

CoveredText::CoveredText (juce::Component& rootToCheck, PagePictures& picturesOfRoot)
    : root (rootToCheck)
    , pictures (picturesOfRoot)
{
}

namespace
{
// Slack where a frame's anti-aliased edge or a dial's pointer brushes a letter (fewer pixels than a
// stroke, or under a twentieth of the text); a text that shows in a few pixels only is a text laid
// over, whose colours match there. One letter may still be lost whole under a rounded end or a
// corner ("NTERNAL"): a glyph that loses a quarter of its pixels is cut, whatever the rest shows.
bool partlyCovered (int hidden, int seen, int hiddenOfAGlyph, int ofThatGlyph)
{
    constexpr int aStroke = 16, aFewPixels = 4;
    const auto all = hidden + seen;
    const auto letterLost = hiddenOfAGlyph >= aFewPixels && hiddenOfAGlyph * 4 >= ofThatGlyph;
    return (letterLost || (hidden >= aStroke && hidden * 20 >= all)) && seen >= all / 4;
}

bool partlyCovered (const CoveredText::Pixels& p)
{
    return partlyCovered (p.hidden, p.seen, p.hiddenOfAGlyph, p.ofThatGlyph);
}
} // namespace

juce::String CoveredText::faultOf (juce::Component& painter, const std::vector<TextChecks::InkedGlyph>& glyphs)
{
    // A viewport's content scrolls under its edges by design; a disabled control's text, like its
    // contrast and its click, is not held to being read.
    if (!painter.isEnabled())
        return {};
    if (!partlyCovered (pixelsOf (painter, glyphs)))
        return {};
    // Only a text that looks partly covered is drawn again without it: it takes a whole page.
    const auto withoutIt = pageWithout (root, painter);
    const auto pixels = countOf (painter, &withoutIt, glyphs);
    if (!partlyCovered (pixels))
        return {};
    return "text partly covered (" + juce::String (pixels.hidden) + " of " +
           juce::String (pixels.hidden + pixels.seen) + " pixels hidden)";
}

bool CoveredText::hidesWhole (juce::Component& painter, const std::vector<TextChecks::InkedGlyph>& glyphs)
{
    const auto pixels = pixelsOf (painter, glyphs);
    // A text no pixel of which the page shows (a list scrolled past it) is not read either.
    return pixels.seen == 0 || pixels.seen * 4 < pixels.hidden + pixels.seen;
}

const Veil* CoveredText::veilOver (juce::Component& painter) const
{
    const auto known = veiled.find (&painter);
    return known == veiled.end() ? nullptr : known->second;
}

CoveredText::Pixels CoveredText::pixelsOf (juce::Component& painter, const std::vector<TextChecks::InkedGlyph>& glyphs)
{
    if (const auto known = counted.find (&painter); known != counted.end())
        return known->second;
    auto pixels = countOf (painter, nullptr, glyphs);
    // Only a text something is drawn over is looked at again through what covers it.
    if (pixels.hidden > 0)
        if (const auto* veil = veils.over (painter, root.getLocalArea (&painter, ownTextArea (painter, glyphs))))
        {
            veiled[&painter] = veil;
            pixels = countOf (painter, nullptr, glyphs);
        }
    return counted[&painter] = pixels;
}

CoveredText::Pixels CoveredText::countOf (juce::Component& painter, const juce::Image* pageWithoutIt,
                                          const std::vector<TextChecks::InkedGlyph>& glyphs)
{
    const auto& textless = pictures.textless();
    const auto& withText = pictures.withText();
    const auto origin = root.getLocalPoint (&painter, juce::Point<int>());
    const auto area = ownTextArea (painter, glyphs);
    const auto* veil = veilOver (painter);
    if (area.isEmpty())
        return {};
    const auto ownText = ownPaintingOf (painter, origin, area, true),
               ownGround = ownPaintingOf (painter, origin, area, false);
    const PixelRows own (ownText), ground (ownGround), shown (withText), behind (textless);
    std::optional<PixelRows> without;
    if (pageWithoutIt != nullptr)
        without.emplace (*pageWithoutIt);
    // What a viewport scrolls out of its view is not shown, nor hidden: its edge is the list's rule.
    auto rootArea = textless.getBounds();
    for (auto* view = painter.findParentComponentOfClass<juce::Viewport>(); view != nullptr && root.isParentOf (view);
         view = view->findParentComponentOfClass<juce::Viewport>())
        rootArea = rootArea.getIntersection (root.getLocalArea (view, view->getLocalBounds()));
    Pixels pixels;
    // Each glyph's pixels, hidden and all, by the box of its ink.
    std::vector<std::pair<int, int>> perGlyph (glyphs.size());
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
        {
            const auto onRoot = origin + juce::Point<int> (x, y);
            const auto ownX = x - area.getX(), ownY = y - area.getY();
            if (!rootArea.contains (onRoot) || !inked (own.at (ownX, ownY), ground.at (ownX, ownY)))
                continue;
            auto ownPixel = own.at (ownX, ownY);
            if (veil != nullptr)
                ownPixel = veil->seen (ownPixel, onRoot);
            const auto expected = behind.at (onRoot.x, onRoot.y).overlaidWith (ownPixel);
            const auto onPage = shown.at (onRoot.x, onRoot.y);
            // A cover's own text of the same colour may match the hidden text here and there; the
            // text shows only where the page changes without it.
            const auto showsIt = !ownPixel.isTransparent() && onPage != behind.at (onRoot.x, onRoot.y) &&
                                 (!without.has_value() || onPage != without->at (onRoot.x, onRoot.y));
            const auto hidden = !(showsIt && alike (onPage, expected));
            ++(hidden ? pixels.hidden : pixels.seen);
            for (size_t g = 0; g < glyphs.size(); ++g)
                if (glyphs[g].ink.expanded (0.5f).contains ((float) x + 0.5f, (float) y + 0.5f))
                {
                    perGlyph[g].first += hidden ? 1 : 0;
                    ++perGlyph[g].second;
                }
        }
    for (const auto& [hidden, all] : perGlyph)
        if (hidden > 0 && (pixels.ofThatGlyph == 0 || hidden * pixels.ofThatGlyph > pixels.hiddenOfAGlyph * all))
        {
            pixels.hiddenOfAGlyph = hidden;
            pixels.ofThatGlyph = all;
        }
    return pixels;
}
