#pragma once

#include "PagePictures.h"
#include "TextChecks.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

/** The layout checker's rule on what lies under a combo box's text: the box draws its look first
    (its fill, its outline, its arrow) and its text over it, so an arrow or an edge through a letter
    leaves a word the eye has to take apart ("<CUS\/TOM>"), though no pixel of the text is hidden.
    The ground behind each glyph and a little around it, the page drawn without its glyphs, must be
    one fill; a column across the whole letter's height (a value edge) is left to the box's look.
    A text lying over a bar (a bar slider's own value, a caption laid over a bar) is read the same
    whatever the layout: the bar's value line or the edge of its fill must not touch a letter's
    strokes ("1|20"), the whole column included; a halo in the bar's ground keeps them clear. */
class CrossedText
{
public:
    CrossedText (juce::Component& root, PagePictures& pictures);

    /** "text crossed by its own graphics (n pixels under one letter)" for the glyph of `painter`
        (its ink in `painter`'s coordinates) with the most pixels of another colour behind it, when
        it has a few, or "text crossed by its bar's value line (n pixels touching one letter)";
        empty otherwise and for the text of a label, a button or a dial not over a bar. */
    juce::String faultOf (juce::Component& painter, const std::vector<TextChecks::InkedGlyph>& glyphs);

private:
    juce::String barFaultOf (juce::Component& painter, const std::vector<TextChecks::InkedGlyph>& glyphs);

    juce::Component& root;
    PagePictures& pictures;
};
