#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

/** Told of a message others send the instrument past the editors' handle (the host's, or one
    forwarded from another port), as it goes. An instrument answers a selection (a program change)
    with what it then plays, whoever sent it: a state object whose rule counts the pages' picks
    records such a selection as one, so the answer is owed ahead of any question of that item put
    after. Message thread. */
class QVT_Sent_By_Others
{
public:
    virtual ~QVT_Sent_By_Others() = default;
    virtual void sentByOthers (const juce::MidiMessage& message) = 0;
};
