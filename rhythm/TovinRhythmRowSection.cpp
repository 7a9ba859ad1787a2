/*
 * Turns each step edit of a track into a control change and passes a clear request on to all rows
 * of the page.
 */
#include "rhythm/TovinRhythmRowSection.h"

#include "frames/TovinRhythmFrame.h"
#include "rhythm/TovinRhythmPatternSection.h"

namespace
{
constexpr int rowPatternSource = 2;
constexpr int stepOnValue = 64;
} // namespace

TovinRhythmRowSection::TovinRhythmRowSection (TovinRhythmSection& frameToUse, int trackNumber,
                                              TovinRhythmPatternSection& owner)
    : TovinRhythmStepRow (frameToUse, trackNumber, juce::Colour (TovinDrumGridButton::activeRowColour), false)
    , page (owner)
{
}

void TovinRhythmRowSection::stepChanged (int step, bool on)
{
    // The controller number selects the track, the value the step, with 64 added for on: step 5
    // sends 69 when switched on and 5 when switched off.
    frame.sendMidi (rowPatternSource,
                    juce::MidiMessage::controllerEvent (1, firstStepCc + getTrack(), on ? step + stepOnValue : step));
}

void TovinRhythmRowSection::clearAllRows()
{
    for (int row = 0; row < TovinRhythmPatternSection::trackCount; ++row)
        page.getRow (row).clearRow();
}
