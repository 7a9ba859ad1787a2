#pragma once

#include "app/layout/TovinAppLayoutHelper.h"
#include "sequencer/AnimationLaneComponent.h"
#include "sequencer/SequencerControlPanel.h"
#include "sequencer/SequencerSelectionBar.h"
#include "sequencer/StepSequencerComponent.h"
#include "sequencer/device/SequencerInterface.h"

/** The sequencer page of the Zelka and Dravik editors: the settings panel, the lane bar and five
    lanes (the note lane and four animation lanes), one shown at a time. It turns every edit its
    children report into the sequencer's messages and queues them on the interface, and hands what
    the instrument sends to the child that shows it, sending nothing back. It keeps the lanes in
    step: one window of steps for all, each parameter animated by one lane at most. */
class SequencerSubTab : public juce::Component,
                        public SequencerInterface::InputListener,
                        private SequencerSelectionBar::Listener,
                        private SequencerControlPanel::Listener,
                        private SequencerComponent::Listener,
                        private TovinAppLayoutHelper::Listener
{
public:
    static constexpr int numLanes = 5;
    /** The settings view and the lanes view of a small screen; -1 until a view is chosen. */
    static constexpr int noView = -1, settingsView = 0, lanesView = 1;

    /** Registers as the interface's input listener; `slotsPerStep` is 8, or 5 on the 5S models. */
    SequencerSubTab (SequencerInterface* sequencerInterface, int modelId, int slotsPerStep);
    ~SequencerSubTab() override;

    // What the frame hands on from the instrument; nothing of it is sent back.
    void noteBlockReceived (const juce::Array<juce::uint8>& noteBlock) override;
    void settingsBlockReceived (const juce::Array<juce::uint8>& settingsBlock) override;
    void midiMessageReceived (const juce::MidiMessage& message) override;
    void nrpnReceived (const juce::MidiRPNMessage& nrpn) override;
    void setViewMode (int mode) override;
    void sequenceNameReceived (const juce::String& name, int bank, int slot) override;
    void recordStateChanged (bool recordingOff) override;

    int getLaneWord() const { return laneWord; }
    int getViewMode() const { return viewMode; }
    SequencerControlPanel& getControlPanel() { return *controlPanel; }
    SequencerSelectionBar& getSelectionBar() { return *selectionBar; }
    StepSequencerComponent& getNoteLane() { return static_cast<StepSequencerComponent&> (*lanes[0]); }
    /** Animation lane 1-4. */
    AnimationLaneComponent& getAnimationLane (int number)
    {
        return static_cast<AnimationLaneComponent&> (*lanes[number]);
    }
    SequencerComponent& getLane (int index) { return *lanes[index]; }

    void resized() override;
    void paint (juce::Graphics& g) override;

private:
    // SequencerSelectionBar::Listener
    void showLane (int laneIndex) override;
    void laneToggled (int laneIndex, bool on) override;
    void xButtonClicked (int laneIndex) override;
    void loopChanged (bool pressed) override;
    void holdChanged (bool pressed) override;

    // SequencerControlPanel::Listener
    void sendMessage (const juce::MidiMessage& message) override { queue (message); }
    void modeChanged (int mode, bool send) override;
    void stepLengthChanged (int value, bool send) override;
    void playbackModeChanged (int value) override;
    void overdubModeChanged (int value) override;
    void lengthChanged (int value, bool send) override;
    void quantiseChanged (int value, bool send) override;
    void stepsChanged (int steps, bool send) override;

    // SequencerComponent::Listener
    void visibleStepsChanged (SequencerComponent* lane, int firstStep, int numSteps) override;
    void laneParameterChanged (SequencerComponent* lane, int laneIndex, int parameterId, int previousId) override;
    void stepValueChanged (int laneIndex, int step, int value) override;
    void noteChanged (int step, int note, int slot, bool on, int velocity) override;

    // TovinAppLayoutHelper::Listener
    void layoutModeChanged (bool smallLayout) override;

    void queue (const juce::MidiMessage& message);
    void queue (const std::array<juce::MidiMessage, 4>& nrpn);
    void handleSequenceNrpn (int valueMsb, int valueLsb);
    void handleAnimationNrpn (int parameterLsb, int value);
    /** Shows the lane chosen in the lane box and hides the others. */
    void showChosenLane();
    juce::Component* firstVisibleLane() const;

    const int modelId;
    SequencerInterface* const sequencerInterface;
    juce::Array<juce::Component*> laneComponents;
    juce::OwnedArray<SequencerComponent> lanes;
    std::unique_ptr<SequencerControlPanel> controlPanel;
    std::unique_ptr<SequencerSelectionBar> selectionBar;
    int laneWord;
    int viewMode = noView;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SequencerSubTab)
};
