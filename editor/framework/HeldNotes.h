#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <functional>
#include <vector>

class EditorFrame;

/** The notes a page's keys or pads hold on the instrument. A press sends its note-on through the
    page's own route and keeps the note-off the page would send for it; a release sends the page's
    note-off on the channel its note-on went to, so a note still ends when the page's playing
    channel changed while it was held (MPE switched on: the master channel). Whatever is still held
    when the page goes away (its editor closed, the plug-in unloaded) is released then, so no note
    sounds for ever.

    By then the frame may be half torn down and its routing may reach pages already gone, so those
    last note-offs go through the frame's `releaseHeldNote`, which reaches no page; the page must
    end before the frame's own part does, as the pages a model frame owns do. */
class HeldNotes
{
public:
    using Route = std::function<void (const juce::MidiMessage&)>;

    HeldNotes (EditorFrame& frame, Route pageRoute);
    ~HeldNotes();

    /** `noteOff` is what ends this note should the page go away first. */
    void press (const juce::MidiMessage& noteOn, const juce::MidiMessage& noteOff);
    /** Sends `noteOff`, on the channel of the held note of its number when there is one, and
        forgets that note. */
    void release (const juce::MidiMessage& noteOff);

private:
    void forget (int note);

    EditorFrame& frame;
    Route route;
    std::vector<juce::MidiMessage> pendingOffs;

    JUCE_DECLARE_NON_COPYABLE (HeldNotes)
};
