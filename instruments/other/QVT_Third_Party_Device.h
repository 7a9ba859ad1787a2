#pragma once

#include "core/midi/QVT_Midi_Device.h"

#include <functional>

/** A port pair that belongs to no known instrument (another maker's instrument, a keyboard, any
    other port), on the tree of `QVT_Third_Party_Tree_Factory`. It opens both ports, takes part in
    no handshake and hands every incoming message to the callback that the device manager gives it,
    on the message thread. */
class QVT_Third_Party_Device : public QVT_Midi_Device
{
public:
    using Callback = std::function<void (const juce::MidiMessage&)>;

    /** An empty callback makes a device that ignores what it receives. */
    QVT_Third_Party_Device (juce::ValueTree deviceTree, Callback callback,
                            const QVT_Midi_Context& context = QVT_Midi_Context::system());

    void handleMidiMessage (const juce::MidiMessage& message) override;

private:
    juce::ValueTree discovery;
    const Callback callback;
};
