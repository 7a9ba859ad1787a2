#pragma once

#include "sequencer/PianoRollComponent.h"
#include "sequencer/SequencerComponent.h"
#include "sequencer/StepSeqControlPanel.h"
#include "sequencer/StepSeqOctaveSlider.h"
#include "sequencer/StepsContainer.h"

/** The note lane: the steps grid with the piano roll and the visible-rows control to its left. Its
    control panel (gesture modes and the window of steps) is shown by the lane selection bar. It
    relays between its parts and the sequencer page: every note the grid changes goes to the page,
    which sends it; the page's window and the instrument's notes come in without being reported
    back, except the window, which the page copies on to the other lanes. */
class StepSequencerComponent : public SequencerComponent,
                               private StepSeqOctaveSlider::Listener,
                               private StepSeqControlPanel::Listener,
                               private StepsContainerMidiInterface::Listener
{
public:
    static constexpr int initialLowestNote = 24, initialNoteCount = 24;

    explicit StepSequencerComponent (int slotsPerStep);

    void setNumSteps (int steps) override { grid.setNumSteps (steps); }
    /** Shows the window in the grid and the window control, then reports it to the page. */
    void setVisibleSteps (int firstStep, int numSteps) override;
    std::optional<int> handleStepEdit (const juce::MidiMessage& message) override;
    void setNoteBlock (const juce::Array<juce::uint8>& noteBlock) override;
    juce::Component* getControlComponent() override { return &controlPanel; }
    /** Moves the window within steps 0-63 and reports it, also when it could not move. */
    void moveVisibleSteps (int delta) override;
    void changeOctave (int delta) override { octaveSlider.moveLowestNote (delta); }
    /** The click on "+" (1) or "-" arrives asynchronously. */
    void zoomSteps (int direction) override;

    StepsContainer& getGrid() { return grid; }
    PianoRollComponent& getPianoRoll() { return pianoRoll; }
    StepSeqOctaveSlider& getOctaveSlider() { return octaveSlider; }
    StepSeqControlPanel& getControlPanel() { return controlPanel; }

    void resized() override;

private:
    void visibleNotesChanged (int firstNote, int numNotes) override;
    void visibleStepsChanged (int firstStep, int numSteps) override { setVisibleSteps (firstStep, numSteps); }
    void dragModeChosen() override { grid.getGestureInterpreter().setVelocityMode (false); }
    void velocityModeChosen() override { grid.getGestureInterpreter().setVelocityMode (true); }
    void drawModeChanged (bool draw) override { grid.getGestureInterpreter().setDrawMode (draw); }
    void stepNoteChanged (int step, int note, int slot, bool on, int velocity) override;

    StepSeqControlPanel controlPanel;
    StepSeqOctaveSlider octaveSlider;
    PianoRollComponent pianoRoll { initialLowestNote, initialNoteCount };
    StepsContainer grid;
    StepsContainerMidiInterface& gridMidi;
    const int slotsPerStep;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StepSequencerComponent)
};
