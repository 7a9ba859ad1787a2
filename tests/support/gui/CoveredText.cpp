#include "CoveredText.h"

#include "TextChecks.h"

namespace
{
/** A pixel where the text itself is drawn, not only its anti-aliased edge. */
bool inked (juce::Colour withText, juce::Colour without)
{
    constexpr int clearDifference = 96;
    return std::abs (withText.getAlpha() - without.getAlpha()) >= clearDifference ||
           std::abs (withText.getRed() - without.getRed()) >= clearDifference ||
           std::abs (withText.getGreen() - without.getGreen()) >= clearDifference ||
           std::abs (withText.getBlue() - without.getBlue()) >= clearDifference;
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

juce::Image ownPaintingOf (juce::Component& painter, bool withText)
{
    return TextChecks::pictureOf (painter.getLocalBounds(), withText,
                                  [&painter] (juce::Graphics& g)
                                  {
                                      painter.paint (g);
                                      painter.paintOverChildren (g);
                                  });
}
} // namespace

CoveredText::CoveredText (juce::Component& rootToCheck)
    : root (rootToCheck)
{
}

juce::String CoveredText::faultOf (juce::Component& painter)
{
    // A viewport's content scrolls under its edges by design; a disabled control's text, like its
    // contrast and its click, is not held to being read.
    if (painter.findParentComponentOfClass<juce::Viewport>() != nullptr || !painter.isEnabled())
        return {};
    const auto [hidden, seen] = pixelsOf (painter);
    // Slack where a frame's anti-aliased edge or a dial's pointer brushes a letter (fewer pixels
    // than a stroke, or under a twentieth of the text); a text that shows in a few pixels only is
    // a text laid over, whose colours match there.
    constexpr int aStroke = 16;
    const auto all = hidden + seen;
    if (hidden < aStroke || hidden * 20 < all || seen < all / 4)
        return {};
    return "text partly covered (" + juce::String (hidden) + " of " + juce::String (hidden + seen) + " pixels hidden)";
}

bool CoveredText::hidesWhole (juce::Component& painter)
{
    const auto [hidden, seen] = pixelsOf (painter);
    return hidden > 0 && seen * 4 < hidden + seen;
}

CoveredText::Pixels CoveredText::pixelsOf (juce::Component& painter)
{
    if (const auto known = counted.find (&painter); known != counted.end())
        return known->second;
    if (textless.isNull())
    {
        const auto whole = [this] (juce::Graphics& g) { root.paintEntireComponent (g, true); };
        textless = TextChecks::pictureOf (root.getLocalBounds(), false, whole);
        withText = TextChecks::pictureOf (root.getLocalBounds(), true, whole);
    }
    const auto ownText = ownPaintingOf (painter, true), ownGround = ownPaintingOf (painter, false);
    const juce::Image::BitmapData own (ownText, juce::Image::BitmapData::readOnly),
        ground (ownGround, juce::Image::BitmapData::readOnly), shown (withText, juce::Image::BitmapData::readOnly),
        behind (textless, juce::Image::BitmapData::readOnly);
    const auto origin = root.getLocalPoint (&painter, juce::Point<int>());
    const auto rootArea = textless.getBounds();
    Pixels pixels;
    for (int y = 0; y < ownText.getHeight(); ++y)
        for (int x = 0; x < ownText.getWidth(); ++x)
        {
            const auto onRoot = origin + juce::Point<int> (x, y);
            if (!rootArea.contains (onRoot) || !inked (own.getPixelColour (x, y), ground.getPixelColour (x, y)))
                continue;
            const auto expected = behind.getPixelColour (onRoot.x, onRoot.y).overlaidWith (own.getPixelColour (x, y));
            const auto onPage = shown.getPixelColour (onRoot.x, onRoot.y);
            if (onPage != behind.getPixelColour (onRoot.x, onRoot.y) && alike (onPage, expected))
                ++pixels.seen;
            else
                ++pixels.hidden;
        }
    counted[&painter] = pixels;
    return pixels;
}
