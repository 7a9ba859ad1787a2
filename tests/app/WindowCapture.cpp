// Xlib's headers define macros (None, Bool, Status) that clash with the framework's names, so they
// come after its headers, in a file of their own.

#include "WindowCapture.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace
{
/** The 8-bit value of one colour channel of a true-colour pixel. */
juce::uint8 channel (unsigned long pixel, unsigned long mask)
{
    return mask == 0 ? 0 : (juce::uint8) ((pixel & mask) / (mask & (~mask + 1)));
}
} // namespace

juce::Image captureNativeWindow (void* nativeWindowHandle, juce::Rectangle<int> area)
{
    auto* display = XOpenDisplay (nullptr);
    if (display == nullptr)
        return {};

    const auto window = (Window) (juce::pointer_sized_uint) nativeWindowHandle;
    juce::Image picture;
    XWindowAttributes attributes;

    if (XGetWindowAttributes (display, window, &attributes) != 0)
    {
        const juce::Rectangle<int> whole (attributes.width, attributes.height);
        area = area.isEmpty() ? whole : area.getIntersection (whole);

        if (auto* image = XGetImage (display, window, area.getX(), area.getY(), (unsigned) area.getWidth(),
                                     (unsigned) area.getHeight(), AllPlanes, ZPixmap))
        {
            picture = juce::Image (juce::Image::RGB, area.getWidth(), area.getHeight(), false);
            juce::Image::BitmapData pixels (picture, juce::Image::BitmapData::writeOnly);

            for (int y = 0; y < area.getHeight(); ++y)
                for (int x = 0; x < area.getWidth(); ++x)
                {
                    const auto pixel = XGetPixel (image, x, y);
                    pixels.setPixelColour (x, y,
                                           juce::Colour (channel (pixel, image->red_mask),
                                                         channel (pixel, image->green_mask),
                                                         channel (pixel, image->blue_mask)));
                }

            XDestroyImage (image);
        }
    }

    XCloseDisplay (display);
    return picture;
}
