#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <utility>
#include <vector>

/** The control changes a page not yet built is to hear: of each channel's controller only the
    latest value, in the order the latest values came. Replayed, they leave a page where the whole
    stream would have: each last value meets the others' values as they stood when it came. The
    size stays within the controllers that arrived. */
class LatestControlChanges
{
public:
    void keep (const juce::MidiMessage& controlChange);

    /** What is kept, in order; nothing is kept after. */
    std::vector<juce::MidiMessage> take() { return std::exchange (kept, {}); }

    bool isEmpty() const { return kept.empty(); }

private:
    std::vector<juce::MidiMessage> kept;
};
