/*
 * Adds the lane number to each bar's change and passes it on, and excludes itself when it writes a
 * bar, so that such a value reaches the other listeners but is not echoed.
 */
#include "sequencer/AnimationLaneMidiInterface.h"

AnimationLaneMidiInterface::AnimationLaneMidiInterface (int lane, juce::OwnedArray<AnimationLaneSlider>& barsToUse)
    : laneIndex (lane)
    , bars (barsToUse)
{
    for (auto* bar : bars)
        bar->addListener (this);
}

void AnimationLaneMidiInterface::setStepValue (int step, int value)
{
    if (auto* bar = bars[step])
        bar->setValue (value, this);
}

void AnimationLaneMidiInterface::setAllStepValues (int value)
{
    for (auto* bar : bars)
        bar->setValue (value, this);
}

void AnimationLaneMidiInterface::valueChanged (AnimationLaneSlider*, int step, int value)
{
    if (listener != nullptr)
        listener->stepValueChanged (laneIndex, step, value);
}
