#pragma once

#include <juce_graphics/juce_graphics.h>

/** The pixels of a native window as the X server shows them, the windows of other clients embedded
    in it included (a hosted plug-in draws into one of those), read over a display connection of
    its own: the area given (in the window's coordinates, kept inside it), or the whole window when
    the area is empty. An invalid image when the window cannot be read. */
juce::Image captureNativeWindow (void* nativeWindowHandle, juce::Rectangle<int> area = {});
