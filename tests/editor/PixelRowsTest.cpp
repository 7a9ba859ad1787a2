// The layout checker reads its pictures row by row through their lines (PixelRows): each pixel
// reads as the framework's own reading gives it, in every picture format and in a part of a
// picture, whose rows start inside its parent's.

#include "support/gui/PixelRows.h"
#include "support/gui/Pictures.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
/** What the checker meets on a page: a clear ground, translucent fills and anti-aliased edges,
    text, a gradient and a hairline. */
juce::Image drawnPicture (juce::Image::PixelFormat format)
{
    juce::Image picture (format, 61, 37, true, juce::SoftwareImageType());
    juce::Graphics g (picture);
    g.setGradientFill (
        juce::ColourGradient (juce::Colour (0x40ff8000), 0.0f, 0.0f, juce::Colour (0xe01060c0), 61.0f, 37.0f, false));
    g.fillRoundedRectangle (2.5f, 3.5f, 50.0f, 28.0f, 9.0f);
    g.setColour (juce::Colour (0x9930a0f0));
    g.setFont (13.0f);
    g.drawText ("NOTE 120", 4, 8, 55, 16, juce::Justification::centredLeft);
    g.setColour (juce::Colours::white.withAlpha (0.6f));
    g.drawLine (0.0f, 36.0f, 60.0f, 0.5f, 0.7f);
    return picture;
}

struct ReadPicture
{
    const char* name;
    std::function<juce::Image()> picture;
};

const ReadPicture readPictures[] = {
    { "ARGB", [] { return drawnPicture (juce::Image::ARGB); } },
    { "RGB", [] { return drawnPicture (juce::Image::RGB); } },
    { "one channel", [] { return drawnPicture (juce::Image::SingleChannel); } },
    { "part of an ARGB picture",
      [] {
          return drawnPicture (juce::Image::ARGB).getClippedImage ({ 3, 5, 41, 29 });
      } },
    { "part of an RGB picture",
      [] {
          return drawnPicture (juce::Image::RGB).getClippedImage ({ 7, 1, 33, 30 });
      } },
};
} // namespace

TEST (PixelRows, ReadsEveryPixelAsTheFrameworkDoesInEachFormatAndPart)
{
    for (const auto& [name, makePicture] : readPictures)
    {
        SCOPED_TRACE (name);
        const auto picture = makePicture();
        const juce::Image::BitmapData plain (picture, juce::Image::BitmapData::readOnly);
        const PixelRows rows (picture);
        ASSERT_EQ (rows.getBounds(), juce::Rectangle<int> (plain.width, plain.height));

        auto differing = 0, translucent = 0, shades = 0;
        juce::String first;
        juce::uint32 previous = 0;
        for (int y = 0; y < plain.height; ++y)
            for (int x = 0; x < plain.width; ++x)
            {
                const auto expected = plain.getPixelColour (x, y), read = rows.at (x, y);
                translucent += expected.getAlpha() > 0 && expected.getAlpha() < 255 ? 1 : 0;
                shades += expected.getARGB() != previous ? 1 : 0;
                previous = expected.getARGB();
                if (read.getARGB() == expected.getARGB())
                    continue;
                if (differing++ == 0)
                    first << "at " << x << ", " << y << ": " << read.toDisplayString (true) << " for "
                          << expected.toDisplayString (true);
            }
        EXPECT_EQ (differing, 0) << first;
        // The picture holds what the reading must get right: many shades, and edges the alpha
        // is divided out of where the format keeps one.
        EXPECT_GT (shades, 100);
        if (picture.getFormat() != juce::Image::RGB)
            EXPECT_GT (translucent, 50);
    }
}

TEST (PixelRows, SamePixelsSeesOnePixelChangedAnywhere)
{
    for (const auto& [name, makePicture] : readPictures)
    {
        SCOPED_TRACE (name);
        const auto picture = makePicture();
        EXPECT_TRUE (samePixels (picture, picture.createCopy()));
        for (const auto& at : { juce::Point<int>(), juce::Point<int> (picture.getWidth() - 1, picture.getHeight() - 1),
                                juce::Point<int> (picture.getWidth() / 2, 1) })
        {
            auto changed = picture.createCopy();
            changed.setPixelAt (at.x, at.y,
                                picture.getPixelAt (at.x, at.y).getARGB() == 0xffffffff
                                    ? juce::Colours::transparentBlack
                                    : juce::Colours::white);
            EXPECT_FALSE (samePixels (picture, changed)) << at.toString();
        }
    }
}
