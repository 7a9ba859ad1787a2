/*
 * Drops the older message of the same channel and controller before appending the new one;
 * controller 7 on channels 1 and 2 makes two entries.
 */
#include "editor/framework/LatestControlChanges.h"

#include <algorithm>

void LatestControlChanges::keep (const juce::MidiMessage& controlChange)
{
    jassert (controlChange.isController());
    const auto sameController = [&] (const juce::MidiMessage& earlier)
    {
        return earlier.getChannel() == controlChange.getChannel() &&
               earlier.getControllerNumber() == controlChange.getControllerNumber();
    };
    kept.erase (std::remove_if (kept.begin(), kept.end(), sameController), kept.end());
    kept.push_back (controlChange);
}
