/*
 * Keeps one cell's fields and passes changes on through the shared owners: a change of looks goes
 * to the canvas as a redraw request, a change of velocity or on/off state to the listener. The
 * setters only redraw; the listener hears nothing until a report method is called, so a gesture
 * can preview without reaching it.
 */
#include "sequencer/NoteSlotComponent.h"

#include "sequencer/device/NoteNames.h"

namespace
{
// Zero becomes 1 and 200 becomes 127, so the result also fits the 8-bit velocity fields.
int velocityRange (int value) { return juce::jlimit (1, 127, value); }
} // namespace

NoteSlotComponent::NoteSlotComponent (int stepIndex, int noteNumber)
    : step ((std::uint8_t) stepIndex)
    , note ((std::uint8_t) noteNumber)
    , whiteKey (!isBlackKey (noteNumber % 12))
{
    jassert (juce::isPositiveAndBelow (stepIndex, 256) && juce::isPositiveAndBelow (noteNumber, 128));
}

void NoteSlotComponent::setVelocity (int newVelocity)
{
    newVelocity = velocityRange (newVelocity);

    if (newVelocity == velocity)
        return;

    velocity = (std::uint8_t) newVelocity;
    shownVelocity = (std::uint8_t) newVelocity;
    repaint();
}

void NoteSlotComponent::setShownVelocity (int newVelocity)
{
    shownVelocity = (std::uint8_t) velocityRange (newVelocity);
    repaint();
}

void NoteSlotComponent::setInSequence (bool isInside)
{
    if (inSequence == isInside)
        return;

    inSequence = isInside;
    repaint();
}

void NoteSlotComponent::clearMarks()
{
    marks.dropOutline = marks.removal = marks.selected = marks.preview = marks.add = false;
    repaint();
}

void NoteSlotComponent::setMarks (const Marks& newMarks)
{
    marks = newMarks;
    repaint();
}

void NoteSlotComponent::setMark (bool& mark, bool shouldBeSet)
{
    mark = shouldBeSet;
    repaint();
}

void NoteSlotComponent::reportVelocityChange()
{
    if (owners != nullptr && owners->listener != nullptr)
        owners->listener->noteVelocityChanged (*this);
}

// A listener that made the change itself can be given as `except`, and is then not told of it.
void NoteSlotComponent::reportSlotChange (const Listener* except)
{
    if (owners != nullptr && owners->listener != nullptr && owners->listener != except)
        owners->listener->noteSlotChanged (*this);
}

// Without owners or a canvas the cell's fields still change, and nothing is asked to redraw.
void NoteSlotComponent::repaint()
{
    if (owners != nullptr && owners->canvas != nullptr)
        owners->canvas->repaintCell (*this);
}
