/*
 * Draws the note cells as one component and translates between pixels and cells. Changing the
 * window or the size recalculates the pixel ranges of the visible columns and rows, which
 * painting, partial repaints and hit tests all share. Pointer events are turned into a cell and a
 * distance for the gesture interpreter, and a running drag is drawn as a line over the cells.
 * Steps outside the window keep their notes and are merely not drawn.
 */
#include "sequencer/StepsContainer.h"

#include "editor/colours/AppColourIds.h"
#include "editor/controls/ControlInteraction.h"
#include "editor/layout/ProportionalLayout.h"
#include "sequencer/NoteCellPainter.h"

namespace
{
constexpr float traceThickness = 1.5f;

/** The index of the range that holds `position`, or -1. */
int indexOfRangeHolding (const std::vector<juce::Range<int>>& ranges, int position)
{
    for (size_t i = 0; i < ranges.size(); ++i)
        if (ranges[i].contains (position))
            return (int) i;
    return -1;
}

/** `count` equal shares of `length` pixels, snapped to pixels as the proportional layout places
    its items. */
std::vector<juce::Range<int>> stepsGridShares (int count, int length, bool across)
{
    // Given its full size at once because the layout writes into these boxes later; growing the
    // vector after addItem would move them.
    std::vector<juce::Rectangle<int>> boxes ((size_t) juce::jmax (count, 0));
    ProportionalLayout layout (across ? 1 : count, across ? count : 1);

    for (int i = 0; i < count; ++i)
        layout.addItem (boxes[(size_t) i], across ? i : 0.0, across ? 0.0 : i, 1.0, 1.0);

    layout.performLayout (across ? juce::Rectangle<int> (0, 0, length, 1) : juce::Rectangle<int> (0, 0, 1, length));

    std::vector<juce::Range<int>> shares;
    for (const auto& box : boxes)
        shares.push_back (across ? box.getHorizontalRange() : box.getVerticalRange());
    return shares;
}
} // namespace

StepsContainer::StepsContainer (int slotsPerStep)
    : midiInterface (steps, slotsPerStep)
    , gestures (steps)
{
    for (int step = 0; step < numSteps; ++step)
        steps.add (new StepComponent (slotsPerStep, step));

    setVisibleSteps (0, 16);
    // Backspace reaches keyPressed only while the grid can hold the keyboard focus.
    setWantsKeyboardFocus (true);

    for (auto* step : steps)
    {
        for (int note = 0; note < StepComponent::numNotes; ++note)
            step->getNoteSlot (note)->setOwners (&cellOwners);
    }
}

StepsContainer::~StepsContainer() = default;

void StepsContainer::setVisibleSteps (int first, int number)
{
    firstVisibleStep = first;
    numVisibleSteps = number;
    // Called by hand because the component's size has not changed, yet the column ranges must
    // match the new window before painting.
    resized();
    repaint();
}

void StepsContainer::setVisibleNotes (int firstNote, int number)
{
    firstVisibleNote = firstNote;
    numVisibleNotes = number;
    resized();
    repaint();
}

juce::Rectangle<int> StepsContainer::getCellBounds (int step, int note) const
{
    const auto column = step - firstVisibleStep;
    const auto row = note - firstVisibleNote;

    // A cell outside the window gets an empty rectangle, which repaintCell takes as nothing to
    // redraw.
    if (!juce::isPositiveAndBelow (column, (int) columns.size()) || !juce::isPositiveAndBelow (row, (int) rows.size()))
        return {};

    const auto x = columns[(size_t) column];
    const auto y = rows[(size_t) row];
    return { x.getStart(), y.getStart(), x.getLength(), y.getLength() };
}

void StepsContainer::setNumSteps (int length)
{
    length = juce::jlimit (0, numSteps, length);

    // The old markers go first, because a step can carry both in turn: when the length grows from
    // 16 to 17, step 16 changes from 1 to 2. An index outside the array yields null, which covers
    // a length of 0 and a full sequence.
    for (const auto marked : { sequenceLength - 1, sequenceLength })
        if (auto* step = steps[marked])
            step->setLengthMarker (0);

    if (auto* last = steps[length - 1])
        last->setLengthMarker (2);
    if (auto* next = steps[length])
        next->setLengthMarker (1);

    for (auto* step : steps)
        for (int note = 0; note < StepComponent::numNotes; ++note)
            step->getNoteSlot (note)->setInSequence (step->getStepIndex() < length);

    // Stored last, since the clearing above needs the previous length.
    sequenceLength = length;
}

NoteSlotComponent* StepsContainer::getCellAt (juce::Point<int> position)
{
    if (getWidth() <= 0 || getHeight() <= 0)
        return nullptr;

    // A drag that leaves the grid keeps hitting the nearest edge cell: in a grid 800 wide, x = 950
    // counts as 799.
    position = { juce::jlimit (0, getWidth() - 1, position.x), juce::jlimit (0, getHeight() - 1, position.y) };
    const auto column = indexOfRangeHolding (columns, position.x);
    const auto row = indexOfRangeHolding (rows, position.y);

    // Still possible inside the grid, where the window reaches past the last step or the highest
    // note and a share has no cell.
    if (column < 0 || row < 0)
        return nullptr;

    return steps[firstVisibleStep + column]->getNoteSlot (firstVisibleNote + row);
}

void StepsContainer::resized()
{
    gestures.setBounds (getLocalBounds());

    if (getWidth() <= 0 || getHeight() <= 0)
        return;

    const auto shownSteps = juce::jlimit (0, numSteps - firstVisibleStep, numVisibleSteps);
    const auto shownNotes = juce::jlimit (0, StepComponent::numNotes - firstVisibleNote, numVisibleNotes);

    columns = stepsGridShares (numVisibleSteps, getWidth(), true);
    // The width is divided by the full window and cut afterwards, so cells keep their size when
    // fewer steps exist than the window asks for. The cut also ensures that paint finds a step for
    // every column.
    columns.resize ((size_t) shownSteps);

    // Rows are shared out top to bottom and kept lowest note first.
    const auto topDown = stepsGridShares (numVisibleNotes, getHeight(), false);
    rows.clear();
    // The lowest note takes the bottom share. With 24 rows from note 110, the 18 notes up to 127
    // fill shares 23 to 6 and the top six stay blank.
    for (int i = 0; i < shownNotes; ++i)
        rows.push_back (topDown[(size_t) (numVisibleNotes - 1 - i)]);
}

void StepsContainer::repaintCell (const NoteSlotComponent& cell)
{
    const auto area = getCellBounds (cell.getStep(), cell.getNote());

    if (!area.isEmpty())
        repaint (area);
}

void StepsContainer::paint (juce::Graphics& g)
{
    const auto colours = NoteCellPainter::Colours::of (*this);
    const auto clip = g.getClipBounds();

    for (size_t column = 0; column < columns.size(); ++column)
    {
        // Skipping columns outside the clip keeps the repaint of a single cell cheap.
        if (!clip.getHorizontalRange().intersects (columns[column]))
            continue;

        auto& step = *steps[firstVisibleStep + (int) column];

        for (size_t row = 0; row < rows.size(); ++row)
        {
            const auto note = firstVisibleNote + (int) row;
            const auto area = getCellBounds (step.getStepIndex(), note);

            if (auto* cell = step.getNoteSlot (note); cell != nullptr && clip.intersects (area))
                NoteCellPainter::paint (g, *cell, area, colours);
        }
    }

    // Drawn after the cells so that the line lies on top of them.
    if (dragTrace.has_value())
    {
        g.setColour (ControlInteraction::controlColour (*this, AppColourIds::noteSlot7ColourId));
        g.drawLine (*dragTrace, traceThickness);
    }
}

// The first pointer's presses, drags and releases go to the interpreter as cells and travel.

StepsContainerGestureInterpreter::Pointer StepsContainer::pointerOf (const juce::MouseEvent& event)
{
    const auto local = event.getEventRelativeTo (this);
    // The travel is measured from the press, not from the previous event: a press at x = 100 and a
    // pointer now at 130 give 30.
    return { getCellAt (local.position.roundToInt()), (local.position - local.mouseDownPosition).roundToInt() };
}

void StepsContainer::mouseDown (const juce::MouseEvent& event)
{
    // Further fingers are ignored, here and in the drag and release, so a second touch cannot
    // disturb the gesture of the first.
    if (event.source.getIndex() == 0)
        gestures.mouseDown (pointerOf (event));
}

void StepsContainer::mouseDrag (const juce::MouseEvent& event)
{
    if (event.source.getIndex() != 0)
        return;

    gestures.mouseDrag (pointerOf (event));

    // Asked after the drag is handed over, so the answer already reflects this event.
    if (gestures.isGestureRunning())
    {
        const auto local = event.getEventRelativeTo (this);
        setDragTrace (juce::Line<float> (local.mouseDownPosition.roundToInt().toFloat(), local.position));
    }
}

void StepsContainer::mouseUp (const juce::MouseEvent& event)
{
    if (event.source.getIndex() != 0)
        return;

    gestures.mouseUp (pointerOf (event));
    // When no line was shown, both areas are empty and this repaints nothing.
    setDragTrace (std::nullopt);
}

void StepsContainer::setDragTrace (std::optional<juce::Line<float>> trace)
{
    const auto areaOf = [] (const std::optional<juce::Line<float>>& line)
    {
        // The margin of 3 pixels makes room for the stroke. It also gives a level or upright line
        // an area, which would otherwise count as empty and not be repainted.
        return line.has_value()
                   ? juce::Rectangle<float> (line->getStart(), line->getEnd()).expanded (traceThickness * 2.0f)
                   : juce::Rectangle<float>();
    };

    // Taken before the old line is replaced, because its pixels must be redrawn as well as those
    // of the new one.
    const auto dirty = areaOf (dragTrace).getUnion (areaOf (trace));
    dragTrace = trace;

    if (!dirty.isEmpty())
        repaint (dirty.getSmallestIntegerContainer());
}

bool StepsContainer::keyPressed (const juce::KeyPress& key)
{
    const auto mods = key.getModifiers();

    // Returning false leaves other keys, and Backspace with a modifier, to the parent components.
    // Plain Backspace counts as handled even with nothing selected.
    if (key.getKeyCode() != juce::KeyPress::backspaceKey || mods.isShiftDown() || mods.isCtrlDown() || mods.isAltDown())
        return false;

    removeSelectedNotes();
    return true;
}

void StepsContainer::removeSelectedNotes()
{
    // Null excludes no listener, so these removals are reported like other edits by the user. A
    // selected cell that is already off is skipped by switchNoteOff.
    for (auto* cell : gestures.getSelection())
        getStep (cell->getStep()).switchNoteOff (*cell, nullptr);

    gestures.clearSelection();
}

void StepsContainer::modifierKeysChanged (const juce::ModifierKeys& modifiers)
{
    gestures.modifierKeysChanged (modifiers);
}
