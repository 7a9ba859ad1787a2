#pragma once

#include "TextChecks.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

/** The layout checker's rule on what is drawn over a text's surroundings: a rounded end or a frame
    laid over a control (a capsule's mask over a bar or a box) that reaches the letters of its text,
    though it hides none of their pixels, leaves a word run into the edge ("120 BPM" against the
    capsule's end). Each glyph of a bar's or a box's value keeps a sixth of its height clear at its
    sides of what components drawn after its painter draw there. */
class CrampedText
{
public:
    explicit CrampedText (juce::Component& root);

    /** "text run into what is drawn over it (n pixels beside one letter)" for the glyph of
        `painter` (its ink in `painter`'s coordinates) with the most pixels that components drawn
        after `painter` change beside it, when it has a few; empty otherwise. */
    juce::String faultOf (juce::Component& painter, const std::vector<TextChecks::InkedGlyph>& glyphs);

private:
    juce::Component& root;
    juce::Image textless;
};
