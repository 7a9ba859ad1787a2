#pragma once

#include "editor/graphs/GraphKnobs.h"

/** A graph drawn from knobs of its page: attaching a knob, or any change of one, rebuilds the
    picture and repaints. */
class KnobGraph : public juce::Component, public juce::Slider::Listener
{
public:
    /** Rebuilds the picture from the knobs as they stand. */
    virtual void updatePath() = 0;

    void sliderValueChanged (juce::Slider*) override
    {
        updatePath();
        repaint();
    }

protected:
    void attach (GraphKnob<juce::Slider>& role, juce::Slider* knob)
    {
        role.attach (*this, knob);
        updatePath();
        repaint();
    }
};
