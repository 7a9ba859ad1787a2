#pragma once

#include "editor/controls/DetuneSlider.h"

/** The detune knob of the Zelka and Dravik oscillator pages: -24 to +24 in a filled knob whose arc
    runs from the centre, the caption under it; Alt press resets to the centre. */
class ZelkaDetuneSlider : public DetuneSlider
{
public:
    ZelkaDetuneSlider();

    using DetuneSlider::setValueAndText;

    void paint (juce::Graphics&) override;
    void resized() override;

private:
    juce::Rectangle<int> dialArea() const;
};
