#pragma once

#include "editor/controls/DetuneSlider.h"

/** The detune box of the Wendra and Tovin synthesizer 2.0 oscillator pages: the octave over the
    interval inside a knob ring whose arc runs from the centre; a click on the left or right half
    steps by 1; Alt press resets to the centre. */
class WendraDetuneSlider : public DetuneSlider
{
public:
    WendraDetuneSlider();

    using DetuneSlider::setValueAndText;

    void paint (juce::Graphics&) override;
    void resized() override;

private:
    juce::Rectangle<int> valueArea() const;
};
