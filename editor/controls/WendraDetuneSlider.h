#pragma once

#include "editor/controls/DetuneSlider.h"
#include "editor/controls/DialValueHeights.h"
#include "editor/controls/InsideTextSpace.h"
#include "editor/controls/WidestValueText.h"

/** The detune box of the Wendra and Tovin synthesizer 2.0 oscillator pages: the octave over the
    interval inside a knob ring whose arc runs from the centre; a click on the left or right half
    steps by 1; Alt press resets to the centre. Both lines keep to the band of the ring they lie on. */
class WendraDetuneSlider : public DetuneSlider, public InsideTextSpace, public RingedValueDial
{
public:
    WendraDetuneSlider();

    using DetuneSlider::setValueAndText;

    void paint (juce::Graphics&) override;
    void resized() override;
    std::optional<juce::Rectangle<float>> textSpaceFor (const juce::Component& painter) const override;
    std::optional<juce::Rectangle<float>> shapeAround (const juce::Component& painter) const override;
    /** A ring while it shows the octave alone, on one line like the other dials' values. */
    std::optional<float> valueRingSize() const override;
    float heightFittingEveryValue (float height) const override;
    void showValueAt (float height) override;

private:
    juce::Rectangle<int> valueArea() const;
    /** Where a line `height` high goes, from `top`, across the control. */
    juce::Rectangle<int> lineAt (float top, float height) const;

    mutable WidestValueText widestValue;
};
