#pragma once

#include "frames/device/PlainValueControllers.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <utility>
#include <vector>

/** The control changes a page not yet built is to hear, in order; of a controller the page
    declares a plain value only the latest is kept, where it came. Replayed, they leave the page
    where the whole stream would have. */
class DeferredControlChanges
{
public:
    explicit DeferredControlChanges (const PlainValueControllers& plainValues);

    void keep (const juce::MidiMessage& controlChange);

    /** What is kept, in order; nothing is kept after. */
    std::vector<juce::MidiMessage> take() { return std::exchange (kept, {}); }

    size_t size() const { return kept.size(); }

private:
    PlainValueControllers plainValues;
    std::vector<juce::MidiMessage> kept;
};
