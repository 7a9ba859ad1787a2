/*
 * Styles two sets of label overlays, adds them to a caller's component and can switch the
 * highlights off together. The caller places them and shows single highlights.
 */
#include "rhythm/TovinRhythmGridMarks.h"

namespace
{
constexpr juce::uint32 highlightColour = 0x40f47b20, gridFrameColour = 0xff404040;
} // namespace

void TovinRhythmGridMarks::addHighlightsTo (juce::Component& grid)
{
    for (auto& highlight : columnHighlights)
    {
        highlight.setColour (juce::Label::backgroundColourId, juce::Colour (highlightColour));
        highlight.setColour (juce::Label::outlineColourId, juce::Colours::transparentBlack);
        highlight.setInterceptsMouseClicks (false, false);
        // Adding a child does not pass ownership: the array keeps the label, and the grid only
        // links to it.
        grid.addChildComponent (highlight);
    }
}

void TovinRhythmGridMarks::addFramesTo (juce::Component& grid)
{
    for (auto& frame : beatFrames)
    {
        frame.setColour (juce::Label::textColourId, juce::Colours::white);
        frame.setColour (juce::Label::backgroundColourId, juce::Colours::transparentBlack);
        frame.setColour (juce::Label::outlineColourId, juce::Colour (gridFrameColour));
        frame.setInterceptsMouseClicks (false, false);
        grid.addAndMakeVisible (frame);
    }
}

void TovinRhythmGridMarks::hideAllHighlights()
{
    for (auto& highlight : columnHighlights)
        highlight.setVisible (false);
    // Cleared along with the visibility, so a search for a lit column finds none afterwards.
    litColumns = {};
}
