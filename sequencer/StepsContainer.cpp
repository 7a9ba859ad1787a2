#include "sequencer/StepsContainer.h"

#include "editor/colours/AppColourIds.h"
#include "editor/controls/ControlInteraction.h"
#include "editor/layout/ProportionalLayout.h"

namespace
{
constexpr float traceThickness = 1.5f;
}

/** Hears the mouse on the grid and on every cell in it, and hands the first pointer's presses,
    drags and releases to the interpreter as cells and travel. */
class StepsContainer::PointerAdapter final : public juce::MouseListener
{
public:
    explicit PointerAdapter (StepsContainer& gridToUse)
        : grid (gridToUse)
    {
    }

    void mouseDown (const juce::MouseEvent& event) override
    {
        if (isFirstPointer (event))
            grid.gestures.mouseDown (pointerOf (event));
    }

    void mouseDrag (const juce::MouseEvent& event) override
    {
        if (!isFirstPointer (event))
            return;

        grid.gestures.mouseDrag (pointerOf (event));

        if (grid.gestures.isGestureRunning())
            grid.setDragTrace (juce::Line<float> (positionOf (event, event.mouseDownPosition).roundToInt().toFloat(),
                                                  positionOf (event, event.position)));
    }

    void mouseUp (const juce::MouseEvent& event) override
    {
        if (!isFirstPointer (event))
            return;

        grid.gestures.mouseUp (pointerOf (event));
        grid.setDragTrace (std::nullopt);
    }

private:
    static bool isFirstPointer (const juce::MouseEvent& event) { return event.source.getIndex() == 0; }

    juce::Point<float> positionOf (const juce::MouseEvent& event, juce::Point<float> position) const
    {
        return grid.getLocalPoint (event.eventComponent, position);
    }

    StepsContainerGestureInterpreter::Pointer pointerOf (const juce::MouseEvent& event)
    {
        return { grid.getCellAt (positionOf (event, event.position).roundToInt()),
                 (event.position - event.mouseDownPosition).roundToInt() };
    }

    StepsContainer& grid;
};

StepsContainer::StepsContainer (int slotsPerStep)
    : midiInterface (steps, slotsPerStep)
    , gestures (steps)
    , pointerAdapter (std::make_unique<PointerAdapter> (*this))
{
    for (int step = 0; step < numSteps; ++step)
        addChildComponent (steps.add (new StepComponent (slotsPerStep, step)));

    setVisibleSteps (0, 16);
    setWantsKeyboardFocus (true);
    addMouseListener (pointerAdapter.get(), true);

    for (auto* step : steps)
        for (int note = 0; note < StepComponent::numNotes; ++note)
            step->getNoteSlot (note)->setListener (&midiInterface);
}

StepsContainer::~StepsContainer() { removeMouseListener (pointerAdapter.get()); }

void StepsContainer::setVisibleSteps (int first, int number)
{
    firstVisibleStep = first;
    numVisibleSteps = number;

    for (auto* step : steps)
        step->setVisible (step->getStepIndex() >= first && step->getStepIndex() < first + number);

    resized();
}

void StepsContainer::setVisibleNotes (int firstNote, int number)
{
    for (auto* step : steps)
        step->setVisibleNotes (firstNote, number);
}

void StepsContainer::setNumSteps (int length)
{
    length = juce::jlimit (0, numSteps, length);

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

    sequenceLength = length;
}

NoteSlotComponent* StepsContainer::getCellAt (juce::Point<int> position)
{
    if (getWidth() <= 0 || getHeight() <= 0)
        return nullptr;

    position = { juce::jlimit (0, getWidth() - 1, position.x), juce::jlimit (0, getHeight() - 1, position.y) };
    return dynamic_cast<NoteSlotComponent*> (getComponentAt (position));
}

void StepsContainer::resized()
{
    gestures.setBounds (getLocalBounds());

    if (numVisibleSteps <= 0)
        return;

    ProportionalLayout layout (1, numVisibleSteps);

    for (int i = 0; i < numVisibleSteps; ++i)
        if (auto* step = steps[firstVisibleStep + i])
            layout.addItem (*step, i, 0.0, 1.0, 1.0);

    layout.performLayout (getLocalBounds());
}

void StepsContainer::setDragTrace (std::optional<juce::Line<float>> trace)
{
    const auto areaOf = [] (const std::optional<juce::Line<float>>& line)
    {
        return line.has_value()
                   ? juce::Rectangle<float> (line->getStart(), line->getEnd()).expanded (traceThickness * 2.0f)
                   : juce::Rectangle<float>();
    };

    const auto dirty = areaOf (dragTrace).getUnion (areaOf (trace));
    dragTrace = trace;

    if (!dirty.isEmpty())
        repaint (dirty.getSmallestIntegerContainer());
}

void StepsContainer::paintOverChildren (juce::Graphics& g)
{
    if (!dragTrace.has_value())
        return;

    g.setColour (ControlInteraction::controlColour (*this, AppColourIds::noteSlot7ColourId));
    g.drawLine (*dragTrace, traceThickness);
}

bool StepsContainer::keyPressed (const juce::KeyPress& key)
{
    const auto mods = key.getModifiers();

    if (key.getKeyCode() != juce::KeyPress::backspaceKey || mods.isShiftDown() || mods.isCtrlDown() || mods.isAltDown())
        return false;

    removeSelectedNotes();
    return true;
}

void StepsContainer::removeSelectedNotes()
{
    for (auto* cell : gestures.getSelection())
        getStep (cell->getStep()).switchNoteOff (*cell, nullptr);

    gestures.clearSelection();
}

void StepsContainer::modifierKeysChanged (const juce::ModifierKeys& modifiers)
{
    gestures.modifierKeysChanged (modifiers);
}
