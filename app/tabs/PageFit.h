#pragma once

#include <juce_graphics/juce_graphics.h>

/** How a tab shows an editor whose full layout keeps its texts readable only from a floor size up.
    In a page area at least the floor, the editor is laid out to fill it. In a smaller one it is laid
    out at the floor (longer one way, so it fills the page area the other) and drawn scaled down to
    fit, as long as the scale keeps its smallest text at the text floor; below that it is drawn at
    that smallest scale and the page area scrolls over it, only the ways the scaled editor does not
    fit. A way it scrolls takes a scroll bar's room from the other way: the editor then fits (or
    scrolls) in the room the bar leaves, so no bar ever lies over a part of it there is no
    scrolling to. */
struct PageFit
{
    /** The editor's bounds before scaling, from the page area's top-left. */
    juce::Rectangle<int> layout;
    /** How much smaller the editor is drawn than laid out: 1 from the floor up. */
    float scale = 1.0f;
    /** Whether the page area shows only part of the scaled editor's width, and of its height. */
    bool scrollsAcross = false, scrollsDown = false;

    bool scrolls() const noexcept { return scrollsAcross || scrollsDown; }

    /** The fit of an editor with `floor` in `pageArea`, drawn no smaller than `smallestScale`, in a
        view whose scroll bars are `barThickness` wide. */
    static PageFit of (juce::Rectangle<int> pageArea, juce::Rectangle<int> floor, float smallestScale,
                       int barThickness);

    juce::AffineTransform transform() const { return juce::AffineTransform::scale (scale); }
};
