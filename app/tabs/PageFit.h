#pragma once

#include <juce_graphics/juce_graphics.h>

/** How a tab shows an editor whose full layout keeps its texts readable only from a floor size up.
    In a page area at least the floor, the editor is laid out to fill it. In a smaller one it is laid
    out at the floor (longer one way, so it fills the page area the other) and drawn scaled down to
    fit, as long as the scale keeps its smallest text at the text floor; below that it is drawn at
    that smallest scale and the page area scrolls over it. */
struct PageFit
{
    /** The editor's bounds before scaling, from the page area's top-left. */
    juce::Rectangle<int> layout;
    /** How much smaller the editor is drawn than laid out: 1 from the floor up. */
    float scale = 1.0f;
    /** Whether the page area shows only part of the scaled editor. */
    bool scrolls = false;

    /** The fit of an editor with `floor` in `pageArea`, drawn no smaller than `smallestScale`. */
    static PageFit of (juce::Rectangle<int> pageArea, juce::Rectangle<int> floor, float smallestScale);

    juce::AffineTransform transform() const { return juce::AffineTransform::scale (scale); }
};
