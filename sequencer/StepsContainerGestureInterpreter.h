#pragma once

#include "sequencer/NoteSlotSnapshot.h"
#include "sequencer/StepComponent.h"

#include <vector>

/** Turns presses, drags and releases on the steps grid into note edits. While the pointer moves it
    only marks cells; the notes change at release, through the steps' operations with no exception,
    so every change is reported.

    Four modes: Draw adds notes along a row (or, from a note, erases a rectangle), Edit selects
    notes and moves them (Alt: copies them); in Velo mode a vertical drag sets the velocity of the
    notes being drawn, or a drag in both directions that of the selection.

    It works on cells and on how far the pointer travelled since the press; the grid turns its
    mouse events into those. Message thread only. */
class StepsContainerGestureInterpreter
{
public:
    /** One pointer event: the cell under the pointer (null when none) and the distance from the
        press, in whole pixels, down positive. */
    struct Pointer
    {
        NoteSlotComponent* cell = nullptr;
        juce::Point<int> travel;
    };

    explicit StepsContainerGestureInterpreter (juce::OwnedArray<StepComponent>& steps);

    void mouseDown (const Pointer& pointer);
    void mouseDrag (const Pointer& pointer);
    void mouseUp (const Pointer& pointer);
    /** Pressing or releasing Alt during a move switches its preview between move and copy. */
    void modifierKeysChanged (const juce::ModifierKeys& modifiers);

    /** Velo (true) or Drag; the selection stays. */
    void setVelocityMode (bool shouldUseVelocity) { velocityMode = shouldUseVelocity; }
    /** Draw (true) or Edit; clears the selection. */
    void setDrawMode (bool shouldDraw);

    /** Whether a press that found a cell has not been released yet. */
    bool isGestureRunning() const { return pressCell != nullptr; }

    void clearSelection();
    /** The selected notes, in the order they were selected. */
    const std::vector<NoteSlotComponent*>& getSelection() const { return selection; }

    /** The grid's bounds: the velocity of a drag is its travel relative to their height. */
    void setBounds (juce::Rectangle<int> gridBounds) { bounds = gridBounds; }

    /** The change of velocity for a drag: up by the grid's height adds 127; with both axes, right
        adds as well. */
    int velocityOffset (juce::Point<int> travel, bool bothAxes) const;

private:
    enum class Marking
    {
        add,
        remove,
        select
    };

    StepComponent& stepOf (const NoteSlotComponent& cell) const;
    /** The cell `cell` lands on when the press cell is moved onto `target`; null outside the grid. */
    NoteSlotComponent* destinationOf (const NoteSlotComponent& cell, const NoteSlotComponent& target) const;
    bool isMoving() const;

    void highlightNotes (NoteSlotComponent& target);
    void mark (NoteSlotComponent& cell, Marking marking);
    void previewMove (NoteSlotComponent& target);
    void previewVelocities (juce::Point<int> travel);

    void releaseDrawing();
    void applyRangeSelection();
    void commitVelocities();
    void commitMove (NoteSlotComponent& releaseCell);

    void select (NoteSlotComponent& cell);
    void takeSnapshot (NoteSlotComponent& cell) { snapshots.push_back (NoteSlotSnapshot::of (cell)); }
    void restoreSnapshots();
    void dropMarks();

    juce::OwnedArray<StepComponent>& steps;
    bool altHeld = false;
    juce::Rectangle<int> bounds;
    NoteSlotComponent* pressCell = nullptr;
    NoteSlotComponent* currentCell = nullptr;
    std::vector<NoteSlotComponent*> selection;
    std::vector<NoteSlotComponent*> touched;
    std::vector<NoteSlotSnapshot> snapshots;
    bool velocityMode = false;
    bool drawMode = true;

    JUCE_DECLARE_NON_COPYABLE (StepsContainerGestureInterpreter)
};
