#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The pictures of a whole page the layout checker's rules read: the page drawn with every
    component but no glyph (what lies behind its texts), and whole. Each is drawn once per check, on
    first use, and shared by the rules: a page's picture cost as much as the rules' reading of it.

    A page shown scaled down (its own transform, or an ancestor's) is drawn in the pictures at its
    own size, where the rules read it in its coordinates, and again as the screen shows it, scaled,
    for the rule on contrast: drawn smaller, a thin stroke covers less of its pixels. */
class PagePictures
{
public:
    explicit PagePictures (juce::Component& root);

    const juce::Image& textless();
    const juce::Image& withText();

    /** How much smaller than its own size the screen shows the page: 1 where it is not scaled. */
    float drawnScale() const { return scale; }
    /** The two pictures as drawn at `drawnScale()`: a pixel (x, y) of them shows the page's point
        (x, y) / `drawnScale()`. */
    const juce::Image& textlessAsDrawn();
    const juce::Image& withTextAsDrawn();

private:
    juce::Component& root;
    const float scale;
    juce::Image withoutGlyphs, whole, withoutGlyphsAsDrawn, wholeAsDrawn;
};
