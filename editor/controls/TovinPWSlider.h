#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The pulse-width control of the first Tovin synthesizer's oscillator page: one period of a pulse
    whose high part widens with the value, from nothing at 77 to half the period at 127 (the
    page's range). Dragging 50 pixels covers the range. */
class TovinPWSlider : public juce::Slider, private juce::Slider::Listener
{
public:
    TovinPWSlider();
    ~TovinPWSlider() override;

    void setPulseColour (juce::Colour colour);

    /** The pulse for the current value: up at the period's start, high for the pulse width, down,
        and along the bottom to the period's end. Values outside the range are not clamped. */
    juce::Path pulseShape() const;

    void paint (juce::Graphics&) override;

private:
    void sliderValueChanged (juce::Slider*) override { repaint(); }

    juce::Colour pulseColour { 0xffffffff };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TovinPWSlider)
};
