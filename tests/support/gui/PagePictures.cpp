/*
 * Renders a page into images for the layout rules and keeps each one for reuse. A getter draws on
 * its first call, and a null image marks a picture not drawn yet. The scale is fixed at
 * construction; when it is 1, the as-drawn getters hand back the full-size pictures instead of
 * drawing again. Changes to the page after a picture is drawn do not reach it.
 */
#include "PagePictures.h"

#include "TextChecks.h"

namespace
{
juce::Image pageOf (juce::Component& root, bool withText, float scale = 1.0f)
{
    // The scaled size is rounded outwards so no edge is cut: a 101 by 50 page at 0.5 gets a 51 by
    // 25 picture.
    return TextChecks::pictureOf ((root.getLocalBounds().toFloat() * scale).getSmallestIntegerContainer(), withText,
                                  [&root, scale] (juce::Graphics& g)
                                  {
                                      g.addTransform (juce::AffineTransform::scale (scale));
                                      root.paintEntireComponent (g, true);
                                  });
}

/** The scale the screen shows `root` at, its transforms' and its ancestors'; 1 where they leave it
    as large or make it larger (what a display's own scale does is not the page's). */
float drawnScaleOf (juce::Component& root)
{
    // Dividing by the window's own factor cancels what the window contributes: 0.75 for the page
    // in a window at 1.5 gives 0.5.
    const auto scale = juce::Component::getApproximateScaleFactorForComponent (&root) /
                       (root.isOnDesktop() || root.getPeer() == nullptr
                            ? 1.0f
                            : juce::Component::getApproximateScaleFactorForComponent (&root.getPeer()->getComponent()));
    // The margin absorbs float rounding, and returning exactly 1 lets the getters compare with
    // `==`.
    return scale < 0.999f ? scale : 1.0f;
}
} // namespace

PagePictures::PagePictures (juce::Component& rootToDraw)
    : root (rootToDraw)
    , scale (drawnScaleOf (rootToDraw))
{
}

const juce::Image& PagePictures::textless()
{
    if (withoutGlyphs.isNull())
        withoutGlyphs = pageOf (root, false);
    return withoutGlyphs;
}

const juce::Image& PagePictures::withText()
{
    if (whole.isNull())
        whole = pageOf (root, true);
    return whole;
}

const juce::Image& PagePictures::textlessAsDrawn()
{
    if (scale == 1.0f)
        return textless();
    if (withoutGlyphsAsDrawn.isNull())
        withoutGlyphsAsDrawn = pageOf (root, false, scale);
    return withoutGlyphsAsDrawn;
}

const juce::Image& PagePictures::withTextAsDrawn()
{
    if (scale == 1.0f)
        return withText();
    if (wholeAsDrawn.isNull())
        wholeAsDrawn = pageOf (root, true, scale);
    return wholeAsDrawn;
}
