#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The one arrangement of the Zelka and Dravik filter pages: title, picture, type, cutoff, the
    optional scaling selector, resonance and morph, on a grid of 40 x 72 (normal) or 16 x 36
    (small), with rows that make room for the scaling selector while it shows. The pages differ
    only in where the type selector and the cutoff knob sit in the normal layout. */
struct FilterPageLayout
{
    struct Cell
    {
        double x, y, width, height;
    };

    /** The cells in which the pages differ. */
    struct NormalCells
    {
        Cell typeWithScaling;
        Cell typeAlone;
        Cell cutoffAlone;
    };

    juce::Component& title;
    juce::Component& picture;
    juce::Component& type;
    juce::Component& cutoff;
    juce::Component* scaling; // null on the 5S pages
    juce::Component& resonance;
    juce::Component& morph;

    /** Places every part over `area`; the scaling selector only while visible. */
    void perform (juce::Rectangle<int> area, bool smallLayout, const NormalCells& normal) const;

    static constexpr NormalCells zelka8 { { 10, 22, 20, 12 }, { 10, 42, 20, 12 }, { 10, 18, 20, 22 } };
    static constexpr NormalCells dravik8 { { 9, 22, 22, 12 }, { 9, 42, 22, 12 }, { 10, 18, 20, 22 } };
    static constexpr NormalCells fiveS { { 10, 22, 20, 12 }, { 10, 42, 20, 12 }, { 10, 18, 20, 24 } };
};
