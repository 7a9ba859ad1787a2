#pragma once

#include "sequencer/AnimationControlPanel.h"
#include "sequencer/AnimationLaneDisplay.h"
#include "sequencer/AnimationLaneMidiInterface.h"
#include "sequencer/AnimationLaneSideBar.h"
#include "sequencer/SequencerComponent.h"

/** An animation lane: one value 0-127 for each of 128 steps, for the parameter chosen in its side
    bar. What the user draws or chooses goes to the sequencer page, which sends it; what the
    instrument sends is shown and never reported back. Its control panel (the window of steps) is
    shown by the lane selection bar. In Realtime it shows the whole sequence as a line; in Step Seq
    a window of steps as a staircase. */
class AnimationLaneComponent : public SequencerComponent,
                               private AnimationControlPanel::Listener,
                               private AnimationLaneSideBar::Listener,
                               private AnimationLaneMidiInterface::Listener
{
public:
    static constexpr int numBars = 128;

    /** `laneIndex` 0-3 is animation lane 1-4. */
    AnimationLaneComponent (int modelId, int laneIndex);

    void setNumSteps (int steps) override { display->setNumSteps (steps); }
    /** Shows the window in the display and the window control; reports nothing. */
    void setVisibleSteps (int firstStep, int numSteps) override;
    /** Clears the shown values (nothing is sent) and switches the drawing and the window. */
    void setSequencerMode (int mode) override;
    /** The instrument's choice: selected silently; "-" (254) clears every value. */
    void setLaneParameter (int parameterId) override;
    /** Greys out what another lane took, and gives back what it left. */
    void otherLaneParameterChanged (int newId, int previousId) override;
    int getLaneParameter() override { return sideBar.getParameterBox().getSelectedId(); }
    void setSettingsBlock (const juce::Array<juce::uint8>& settingsBlock) override;
    void setStepValue (int step, int value) override { midiInterface->setStepValue (step, value); }
    void setAllStepValues (int value) override { midiInterface->setAllStepValues (value); }
    juce::Component* getControlComponent() override { return &controlPanel; }
    /** Step Seq only: moves the window within steps 0-63 and reports it, also when it stays. */
    void moveVisibleSteps (int delta) override;

    int getLaneIndex() const { return laneIndex; }
    int getStepValue (int step) const { return bars[step]->getValue(); }
    AnimationLaneSlider& getBar (int step) { return *bars[step]; }
    AnimationLaneDisplay& getDisplay() { return *display; }
    AnimationLaneSideBar& getSideBar() { return sideBar; }
    AnimationControlPanel& getControlPanel() { return controlPanel; }

    void resized() override;

private:
    void visibleStepsChanged (int firstStep, int numSteps) override;
    void parameterChanged (int parameterId, int previousParameterId) override;
    void stepValueChanged (int lane, int step, int value) override;
    void clearShownValues();

    int mode = 0;
    const int laneIndex;
    juce::OwnedArray<AnimationLaneSlider> bars;
    std::unique_ptr<AnimationLaneMidiInterface> midiInterface;
    AnimationControlPanel controlPanel;
    AnimationLaneSideBar sideBar;
    std::unique_ptr<AnimationLaneDisplay> display; // last: it goes first, before the bars it shows

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AnimationLaneComponent)
};
