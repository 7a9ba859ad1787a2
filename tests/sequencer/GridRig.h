/*
 * Puts a steps grid under test and turns what it does into short strings that a test can compare.
 * A gesture names its cells by step and note and goes to the grid's interpreter; the changes it
 * causes come back through the grid's bridge to the log, which writes them in the same wording
 * that tests use for their expected lists. Notes, marks and selection are read from the cells and
 * the interpreter instead. Modes are set before selecting, since switching to Draw mode clears the
 * selection, and taking the log empties it for the next check.
 */
#pragma once

#include "sequencer/StepsContainer.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace GridTest
{
inline std::string onReport (int step, int note, int slot, int velocity)
{
    return "on " + std::to_string (step) + "/" + std::to_string (note) + " s" + std::to_string (slot) + " v" +
           std::to_string (velocity);
}

inline std::string offReport (int step, int note, int slot)
{
    return "off " + std::to_string (step) + "/" + std::to_string (note) + " s" + std::to_string (slot);
}

/** Stands for the note lane: writes down what the grid's bridge reports. */
struct ReportLog final : StepsContainerMidiInterface::Listener
{
    void stepNoteChanged (int step, int note, int slot, bool on, int velocity) override
    {
        reports.push_back (on ? onReport (step, note, slot, velocity) : offReport (step, note, slot));
        // The text of an off-report leaves out the velocity, so the value is checked here;
        // otherwise a wrong one would pass unseen.
        if (!on)
        {
            EXPECT_EQ (velocity, 0) << "a note switched off goes out with velocity 0";
        }
    }

    std::vector<std::string> take() { return std::exchange (reports, {}); }

    std::vector<std::string> reports;
};

/** A shown grid of 16 steps by 24 notes (48-71) at 800 x 600, its bridge heard by a log. Gestures
    go to the interpreter as cells and travel; `events` sends real mouse events instead. */
struct GridRig
{
    static constexpr int width = 800, height = 600, firstNote = 48, numNotes = 24;

    explicit GridRig (int slotsPerStep = 8)
        : grid (slotsPerStep)
    {
        grid.setVisible (true);
        grid.setVisibleNotes (firstNote, numNotes);
        grid.setBounds (0, 0, width, height);
        grid.getMidiInterface().setListener (&log);
    }

    NoteSlotComponent& cell (int step, int note) { return grid.getCell (step, note); }
    StepsContainerGestureInterpreter& gestures() { return grid.getGestureInterpreter(); }

    /** A note from the instrument, in the lowest free slot; reports nothing. */
    void put (int step, int note, int velocity = 100)
    {
        grid.getMidiInterface().setNote (step, note, velocity, true, -1);
    }

    void fillStep (int step, int fromNote)
    {
        // One note for each slot, upwards from `fromNote`: with 8 slots and note 60 these are 60
        // to 67. The step has to be empty before, or the slots run out early.
        for (int slot = 0; slot < grid.getStep (step).getSlotsPerStep(); ++slot)
            put (step, fromNote + slot);
    }

    using Pointer = StepsContainerGestureInterpreter::Pointer;

    void press (int step, int note) { gestures().mouseDown ({ &cell (step, note), {} }); }
    // Cell and travel are independent: a test can name a far cell with no travel, or give travel
    // for a velocity while the cell stays the same.
    void drag (int step, int note, juce::Point<int> travel = {})
    {
        gestures().mouseDrag ({ &cell (step, note), travel });
    }
    void release (int step, int note, juce::Point<int> travel = {})
    {
        gestures().mouseUp ({ &cell (step, note), travel });
    }

    void click (int step, int note)
    {
        press (step, note);
        release (step, note);
    }

    // The pointer jumps to the target in one drag. The release gets the same travel again, since
    // each event carries its own.
    void dragAcross (int fromStep, int fromNote, int toStep, int toNote, juce::Point<int> travel = {})
    {
        press (fromStep, fromNote);
        drag (toStep, toNote, travel);
        release (toStep, toNote, travel);
    }

    void setModes (bool draw, bool velocity)
    {
        gestures().setDrawMode (draw);
        gestures().setVelocityMode (velocity);
    }

    void setAlt (bool held)
    {
        grid.modifierKeysChanged (held ? juce::ModifierKeys::altModifier : juce::ModifierKeys());
    }

    /** The notes that are on, as "step/note". */
    std::vector<std::string> notesOn()
    {
        // Goes over all 128 notes, not only the 24 shown, in rising step and then note order;
        // expected lists have to be in that order.
        std::vector<std::string> on;
        for (int step = 0; step < StepsContainer::numSteps; ++step)
            for (int note = 0; note < 128; ++note)
                if (cell (step, note).isOn())
                    on.push_back (std::to_string (step) + "/" + std::to_string (note));
        return on;
    }

    /** The cells with any mark other than selected, as "step/note". */
    std::vector<std::string> marked()
    {
        std::vector<std::string> cells;
        for (int step = 0; step < StepsContainer::numSteps; ++step)
            for (int note = 0; note < 128; ++note)
            {
                auto marks = cell (step, note).getMarks();
                // Clears the flag in a copy, so the cell keeps its selected mark.
                marks.selected = false;
                if (!(marks == NoteSlotComponent::Marks {}))
                    cells.push_back (std::to_string (step) + "/" + std::to_string (note));
            }
        return cells;
    }

    std::vector<std::string> selection()
    {
        std::vector<std::string> cells;
        for (auto* selected : gestures().getSelection())
            cells.push_back (std::to_string (selected->getStep()) + "/" + std::to_string (selected->getNote()));
        return cells;
    }

    /** The centre of a shown cell, in grid coordinates. */
    juce::Point<float> centreOf (int step, int note) { return grid.getCellBounds (step, note).getCentre().toFloat(); }

    StepsContainer grid;
    ReportLog log;
};
} // namespace GridTest
