// The logo: a grey silhouette in the largest centred square, nothing in a component of no area.

#include "app/logo/QVT_Velto_Logo.h"

#include <gtest/gtest.h>

namespace
{
/** The columns and rows of the picture that anything was drawn into. */
juce::Rectangle<int> paintedArea (QVT_Velto_Logo& logo)
{
    juce::Image image (juce::Image::ARGB, logo.getWidth(), logo.getHeight(), true);
    {
        juce::Graphics g (image);
        logo.paintEntireComponent (g, true);
    }

    juce::Rectangle<int> area;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (const auto pixel = image.getPixelAt (x, y); pixel.getAlpha() > 0)
            {
                // Only the one grey (edges blend it with transparency).
                if (pixel.getAlpha() == 0xff)
                {
                    EXPECT_EQ (pixel, juce::Colour (QVT_Velto_Logo::silhouetteColour));
                }
                area = area.isEmpty() ? juce::Rectangle<int> (x, y, 1, 1) : area.getUnion ({ x, y, 1, 1 });
            }
    return area;
}
} // namespace

TEST (VeltoLogo, FillsTheCentredSquareOfTheShorterSide)
{
    struct Case
    {
        int width, height;
        juce::Rectangle<int> square;
    };

    for (const auto& c : { Case { 300, 100, { 100, 0, 100, 100 } }, Case { 90, 240, { 0, 75, 90, 90 } } })
    {
        SCOPED_TRACE (juce::String (c.width) + " x " + juce::String (c.height));
        QVT_Velto_Logo logo;
        logo.setSize (c.width, c.height);

        const auto painted = paintedArea (logo);
        EXPECT_TRUE (c.square.contains (painted)) << painted.toString();
        // The ring of the mark reaches (nearly) every side of the square.
        EXPECT_GE (painted.getWidth(), c.square.getWidth() - 4);
        EXPECT_GE (painted.getHeight(), c.square.getHeight() - 4);
    }
}

TEST (VeltoLogo, DrawsNothingWithoutArea)
{
    QVT_Velto_Logo logo;
    logo.setSize (0, 50);
    juce::Image image (juce::Image::ARGB, 10, 50, true);
    juce::Graphics g (image);
    logo.paint (g);
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 10; ++x)
            ASSERT_EQ (image.getPixelAt (x, y).getAlpha(), 0);
}
