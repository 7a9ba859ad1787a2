#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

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

private:
    juce::Component& root;
    juce::Image textless, withText;
};
