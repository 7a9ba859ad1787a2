#pragma once

#include "sequencer/AnimationLaneSlider.h"

/** An animation lane's bridge to the sequencer page: every value the user gives a step bar goes out
    through its listener. Values from the instrument come in through it and are not reported back. */
class AnimationLaneMidiInterface : public AnimationLaneSlider::Listener
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void stepValueChanged (int laneIndex, int step, int value) = 0;
    };

    /** Listens to every bar, ahead of anyone who listens later. */
    AnimationLaneMidiInterface (int laneIndex, juce::OwnedArray<AnimationLaneSlider>& bars);

    void setListener (Listener* newListener) { listener = newListener; }

    /** The bar of `step` (0-127, else nothing) takes the value, clamped. */
    void setStepValue (int step, int value);
    /** Every bar takes the value, clamped to 0-127. */
    void setAllStepValues (int value);

    void valueChanged (AnimationLaneSlider* bar, int step, int value) override;

private:
    const int laneIndex;
    juce::OwnedArray<AnimationLaneSlider>& bars;
    Listener* listener = nullptr;
};
