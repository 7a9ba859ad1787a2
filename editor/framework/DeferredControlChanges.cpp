/*
 * Thins the queue as messages arrive: a plain-value controller replaces its earlier entry, while
 * the messages of other controllers pile up in full.
 */
#include "editor/framework/DeferredControlChanges.h"

#include <algorithm>

DeferredControlChanges::DeferredControlChanges (const PlainValueControllers& plainValuesToUse)
    : plainValues (plainValuesToUse)
{
}

void DeferredControlChanges::keep (const juce::MidiMessage& controlChange)
{
    jassert (controlChange.isController());
    const auto controller = controlChange.getControllerNumber();
    if (plainValues[(size_t) controller])
    {
        // Any channel: the pages read a controller on every channel.
        const auto sameController = [controller] (const juce::MidiMessage& earlier)
        { return earlier.getControllerNumber() == controller; };
        // With only controller 7 plain, the arrivals 7, 98, 7 leave 98, 7.
        kept.erase (std::remove_if (kept.begin(), kept.end(), sameController), kept.end());
    }
    kept.push_back (controlChange);
}
