#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A scroll bar drawn as a miniature keyboard: the background, the keyboard picture as a mask in
    the track colour, and a translucent thumb window that brightens under the mouse. */
namespace KeyboardScrollBar
{
/** Draws the bar; an invalid picture leaves out the keys only. */
void draw (juce::Graphics& g, juce::ScrollBar& bar, const juce::Image& keyboardPicture, int x, int y, int width,
           int height, bool isVertical, int thumbStart, int thumbSize, bool isMouseOver, bool isMouseDown);
} // namespace KeyboardScrollBar
