#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The pitch-bend strip of the live pages: a vertical bar that springs back to 0 at every release.
    The return is notified asynchronously, and only when the value moves. The pages give it the
    range -8192 to 8191 and listen to it. */
class TovinPitchBendSlider : public juce::Slider
{
public:
    TovinPitchBendSlider();

    void mouseUp (const juce::MouseEvent&) override;
};
