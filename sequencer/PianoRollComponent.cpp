#include "sequencer/PianoRollComponent.h"

#include "sequencer/SequencerColours.h"
#include "sequencer/device/NoteNames.h"

namespace
{
constexpr float keyLineThickness = 1.5f;
/** Black keys reach three quarters of the way across. */
constexpr float blackKeyWidth = 0.75f;
/** A C's name fills this share of its row's height, within what reads from the desk and what
    stays a label beside the grid; it keeps clear of the grid's edge by this share of its height. */
constexpr float nameShareOfRow = 0.6f, smallestName = 10.0f, largestName = 14.0f, nameGap = 0.6f;
} // namespace

PianoRollComponent::PianoRollComponent (double lowest, double count)
    : lowestNote (lowest)
    , noteCount (count)
{
}

void PianoRollComponent::setVisibleNotes (int firstNote, int numNotes)
{
    lowestNote = firstNote;
    noteCount = numNotes;
    repaint();
}

void PianoRollComponent::paint (juce::Graphics& g)
{
    const auto height = (float) getHeight();

    g.fillAll (SequencerColours::of (*this, SequencerColours::background));
    g.setColour (SequencerColours::of (*this, SequencerColours::panelOutline));
    g.drawRect (getLocalBounds().toFloat(), 1.0f);

    if (noteCount <= 0.0)
        return;

    const auto rowHeight = (float) (height / noteCount);
    auto y = height;

    for (int row = 0; row < noteCount; ++row)
    {
        const auto rowTop = y - juce::jmin (y, rowHeight);
        paintRow (g, ((int) lowestNote + row) % 12, (int) (row + lowestNote), rowTop, y - rowTop);
        y = rowTop;
    }
}

void PianoRollComponent::paintRow (juce::Graphics& g, int pitchClass, int note, float top, float height) const
{
    const auto width = (float) getWidth();
    const auto keyEnd = juce::jmin (width, blackKeyWidth * width);
    const auto line = [&g, width] (float y)
    { g.drawLine (0.0f, (float) (int) y, width, (float) (int) y, keyLineThickness); };

    if (isBlackKey (pitchClass))
    {
        const juce::Rectangle<float> key (0.0f, top, keyEnd, height);
        g.fillRect (key);
        g.drawRect (key, keyLineThickness);
        const auto middle = (float) (int) (top + height / 2.0f);
        g.drawLine (keyEnd, middle, width, middle, keyLineThickness);
    }
    else if (pitchClass == 0 || pitchClass == 5)
    {
        line (top + height);
    }
    else if (pitchClass == 4 || pitchClass == 11)
    {
        line (top);
    }

    if (pitchClass != 0)
        return;

    // A C row has no black key: its name sits at the row's right end, beside the grid.
    const auto nameHeight = juce::jlimit (smallestName, largestName, height * nameShareOfRow);
    const juce::Rectangle<float> area (0.0f, top, juce::jmax (width - nameHeight * nameGap, 0.0f), height);
    g.setFont (getLookAndFeel().getPopupMenuFont().withHeight (nameHeight));
    g.setColour (SequencerColours::of (*this, SequencerColours::pianoRollText));
    g.drawText (noteName (note), area, juce::Justification::centredRight, false);
    g.setColour (SequencerColours::of (*this, SequencerColours::panelOutline));
}
