#pragma once

#include "sequencer/NoteSlotComponent.h"

/** How a note cell draws: an outline, a fill for its state and marks, the velocity bar of a
    selected or added note and the outline of a move's destination. Everything of a cell outside
    the sequence is tinted halfway towards the out-of-sequence colour. */
namespace NoteCellPainter
{
/** The cells' colours, each a program colour of the grid's look-and-feel (or set on the grid). */
struct Colours
{
    juce::Colour outline, onLow, onHigh, blackKeyRow, whiteKeyRow, dropOutline, whiteKeyHover, blackKeyHover, marked,
        outOfSequence;

    static Colours of (const juce::Component& grid);
};

/** The area inside the cell's outline. */
juce::Rectangle<float> innerArea (juce::Rectangle<float> cell);

/** The velocity bar: a tenth of the usable width at shown velocity 0, all of it at 127. */
juce::Rectangle<float> velocityBar (juce::Rectangle<float> cell, int shownVelocity);

/** The fill for the cell's state and marks (before the out-of-sequence tint), and whether the
    velocity bar shows. */
std::pair<juce::Colour, bool> fillOf (const NoteSlotComponent& cell, const Colours& colours);

/** Draws the cell over `area`, in the grid's coordinates. */
void paint (juce::Graphics& g, const NoteSlotComponent& cell, juce::Rectangle<int> area, const Colours& colours);
} // namespace NoteCellPainter
