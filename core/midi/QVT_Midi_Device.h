#pragma once

#include "core/midi/QVT_Midi_Network.h"
#include "core/midi/QVT_Midi_Receiver.h"
#include "core/midi/QVT_Midi_Transmitter.h"

#include <juce_data_structures/juce_data_structures.h>

#include <atomic>

/** The base of every device object: binds one device tree to one MIDI port pair. It opens a
    receiver on the tree's `InputUUID` and a send thread on its `OutputUUID`, owns the device's bus
    with one port that feeds the send thread, hands every received message to `handleMidiMessage`,
    and closes both ports for good when `Discovery` `Connected` becomes "False".

    It does not listen to its tree itself: the subclass registers and calls this class's
    `valueTreePropertyChanged` from its own. */
class QVT_Midi_Device : public juce::ValueTree::Listener, public QVT_Midi_Receiver::Listener
{
public:
    explicit QVT_Midi_Device (juce::ValueTree deviceTree, const QVT_Midi_Context& context = QVT_Midi_Context::system());
    ~QVT_Midi_Device() override;

    /** What the device does with one message from its instrument (message thread). */
    virtual void handleMidiMessage (const juce::MidiMessage& message) = 0;

    /** Queues the message for the instrument. Any thread. */
    void send (const juce::MidiMessage& message);

    /** Queues a message others send the instrument (the ports on the bus, the host), unless the
        device is closed to them (`closeToOthers`). Any thread. */
    void sendFromOthers (const juce::MidiMessage& message);

    /** This device's bus, for the other parts that put their ports on it. */
    QVT_Midi_Network& getNetwork() { return network; }

    /** Exchanges receivers and send threads with `other`; each receiver then reports to its new
        owner. Buses and ports stay. */
    void swapPorts (QVT_Midi_Device& other);

    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;

    juce::ValueTree getState() const { return state; }

protected:
    QVT_Midi_Transmitter& getTransmitter() { return *transmitter; }

    /** While closed, what others send (`sendFromOthers`) no longer reaches the instrument; what the
        device sends itself still does. */
    void closeToOthers (bool closed) { closedToOthers = closed; }
    bool isClosedToOthers() const { return closedToOthers; }

    /** The device's own port on its bus, which feeds the send thread. */
    QVT_Midi_Network::Port& getPort() { return port; }

    juce::ValueTree state;

private:
    void midiMessageReceived (juce::MidiMessage message) override;

    std::unique_ptr<QVT_Midi_Receiver> receiver;
    std::unique_ptr<QVT_Midi_Transmitter> transmitter;
    QVT_Midi_Network network;
    QVT_Midi_Network::Port port;
    std::atomic<bool> closedToOthers { false };

    JUCE_DECLARE_NON_COPYABLE (QVT_Midi_Device)
};
