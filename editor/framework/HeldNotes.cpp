/*
 * Keeps at most one pending note-off per note number, to be ended by the note's release or,
 * failing that, by the destructor.
 */
#include "editor/framework/HeldNotes.h"

#include "frames/EditorFrame.h"

HeldNotes::HeldNotes (EditorFrame& f, Route pageRoute)
    : frame (f)
    , route (std::move (pageRoute))
{
}

HeldNotes::~HeldNotes()
{
    for (const auto& noteOff : pendingOffs)
        frame.releaseHeldNote (noteOff);
}

void HeldNotes::press (const juce::MidiMessage& noteOn, const juce::MidiMessage& noteOff)
{
    // A second press of the same note replaces the first one's note-off, so the search in release
    // finds the latest channel.
    forget (noteOff.getNoteNumber());
    pendingOffs.push_back (noteOff);
    route (noteOn);
}

void HeldNotes::release (const juce::MidiMessage& noteOff)
{
    // The release's own velocity, on the channel the note sounds on.
    auto matching = noteOff;
    const auto held =
        std::find_if (pendingOffs.begin(), pendingOffs.end(),
                      [&noteOff] (const auto& off) { return off.getNoteNumber() == noteOff.getNoteNumber(); });
    // Must run before forget, which erases the entry that held points to. A note that is not held
    // keeps its own channel.
    if (held != pendingOffs.end())
        matching.setChannel (held->getChannel());
    forget (noteOff.getNoteNumber());
    route (matching);
}

void HeldNotes::forget (int note)
{
    pendingOffs.erase (std::remove_if (pendingOffs.begin(), pendingOffs.end(),
                                       [note] (const auto& off) { return off.getNoteNumber() == note; }),
                       pendingOffs.end());
}
