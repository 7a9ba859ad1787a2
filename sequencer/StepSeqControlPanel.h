#pragma once

#include "editor/controls/RadioGroup.h"
#include "sequencer/StepSeqNumOfStepsControl.h"

/** The note lane's controls, shown in the lane selection bar rather than in the lane: Drag or Velo
    for what a drag over notes does, Edit or Draw for what a press does, and the window of steps.
    A new panel shows Drag and Draw. It only passes the user's choices on. */
class StepSeqControlPanel : public juce::Component,
                            private StepSeqNumOfStepsControl::Listener,
                            private RadioGroup::Listener
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void visibleStepsChanged (int firstStep, int numSteps) = 0;
        virtual void dragModeChosen() = 0;
        virtual void velocityModeChosen() = 0;
        virtual void drawModeChanged (bool draw) = 0;
    };

    StepSeqControlPanel();

    void setListener (Listener* newListener) { listener = newListener; }

    StepSeqNumOfStepsControl& getWindowControl() { return windowControl; }
    RadioGroup& getDragVelocityRadio() { return dragVelocityRadio; }
    RadioGroup& getEditDrawRadio() { return editDrawRadio; }

    void resized() override;
    void paint (juce::Graphics& g) override;

private:
    void windowChanged (int firstStep, int numSteps) override;
    void selectionChanged (RadioGroup* group, int index) override;

    // The buttons come before their groups, which tolerate buttons that go first.
    juce::TextButton dragButton { "Drag" }, velocityButton { "Velo" };
    RadioGroup dragVelocityRadio;
    juce::TextButton editButton { "Edit" }, drawButton { "Draw" };
    RadioGroup editDrawRadio;
    StepSeqNumOfStepsControl windowControl;
    Listener* listener = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StepSeqControlPanel)
};
