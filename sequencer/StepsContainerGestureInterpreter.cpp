/*
 * Each gesture runs from a press that finds a cell, through drags that only mark cells, to a
 * release that commits the result. Whether the press cell is on, together with the two modes,
 * decides if a drag draws, erases, selects, moves or sets velocities. Before a drag marks a cell
 * its state goes into `snapshots`, from which the marks are undone before the next ones are set.
 * The selection outlives the gesture; the press cell, touched cells and snapshots are emptied at
 * release.
 */
#include "sequencer/StepsContainerGestureInterpreter.h"

#include <algorithm>
#include <unordered_set>

StepsContainerGestureInterpreter::StepsContainerGestureInterpreter (juce::OwnedArray<StepComponent>& stepsToUse)
    : steps (stepsToUse)
{
}

StepComponent& StepsContainerGestureInterpreter::stepOf (const NoteSlotComponent& cell) const
{
    return *steps[cell.getStep()];
}

NoteSlotComponent* StepsContainerGestureInterpreter::destinationOf (const NoteSlotComponent& cell,
                                                                    const NoteSlotComponent& target) const
{
    // Every note shifts by the vector from the press cell to the target: with the press on step
    // 10, note 64 and the target on step 12, note 62, a note on step 4, note 60 lands on step 6,
    // note 58. The array returns null for an index outside it, so a shift past the first or last
    // step needs no range check.
    auto* step = steps[cell.getStep() + target.getStep() - pressCell->getStep()];
    return step != nullptr ? step->getNoteSlot (cell.getNote() + target.getNote() - pressCell->getNote()) : nullptr;
}

bool StepsContainerGestureInterpreter::isMoving() const
{
    return pressCell != nullptr && !drawMode && !velocityMode && pressCell->isOn() && !selection.empty();
}

int StepsContainerGestureInterpreter::velocityOffset (juce::Point<int> travel, bool bothAxes) const
{
    if (bounds.getHeight() <= 0)
        return 0;

    const auto dx = bothAxes ? travel.x : 0;
    // Travel is positive downwards, hence the minus. In a grid 254 high, 20 up and 10 right give
    // (10 + 20) / 254 * 127 = 15, and the cast drops any fraction.
    return (int) ((float) (dx - travel.y) / (float) bounds.getHeight() * 127.0f);
}

// Pointer ----------------------------------------------------------------------------------------

void StepsContainerGestureInterpreter::mouseDown (const Pointer& pointer)
{
    pressCell = pointer.cell;

    if (pressCell == nullptr)
        return;

    if (drawMode)
    {
        takeSnapshot (*pressCell);
        mark (*pressCell, Marking::add);
    }
    else
    {
        // Pressing a note that is already selected keeps the selection, so the whole group can be
        // dragged; any other press starts from an empty one.
        if (!pressCell->isOn() || !pressCell->getMarks().selected)
            clearSelection();

        if (pressCell->isOn() && selection.empty())
            select (*pressCell);
    }

    currentCell = pressCell;
}

void StepsContainerGestureInterpreter::mouseDrag (const Pointer& pointer)
{
    if (pressCell == nullptr)
        return;

    if (auto* target = pointer.cell; target != nullptr && target != currentCell)
    {
        // The old marks go first, since a snapshot taken over them would later restore them as if
        // they belonged to the cell.
        dropMarks();

        if (isMoving())
            previewMove (*target);
        else
            highlightNotes (*target);

        currentCell = target;
    }

    if (velocityMode)
        previewVelocities (pointer.travel);
}

void StepsContainerGestureInterpreter::mouseUp (const Pointer& pointer)
{
    if (pressCell == nullptr)
        return;

    // Snapshots also exist while drawing and moving, so only after those two cases are ruled out
    // do they mean a selection rectangle. With no cell under the release only the clean-up below
    // runs.
    if (auto* releaseCell = pointer.cell)
    {
        if (drawMode)
            releaseDrawing();
        else if (isMoving())
            commitMove (*releaseCell);
        else if (!snapshots.empty())
            applyRangeSelection();
        else if (velocityMode && pressCell->isOn())
            commitVelocities();
    }

    for (auto* cell : selection) // a velocity preview that was not committed goes
        cell->setShownVelocity (cell->getVelocity());

    pressCell = nullptr;
    currentCell = nullptr;
    touched.clear();
    dropMarks();
}

void StepsContainerGestureInterpreter::modifierKeysChanged (const juce::ModifierKeys& modifiers)
{
    if (altHeld == modifiers.isAltDown())
        return;

    altHeld = modifiers.isAltDown();

    if (isMoving())
    {
        dropMarks();
        previewMove (*currentCell);
    }
}

void StepsContainerGestureInterpreter::setDrawMode (bool shouldDraw)
{
    clearSelection();
    drawMode = shouldDraw;
}

// Marking ----------------------------------------------------------------------------------------

void StepsContainerGestureInterpreter::highlightNotes (NoteSlotComponent& target)
{
    touched.clear();

    if (!drawMode && pressCell->isOn())
        return; // Edit mode marks only from an empty cell; from a note it moves or sets velocities

    const auto marking = !drawMode ? Marking::select : (pressCell->isOn() ? Marking::remove : Marking::add);
    const auto firstStep = juce::jmin (pressCell->getStep(), target.getStep());
    const auto lastStep = juce::jmax (pressCell->getStep(), target.getStep());
    auto lowNote = juce::jmin (pressCell->getNote(), target.getNote());
    auto highNote = juce::jmax (pressCell->getNote(), target.getNote());

    // For example, a press on step 3, note 60 dragged to step 6, note 64 marks steps 3 to 6 on
    // note 64, or on note 60 when the vertical travel is setting velocities.
    if (marking == Marking::add) // one row: the press row for velocities, else the row reached
        lowNote = highNote = velocityMode ? pressCell->getNote() : target.getNote();

    for (int note = lowNote; note <= highNote; ++note)
    {
        for (int step = firstStep; step <= lastStep; ++step)
        {
            auto& cell = *steps[step]->getNoteSlot (note);
            touched.push_back (&cell);
            takeSnapshot (cell);
            mark (cell, marking);
        }
    }
}

void StepsContainerGestureInterpreter::mark (NoteSlotComponent& cell, Marking marking)
{
    switch (marking)
    {
        case Marking::add:
            cell.setPreviewMark (true);
            cell.setAddMark (true);
            if (!cell.isOn() && !stepOf (cell).hasFreeSlot())
                cell.setNoRoomMark (true);
            break;

        case Marking::remove:
            cell.setAddMark (false);
            if (cell.isOn())
                cell.setRemovalMark (true);
            else
                cell.setPreviewMark (true);
            break;

        case Marking::select:
            cell.setAddMark (false);
            if (cell.isOn())
                cell.setSelected (true);
            cell.setPreviewMark (true);
            break;
    }
}

// The preview rehearses the commit on working copies of the slot maps, in the commit's order: in a
// move every selected note first gives up its slot; then each selected note in turn either lands
// on a note that stays (which keeps its own slot), takes the lowest free slot of its destination's
// step, or is lost (no room, or no destination inside the grid).
void StepsContainerGestureInterpreter::previewMove (NoteSlotComponent& target)
{
    const auto move = !altHeld;

    // A cell can be both a selected note and another note's destination, as when notes on steps 4
    // and 5 move one step right; the set keeps it to one snapshot.
    std::unordered_set<NoteSlotComponent*> snapshotted;
    const auto snapshotOnce = [&] (NoteSlotComponent& cell)
    {
        if (snapshotted.insert (&cell).second)
            takeSnapshot (cell);
    };

    for (auto* step : steps)
        step->resetScratchSlots();

    for (auto* note : selection)
    {
        snapshotOnce (*note);
        if (auto* destination = destinationOf (*note, target))
            snapshotOnce (*destination);
        if (move && note->isOn())
            stepOf (*note).freeScratchSlot (note->getSlot());
    }

    const auto isSelected = [this] (NoteSlotComponent* cell)
    { return std::find (selection.begin(), selection.end(), cell) != selection.end(); };

    for (auto* note : selection)
    {
        auto* destination = destinationOf (*note, target);
        note->setRemovalMark (move && destination != note);

        if (destination == nullptr)
            continue;

        // In a move, a destination that is itself selected will have been vacated and needs a new
        // slot; in a copy every destination that is on stays on.
        const auto staysOn = destination->isOn() && !(move && isSelected (destination));

        if (staysOn || stepOf (*destination).takeScratchSlot())
            destination->setDropOutline (true);
        else
            destination->setNoRoomMark (true);
    }
}

void StepsContainerGestureInterpreter::previewVelocities (juce::Point<int> travel)
{
    if (drawMode)
    {
        const auto offset = velocityOffset (travel, false);
        for (auto* cell : touched)
            if (!cell->isOn())
                cell->setShownVelocity (cell->getVelocity() + offset);
        return;
    }

    const auto offset = velocityOffset (travel, true);
    // The offset is added to the stored velocity, not the shown one, so successive drag events
    // don't add up.
    for (auto* cell : selection)
        cell->setShownVelocity (cell->getVelocity() + offset);
}

// Release ----------------------------------------------------------------------------------------

void StepsContainerGestureInterpreter::releaseDrawing()
{
    // Read once before the loop, because the press cell is among the snapshots and switching it
    // would flip the choice for the remaining cells.
    const auto erasing = pressCell->isOn();

    for (auto& snapshot : snapshots)
    {
        auto& cell = *snapshot.cell;
        cell.commitShownVelocity();
        // mouseUp restores these snapshots afterwards, so they must hold the new velocity or the
        // old one would come back.
        snapshot.velocity = snapshot.shownVelocity = cell.getShownVelocity();

        if (erasing)
            stepOf (cell).switchNoteOff (cell, nullptr);
        else
            stepOf (cell).switchNoteOn (cell, -1, nullptr);
    }
}

void StepsContainerGestureInterpreter::applyRangeSelection()
{
    clearSelection();

    for (auto& snapshot : snapshots)
    {
        // The selected mark is set in the snapshot and reaches the cell when mouseUp restores it.
        snapshot.marks.selected = snapshot.on;
        if (snapshot.on)
            selection.push_back (snapshot.cell);
    }
}

void StepsContainerGestureInterpreter::commitVelocities()
{
    for (auto* cell : selection)
    {
        cell->commitShownVelocity();
        cell->reportVelocityChange();
    }
}

void StepsContainerGestureInterpreter::commitMove (NoteSlotComponent& releaseCell)
{
    // Empties the snapshots before any note changes; otherwise the restore in mouseUp would write
    // the old state over the moved notes.
    dropMarks();

    if (&releaseCell == pressCell)
        return; // a click on a note only selects it

    const auto moved = selection;
    clearSelection();

    // Velocities are taken before anything moves: a note may land on a cell another one leaves.
    std::vector<int> velocities;
    for (auto* note : moved)
        velocities.push_back (note->getVelocity());

    // All notes go off before the first one lands. With notes on steps 4 and 5 moving one step
    // right, switching them one by one would let the second switch-off remove the note that had
    // just landed on step 5.
    if (!altHeld)
        for (auto* note : moved)
            stepOf (*note).switchNoteOff (*note, nullptr);

    for (size_t i = 0; i < moved.size(); ++i)
    {
        auto* destination = destinationOf (*moved[i], releaseCell);

        if (destination == nullptr)
            continue; // lost in a move, left in place in a copy

        destination->setVelocity (velocities[i]);

        if (destination->isOn())
            destination->reportVelocityChange();
        else if (stepOf (*destination).switchNoteOn (*destination, -1, nullptr))
            select (*destination);
    }
}

// Selection and snapshots ------------------------------------------------------------------------

void StepsContainerGestureInterpreter::select (NoteSlotComponent& cell)
{
    cell.setSelected (true);
    selection.push_back (&cell);
}

void StepsContainerGestureInterpreter::clearSelection()
{
    // The snapshots lose the mark as well, or a later restore would bring it back on cells no
    // longer selected.
    for (auto& snapshot : snapshots)
        snapshot.marks.selected = false;

    restoreSnapshots();

    for (auto* cell : selection)
        cell->setSelected (false);

    selection.clear();
}

void StepsContainerGestureInterpreter::restoreSnapshots()
{
    for (const auto& snapshot : snapshots)
        snapshot.restore();
}

void StepsContainerGestureInterpreter::dropMarks()
{
    restoreSnapshots();
    snapshots.clear();
}
