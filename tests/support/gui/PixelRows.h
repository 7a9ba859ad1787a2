#pragma once

#include <juce_graphics/juce_graphics.h>

/** A picture's pixels read in place, row by row, for the layout checker's rules, which read a
    whole page for each text: `juce::Image::BitmapData::getPixelColour` costs a call per pixel in
    the framework's unoptimised build. Reads each pixel as that call does (its colour with the
    alpha divided out) from an ARGB, RGB or one-channel picture, or from a part of one
    (`juce::Image::getClippedImage`). The picture must outlive the reading. */
class PixelRows
{
public:
    explicit PixelRows (const juce::Image& picture)
        : pixels (picture, juce::Image::BitmapData::readOnly)
    {
    }

    int getWidth() const noexcept { return pixels.width; }
    int getHeight() const noexcept { return pixels.height; }
    juce::Rectangle<int> getBounds() const noexcept { return { pixels.width, pixels.height }; }

    /** The colour of the pixel at (x, y), which lies inside the picture. */
    juce::Colour at (int x, int y) const noexcept { return juce::Colour (argbAt (x, y)); }

    /** The same colour as a 32-bit ARGB value (`juce::Colour::getARGB`), read without a call into
        the framework: for the rules' loops over a whole page. */
    juce::uint32 argbAt (int x, int y) const noexcept
    {
        jassert (juce::isPositiveAndBelow (x, pixels.width) && juce::isPositiveAndBelow (y, pixels.height));
        const auto* pixel = pixels.getLinePointer (y) + x * pixels.pixelStride;
        switch (pixels.pixelFormat)
        {
            case juce::Image::ARGB:
                return reinterpret_cast<const juce::PixelARGB*> (pixel)->getUnpremultiplied().getInARGBMaskOrder();
            case juce::Image::RGB:
                return reinterpret_cast<const juce::PixelRGB*> (pixel)->getInARGBMaskOrder();
            case juce::Image::SingleChannel:
                return reinterpret_cast<const juce::PixelAlpha*> (pixel)->getInARGBMaskOrder();
            case juce::Image::UnknownFormat:
                break;
        }
        jassertfalse;
        return 0;
    }

private:
    const juce::Image::BitmapData pixels;
};
