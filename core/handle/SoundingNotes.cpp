/*
 * Remembers the outgoing channel of each sounding note by its editor channel and number, and sends
 * the matching note-off there.
 */
#include "core/handle/SoundingNotes.h"

#include <algorithm>

juce::MidiMessage SoundingNotes::follow (const juce::MidiMessage& message, juce::MidiMessage outgoing)
{
    if (!message.isNoteOnOrOff())
        return outgoing;

    const auto sameKey = [&] (const Sounding& s)
    { return s.channel == message.getChannel() && s.note == message.getNoteNumber(); };
    const auto held = std::find_if (notes.begin(), notes.end(), sameKey);

    if (message.isNoteOn())
    {
        // A repeated note-on updates its entry instead of adding one: started on channel 1, then
        // again on 2, the note ends on 2.
        if (held != notes.end())
            held->outgoingChannel = outgoing.getChannel();
        else
            notes.push_back ({ message.getChannel(), message.getNoteNumber(), outgoing.getChannel() });
        return outgoing;
    }

    if (held != notes.end())
    {
        outgoing.setChannel (held->outgoingChannel);
        notes.erase (held);
    }
    return outgoing;
}
