#include "PagePictures.h"

#include "TextChecks.h"

namespace
{
juce::Image pageOf (juce::Component& root, bool withText)
{
    return TextChecks::pictureOf (root.getLocalBounds(), withText,
                                  [&root] (juce::Graphics& g) { root.paintEntireComponent (g, true); });
}
} // namespace

PagePictures::PagePictures (juce::Component& rootToDraw)
    : root (rootToDraw)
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
