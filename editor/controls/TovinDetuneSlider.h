#pragma once

#include "editor/controls/DetuneSlider.h"

/** The detune box of the first Tovin synthesizer's oscillator page: octave and interval texts in a
    flat box of its own fixed colours; a click on the left or right half steps by one group of four
    values; no Alt reset. The page sets the range, 0 to 127. */
class TovinDetuneSlider : public DetuneSlider
{
public:
    TovinDetuneSlider();

    /** Shows a value from the instrument; never notifies. */
    void setValueAndText (double newValue) { DetuneSlider::setValueAndText (newValue, juce::dontSendNotification); }

    void paint (juce::Graphics&) override;
    void resized() override;

    /** Fixed colours: the fill and the text of the labels per look, and the border. */
    static constexpr ControlInteraction::ByLook<juce::uint32> fillColours { 0xff04283d, 0xff001c2d, 0xffffffff },
        textColours { 0xffffffff, 0xffffffff, 0xff04283d };
    static constexpr juce::uint32 borderColour = 0xff005586;

private:
    StateColours coloursOf (ControlInteraction::Look look) const override;
};
