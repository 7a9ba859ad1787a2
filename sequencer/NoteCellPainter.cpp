/*
 * Turns one cell's state into drawing calls and keeps nothing between them. paint lays down the
 * outline, asks fillOf for the fill and whether the bar shows, then adds the bar and last the drop
 * outline, so that later layers cover earlier ones. The fill of a lit note and the length of the
 * bar both follow the shown velocity, so a gesture's change can be seen before it is committed.
 */
#include "sequencer/NoteCellPainter.h"

#include "editor/colours/AppColourIds.h"
#include "editor/controls/ControlInteraction.h"

namespace NoteCellPainter
{
namespace
{
constexpr float outlineThickness = 0.6f;
constexpr float dropOutlineThickness = 1.5f;
constexpr float outOfSequenceTint = 0.5f;
} // namespace

Colours Colours::of (const juce::Component& grid)
{
    const auto colour = [&grid] (int id) { return ControlInteraction::controlColour (grid, id); };
    using namespace AppColourIds;

    // The values go into the struct's fields by position, so their order must match the
    // declaration; all are juce::Colour, and a swapped pair would still compile.
    return { colour (noteSlot1ColourId), colour (noteSlot2ColourId),  colour (noteSlot3ColourId),
             colour (noteSlot4ColourId), colour (noteSlot5ColourId),  colour (noteSlot7ColourId),
             colour (noteSlot9ColourId), colour (noteSlot10ColourId), colour (noteSlot11ColourId),
             colour (noteSlot12ColourId) };
}

juce::Rectangle<float> innerArea (juce::Rectangle<float> cell)
{
    const auto inset = outlineThickness / 2.0f;
    return { cell.getX() + inset, cell.getY() + inset, juce::jmax (cell.getWidth() - outlineThickness, 0.0f),
             juce::jmax (cell.getHeight() - outlineThickness, 0.0f) };
}

juce::Rectangle<float> velocityBar (juce::Rectangle<float> cell, int shownVelocity)
{
    const auto inner = innerArea (cell);
    const auto w = cell.getWidth();
    const auto h = cell.getHeight();
    const auto fraction = (float) shownVelocity / 127.0f;

    // A 40 by 20 cell at velocity 127 gets a bar 35.4 wide and 5.4 high at (2.3, 7.3); the clamps
    // keep a tiny cell from yielding a negative size.
    return { inner.getX() + 0.05f * w, inner.getY() + 0.35f * h,
             juce::jmax (inner.getWidth() - 0.1f * w, 0.0f) * (0.1f + 0.9f * fraction),
             juce::jmax (inner.getHeight() - 0.7f * h, 0.0f) };
}

std::pair<juce::Colour, bool> fillOf (const NoteSlotComponent& cell, const Colours& colours)
{
    const auto& marks = cell.getMarks();
    const auto onColour = colours.onLow.interpolatedWith (colours.onHigh, (float) cell.getShownVelocity() / 127.0f);
    auto fill = cell.isOn() ? onColour : (cell.isWhiteKey() ? colours.whiteKeyRow : colours.blackKeyRow);
    auto bar = marks.selected;

    if (marks.preview)
    {
        if (!cell.isOn() && !marks.add)
        {
            fill = cell.isWhiteKey() ? colours.whiteKeyHover : colours.blackKeyHover;
        }
        else
        {
            // Here the cell is on or about to be switched on; one that is still off also gets the
            // bar, which shows the velocity drawn for the coming note.
            fill = onColour;
            bar = bar || !cell.isOn();
        }
    }

    // Tested last so that this colour wins over the on, row and hover fills; the bar stays as
    // decided above.
    if (marks.removal || marks.noRoom)
        fill = colours.marked;

    return { fill, bar };
}

void paint (juce::Graphics& g, const NoteSlotComponent& cell, juce::Rectangle<int> cellArea, const Colours& colours)
{
    const auto tinted = [&] (juce::Colour colour)
    { return cell.isInSequence() ? colour : colour.interpolatedWith (colours.outOfSequence, outOfSequenceTint); };

    const auto area = cellArea.toFloat();
    const auto inner = innerArea (area);

    g.setColour (tinted (colours.outline));
    g.drawRect (area, outlineThickness);

    const auto [fill, bar] = fillOf (cell, colours);
    g.setColour (tinted (fill));
    g.fillRect (inner);

    if (bar)
    {
        g.setColour (colours.outline);
        g.fillRect (velocityBar (area, cell.getShownVelocity()));
    }

    const auto& marks = cell.getMarks();
    if (marks.dropOutline && !marks.noRoom)
    {
        g.setColour (tinted (colours.dropOutline));
        g.drawRect (inner, dropOutlineThickness);
    }
}
} // namespace NoteCellPainter
