#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

/** What the step grids of the pattern page and the fill grid draw over their rows: a highlight per
    step column (hidden until the column plays) and a frame per beat of four steps. The mouse passes
    through both. */
struct TovinRhythmGridMarks
{
    static constexpr int columnCount = 16, beatCount = 4;

    std::array<juce::Label, columnCount> columnHighlights;
    std::array<juce::Label, beatCount> beatFrames;
    /** The columns that may be lit. */
    std::array<bool, columnCount> litColumns {};

    void addHighlightsTo (juce::Component& grid);
    void addFramesTo (juce::Component& grid);

    void hideAllHighlights();
};
