#pragma once

#include "rhythm/device/TovinRhythmTempo.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** One groove template drawn as a bar of 16 steps of their own lengths, with the quarters of the
    bar over them. It only shows: clicks pass to the page beneath. */
class TovinRhythmGrooveRowSection : public juce::Component
{
public:
    TovinRhythmGrooveRowSection();

    /** The steps' lengths in units of the 96-unit bar; a missing gap counts as 0. */
    void setGaps (const std::vector<int>& gaps);

    const std::array<float, TovinRhythmTempo::stepsPerBar>& getMarkerX() const { return markerX; }
    const std::array<float, 4>& getBeatX() const { return beatX; }

    void resized() override;
    void paint (juce::Graphics&) override;

    static constexpr juce::uint32 background = 0xFF000000, markerColour = 0xFF202020, quarterColour = 0xFF404040;

private:
    std::array<int, TovinRhythmTempo::stepsPerBar> positions {}; // the end of each step, in units
    std::array<float, TovinRhythmTempo::stepsPerBar> markerX {};
    std::array<float, 4> beatX {};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TovinRhythmGrooveRowSection)
};
