#pragma once

#include "sequencer/StepSeqNumOfStepsControl.h"

/** An animation lane's controls, shown in the lane selection bar: the window of steps, visible in
    Step Seq mode only. It passes the user's moves on to the lane. */
class AnimationControlPanel : public juce::Component, private StepSeqNumOfStepsControl::Listener
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void visibleStepsChanged (int firstStep, int numSteps) = 0;
    };

    AnimationControlPanel();

    void setListener (Listener* newListener) { listener = newListener; }

    /** Shows or hides the window control, then lays out and repaints. */
    void showWindowControl (bool shouldShow);

    StepSeqNumOfStepsControl& getWindowControl() { return windowControl; }

    void resized() override;
    void paint (juce::Graphics& g) override;

private:
    void windowChanged (int firstStep, int numSteps) override;

    StepSeqNumOfStepsControl windowControl;
    Listener* listener = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AnimationControlPanel)
};
