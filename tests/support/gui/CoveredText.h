#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "PagePictures.h"
#include "TextChecks.h"
#include "Veils.h"

#include <map>
#include <vector>

/** The layout checker's rule on text something else hides in part: a rounded frame, a page or a
    sibling drawn over some of a text's letters leaves a word the user cannot read ("IOTE" for
    "NOTE"), and so does one letter lost whole under a rounded end ("NTERNAL"). A text hidden whole
    (a page laid over it) is no fault. A text under a see-through cover (a part of the page dimmed
    while out of use) is not hidden: it is read as it shows through (Veils.h). */
class CoveredText
{
public:
    CoveredText (juce::Component& root, PagePictures& pictures);

    /** "text partly covered (n of m pixels hidden)" when something drawn after `painter` hides some
        of the text that `painter` draws itself but not all of it, or a good part of one of its
        `glyphs` (in `painter`'s coordinates); empty otherwise. */
    juce::String faultOf (juce::Component& painter, const std::vector<TextChecks::InkedGlyph>& glyphs = {});

    /** Whether what is drawn after `painter` hides the text it draws itself, all but a few pixels
        (a page laid over it): a text nobody sees is not read, so its contrast is not measured. */
    bool hidesWhole (juce::Component& painter, const std::vector<TextChecks::InkedGlyph>& glyphs = {});

    /** The see-through cover over the text of `painter`, once `hidesWhole` or `faultOf` has read
        it; null where nothing is drawn over the text. */
    const Veil* veilOver (juce::Component& painter) const;

    /** How many pixels of a painter's own text the page shows, and how many something hides. */
    struct Pixels
    {
        int hidden = 0, seen = 0;
        /** The most any one glyph lost, and how many pixels it inks. */
        int hiddenOfAGlyph = 0, ofThatGlyph = 0;
    };

private:
    /** The count of the page as it is, kept: the contrast check asks again for every text. */
    Pixels pixelsOf (juce::Component& painter, const std::vector<TextChecks::InkedGlyph>& glyphs);
    /** With `pageWithoutIt`, a pixel counts as seen only where the page differs without the text. */
    Pixels countOf (juce::Component& painter, const juce::Image* pageWithoutIt,
                    const std::vector<TextChecks::InkedGlyph>& glyphs = {});

    juce::Component& root;
    PagePictures& pictures;
    Veils veils { root };
    std::map<const juce::Component*, Pixels> counted;
    /** The veil over each painter's text that something covers. */
    std::map<const juce::Component*, const Veil*> veiled;
};
