/*
 * Joins the grid, the piano roll, the row slider and the control panel into one lane and carries
 * changes between them. A window move comes from the panel into setVisibleSteps, which updates the
 * grid and goes on to the lane's listener. Row changes stay inside the lane, while note changes
 * from the grid's MIDI interface go out to the listener. Incoming notes enter through that same
 * interface.
 */
#include "sequencer/StepSequencerComponent.h"

#include "app/layout/TovinAppLayoutHelper.h"
#include "editor/layout/ProportionalLayout.h"
#include "sequencer/device/SequenceNotes.h"

// gridMidi refers into grid, so grid must stay declared before it.
StepSequencerComponent::StepSequencerComponent (int slots)
    : grid (slots)
    , gridMidi (grid.getMidiInterface())
    , slotsPerStep (slots)
{
    controlPanel.setListener (this);
    octaveSlider.setListener (this);
    gridMidi.setListener (this);

    addAndMakeVisible (octaveSlider);
    addAndMakeVisible (pianoRoll);
    addAndMakeVisible (grid);
}

void StepSequencerComponent::setVisibleSteps (int firstStep, int numSteps)
{
    grid.setVisibleSteps (firstStep, numSteps);
    // Silent on purpose: a report from the window control would come back through the panel into
    // this method and repeat without end.
    controlPanel.getWindowControl().setWindow (firstStep, numSteps, false);

    // Reported on every call, so the listener must not answer by setting the window of this same
    // lane again.
    if (listener != nullptr)
        listener->visibleStepsChanged (this, firstStep, numSteps);
}

std::optional<int> StepSequencerComponent::handleStepEdit (const juce::MidiMessage& message)
{
    return SequenceNotes::applyStepEdit (message, slotsPerStep, gridMidi);
}

void StepSequencerComponent::setNoteBlock (const juce::Array<juce::uint8>& noteBlock)
{
    SequenceNotes::readNoteBlock (noteBlock, slotsPerStep, gridMidi);
}

// The window control holds the current window and its limits; its report then reaches the grid
// through setVisibleSteps.
void StepSequencerComponent::moveVisibleSteps (int delta) { controlPanel.getWindowControl().moveWindow (delta); }

// Clicking the button itself keeps the slider's span limits and report in use. A direction other
// than 1 shows more rows.
void StepSequencerComponent::zoomSteps (int direction)
{
    (direction == 1 ? octaveSlider.getFewerNotesButton() : octaveSlider.getMoreNotesButton()).triggerClick();
}

void StepSequencerComponent::visibleNotesChanged (int firstNote, int numNotes)
{
    // Both need the same range, or the keys would no longer line up with the grid's rows.
    pianoRoll.setVisibleNotes (firstNote, numNotes);
    grid.setVisibleNotes (firstNote, numNotes);
}

void StepSequencerComponent::stepNoteChanged (int step, int note, int slot, bool on, int velocity)
{
    if (listener != nullptr)
        listener->noteChanged (step, note, slot, on, velocity);
}

void StepSequencerComponent::resized()
{
    if (isSmallLayout())
    {
        ProportionalLayout layout (1, 8);
        layout.addItem (octaveSlider, 0.0, 0.0, 1.0, 1.0);
        layout.addItem (pianoRoll, 1.0, 0.0, 1.0, 1.0);
        layout.addItem (grid, 2.0, 0.0, 6.0, 1.0);
        layout.performLayout (getLocalBounds());
        return;
    }

    const auto w = getWidth();
    const auto h = getHeight();
    // Fractions are cut off and the slider gets what is left, so no gap opens: a width of 900
    // gives the grid 800, the roll 66 and the slider 34.
    const auto gridWidth = juce::jmin (w, (int) ((float) w * 8.0f / 9.0f));
    const auto rest = w - gridWidth;
    const auto rollWidth = juce::jmin (rest, (int) ((float) rest * 2.0f / 3.0f));

    grid.setBounds (w - gridWidth, 0, gridWidth, h);
    pianoRoll.setBounds (rest - rollWidth, 0, rollWidth, h);
    octaveSlider.setBounds (0, 0, rest - rollWidth, h);
}
