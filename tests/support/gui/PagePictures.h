#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The pictures of a whole page the layout checker's rules read: the page drawn with every
    component but no glyph (what lies behind its texts), and whole. Each is drawn once per check, on
    first use, and shared by the rules: a page's picture cost as much as the rules' reading of it. */
class PagePictures
{
public:
    explicit PagePictures (juce::Component& root);

    const juce::Image& textless();
    const juce::Image& withText();

private:
    juce::Component& root;
    juce::Image withoutGlyphs, whole;
};
