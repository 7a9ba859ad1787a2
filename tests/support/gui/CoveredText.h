#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <map>

/** The layout checker's rule on text something else hides in part: a rounded frame, a page or a
    sibling drawn over some of a text's letters leaves a word the user cannot read ("IOTE" for
    "NOTE"). A text hidden whole (a page laid over it) is no fault. */
class CoveredText
{
public:
    explicit CoveredText (juce::Component& root);

    /** "text partly covered (n of m pixels hidden)" when something drawn after `painter` hides some
        of the text that `painter` draws itself but not all of it; empty otherwise. */
    juce::String faultOf (juce::Component& painter);

    /** Whether what is drawn after `painter` hides the text it draws itself, all but a few pixels
        (a page laid over it): a text nobody sees is not read, so its contrast is not measured. */
    bool hidesWhole (juce::Component& painter);

private:
    /** How many pixels of a painter's own text the page shows, and how many something hides. */
    struct Pixels
    {
        int hidden = 0, seen = 0;
    };

    /** The count of the page as it is, kept: the contrast check asks again for every text. */
    Pixels pixelsOf (juce::Component& painter);
    /** With `pageWithoutIt`, a pixel counts as seen only where the page differs without the text. */
    Pixels countOf (juce::Component& painter, const juce::Image* pageWithoutIt);

    juce::Component& root;
    juce::Image textless, withText;
    std::map<const juce::Component*, Pixels> counted;
};
