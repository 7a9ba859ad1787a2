/*
 * Ties a step row to the grid that owns it: a step change goes to editStep under the row's own
 * track number, and clearAllRows clears each row of that grid, this one included.
 */
#include "rhythm/TovinRhythmLiveRowSection.h"

#include "rhythm/TovinRhythmLiveFillSection.h"

TovinRhythmLiveRowSection::TovinRhythmLiveRowSection (TovinRhythmSection& frameToUse, int trackNumber,
                                                      TovinRhythmLiveFillSection& owner)
    : TovinRhythmStepRow (frameToUse, trackNumber, juce::Colour (TovinDrumGridButton::inactiveRowColour), true)
    , grid (owner)
{
}

void TovinRhythmLiveRowSection::stepChanged (int step, bool on) { grid.editStep (getTrack(), step, on); }

void TovinRhythmLiveRowSection::clearAllRows()
{
    for (int row = 0; row < TovinRhythmLiveFillSection::trackCount; ++row)
        grid.getRow (row).clearRow();
}
