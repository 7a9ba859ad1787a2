#pragma once

#include "editor/framework/UiSection.h"

#include <juce_gui_basics/juce_gui_basics.h>

class TovinRhythmMixerSection;
class TovinRhythmSection;

/** The rhythm machine's sound page of one track (0..7). It hears its track's controllers from the
    frame and, while the kit page's ALL toggle is on, the values the other pages' graphs mirror to
    it; sends go through the rhythm frame. Its knobs and their handling come with the kit pages. */
class TovinRhythmChannelSection : public juce::Component, public UiSection
{
public:
    TovinRhythmChannelSection (TovinRhythmMixerSection& mixer, TovinRhythmSection& frame, int track);

    int getTrack() const { return track; }
    TovinRhythmSection& getFrame() const { return frame; }
    TovinRhythmMixerSection& getMixer() const { return mixer; }

    /** Set on every page by the kit page's ALL toggle, which also selects all instruments. */
    void setAllInstruments (bool on) { allInstruments = on; }
    bool isAllInstruments() const { return allInstruments; }

    void setUiVal (const juce::MidiMessage&, int) override {}

private:
    TovinRhythmMixerSection& mixer;
    TovinRhythmSection& frame;
    const int track;
    bool allInstruments = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TovinRhythmChannelSection)
};
