/*
 * Converts between Time knob positions, time values and division names, using plain arithmetic
 * without stored state.
 */
#include "pages/effects/device/DelayTimeScale.h"

const juce::StringArray clockDivisionNames { "1/16", "1/12", "1/8", "1/8D", "1/4", "1/2", "3/4", "4/4", "6/4" };

// Integer division cuts the range into nine bands: 14 gives 0, 15 gives 1 and 127 gives 8, so the
// result is a valid index.
int clockDivisionBand (int value) { return juce::jlimit (0, 127, value) * clockDivisionNames.size() / 128; }

namespace DelayTimeKnob
{
juce::String textFor (int position)
{
    // Counted from the end of the list: position 0 reads "6/4" and 127 reads "1/16".
    if (isSynced (position))
        return clockDivisionNames[clockDivisionNames.size() - 1 - clockDivisionBand (juce::jmax (0, position))];

    return juce::String (juce::jmin (position, positionCount - 1) - freeStart);
}

int timeValueFor (int position)
{
    return isSynced (position) ? juce::jmin (127, freeStart - position) : position - freeStart;
}

int positionForReceivedTime (int time, bool synced) { return synced ? freeStart - time : time + freeStart; }

// One lower than a received time when synced, so a starting 0 lands on 127 and stays in the synced
// half.
int positionForStartingTime (int time, bool synced) { return synced ? freeStart - 1 - time : time + freeStart; }

int positionAfterSyncChange (int position, bool synced)
{
    // The edges are 127 and 129, not the halves' own: a synced knob at 127 and free knobs at 128
    // and 129 move as well.
    const auto mirrors = synced ? position >= freeStart - 1 : position <= freeStart + 1;
    // Mirroring maps 200 to 55 and 127 to 128.
    return mirrors ? positionCount - 1 - position : position;
}
} // namespace DelayTimeKnob
