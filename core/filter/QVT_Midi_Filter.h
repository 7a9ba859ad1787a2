#pragma once

#include <functional>
#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_data_structures/juce_data_structures.h>

/** The named switches that decide which host MIDI (and MIDI of other makers' ports) the device
    manager passes on to the instruments. Each filter's blocking flag is mirrored as one property of
    the manager tree's `Filter` child, so writing that property (the plug-in tab bar, a restored
    plug-in state) switches the filter. Without registered filters every message passes.

    Message thread only: host MIDI reaches the forwarding through the host MIDI queue, so the flags
    are never read on the audio thread. */
class QVT_Midi_Filter : public juce::ValueTree::Listener
{
public:
    struct Filter
    {
        /** Also the property name in the `Filter` tree. */
        juce::Identifier name;

        /** True: messages that the test accepts are dropped. */
        bool blocking = false;

        /** True when the message belongs to the filter's kind. */
        std::function<bool (const juce::MidiMessage&)> test;
    };

    /** Keeps the manager tree's `Filter` child and follows its properties. */
    explicit QVT_Midi_Filter (juce::ValueTree filterTree);
    ~QVT_Midi_Filter() override;

    /** Writes the filter's flag into the tree ("True" or "False", without telling this object) and
        appends the filter. A filter without a test is refused: it could never be asked. */
    bool addFilter (Filter filter);

    /** True when a blocking filter's test accepts the message; filters are asked in the order they
        were added. */
    bool shouldDrop (const juce::MidiMessage& message) const;

    const juce::Array<Filter>& getFilters() const noexcept { return filters; }

    void valueTreePropertyChanged (juce::ValueTree& changedTree, const juce::Identifier& property) override;

private:
    juce::ValueTree tree;
    juce::Array<Filter> filters;

    JUCE_DECLARE_NON_COPYABLE (QVT_Midi_Filter)
};
