#pragma once

#include "sequencer/StepComponent.h"
#include "sequencer/StepsContainerGestureInterpreter.h"
#include "sequencer/StepsContainerMidiInterface.h"

#include <optional>
#include <vector>

/** The note editor of the note lane: 64 steps of 128 note cells, of which a window of steps and a
    window of notes is shown. It owns the steps, the bridge that reports every change to the
    instrument and takes the instrument's notes in, and the interpreter that turns the pointer into
    note edits. Backspace removes the selected notes.

    The grid is one component: it draws the shown cells itself, redraws a cell's area when the
    cell changes, finds the cell under the pointer (clamped to the grid, so a drag past the edge
    keeps hitting the edge cells) and draws the drag's trace over the cells until the release. */
class StepsContainer : public juce::Component, private NoteSlotComponent::Canvas
{
public:
    static constexpr int numSteps = 64;

    explicit StepsContainer (int slotsPerStep);
    ~StepsContainer() override;

    /** Shows steps `first` to `first + number - 1`; the caller keeps them within 0-63. */
    void setVisibleSteps (int first, int number);
    /** Shows notes `firstNote` to `firstNote + number - 1` in every step, higher notes above. */
    void setVisibleNotes (int firstNote, int number);

    bool isStepShown (int step) const { return step >= firstVisibleStep && step < firstVisibleStep + numVisibleSteps; }
    /** Where the cell is drawn, in the grid's coordinates; empty when it is not shown. */
    juce::Rectangle<int> getCellBounds (int step, int note) const;

    /** The sequence length, clamped to 0-64: cells of later steps are drawn tinted. */
    void setNumSteps (int length);

    int getSequenceLength() const { return sequenceLength; }

    StepComponent& getStep (int step) { return *steps[step]; }
    NoteSlotComponent& getCell (int step, int note) { return *steps[step]->getNoteSlot (note); }

    StepsContainerMidiInterface& getMidiInterface() { return midiInterface; }
    StepsContainerGestureInterpreter& getGestureInterpreter() { return gestures; }

    /** The cell under a point of the grid, the point clamped to the grid first; null when no cell
        is shown there. */
    NoteSlotComponent* getCellAt (juce::Point<int> position);

    /** From the press to the pointer, while a drag runs. */
    std::optional<juce::Line<float>> getDragTrace() const { return dragTrace; }

    void resized() override;
    void paint (juce::Graphics& g) override;
    void mouseDown (const juce::MouseEvent& event) override;
    void mouseDrag (const juce::MouseEvent& event) override;
    void mouseUp (const juce::MouseEvent& event) override;
    bool keyPressed (const juce::KeyPress& key) override;
    void modifierKeysChanged (const juce::ModifierKeys& modifiers) override;

private:
    void repaintCell (const NoteSlotComponent& cell) override;
    StepsContainerGestureInterpreter::Pointer pointerOf (const juce::MouseEvent& event);
    void setDragTrace (std::optional<juce::Line<float>> trace);
    void removeSelectedNotes();

    int firstVisibleStep = 0;
    int numVisibleSteps = 16;
    int firstVisibleNote = 0;
    int numVisibleNotes = 12;
    int sequenceLength = 0;
    // Before the steps, whose cells point at it.
    const NoteSlotComponent::Owners cellOwners { &midiInterface, this };
    juce::OwnedArray<StepComponent> steps;
    StepsContainerMidiInterface midiInterface;
    StepsContainerGestureInterpreter gestures;
    /** The shown steps' columns, left to right, and the shown notes' rows, lowest note first. */
    std::vector<juce::Range<int>> columns, rows;
    std::optional<juce::Line<float>> dragTrace;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StepsContainer)
};
