#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <vector>

/** The channel each note the editor started went out on. A note-off goes out where its note-on
    went, whatever the outgoing channel became while the note sounded (MPE switched on or off, the
    instrument's channel changed): the instrument ends only the note it holds on that channel.
    Message thread. */
class SoundingNotes
{
public:
    /** `outgoing` is `message` as today's channel rules put it on the wire; a note-off is moved to
        its note-on's channel. */
    juce::MidiMessage follow (const juce::MidiMessage& message, juce::MidiMessage outgoing);

private:
    struct Sounding
    {
        int channel, note; // as the editor sent it
        int outgoingChannel;
    };

    std::vector<Sounding> notes; // at most one per channel and note
};
