/*
 * Received messages go from the receiver through midiMessageReceived to the subclass's handler,
 * while outgoing ones, whether sent directly or through the bus port, all end in the one
 * transmitter.
 */
#include "core/midi/QVT_Midi_Device.h"

#include "core/trees/QVT_Tree_Ids.h"

QVT_Midi_Device::QVT_Midi_Device (juce::ValueTree deviceTree, const QVT_Midi_Context& context)
    : state (std::move (deviceTree))
{
    // A device tree without this child gives an invalid tree here, whose properties read as empty
    // identifiers.
    const auto discovery = state.getChildWithName (QVT_Tree_Ids::discovery);
    receiver = std::make_unique<QVT_Midi_Receiver> (this, discovery[QVT_Tree_Ids::inputUUID].toString(), context.ports);
    transmitter = std::make_unique<QVT_Midi_Transmitter> (discovery[QVT_Tree_Ids::outputUUID].toString(), context);

    network.addPort (port);
    // Bus traffic enters through sendFromOthers rather than send, so closedToOthers holds it back
    // too.
    port.callback = [this] (const juce::MidiMessage& message) { sendFromOthers (message); };
}

// The members go in reverse order: the port leaves the bus, the bus goes, then the send thread is
// stopped and the receiver closed.
QVT_Midi_Device::~QVT_Midi_Device() = default;

void QVT_Midi_Device::send (const juce::MidiMessage& message) { transmitter->send (message); }

void QVT_Midi_Device::sendFromOthers (const juce::MidiMessage& message)
{
    if (!closedToOthers)
        send (message);
}

void QVT_Midi_Device::swapPorts (QVT_Midi_Device& other)
{
    // The listeners change before the pointers do, so each receiver already reports to the device
    // about to own it.
    receiver->setListener (&other);
    other.receiver->setListener (this);
    std::swap (receiver, other.receiver);
    std::swap (transmitter, other.transmitter);
}

void QVT_Midi_Device::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    if (!tree.hasType (QVT_Tree_Ids::discovery) || property != QVT_Tree_Ids::connected)
        return;

    // Only this exact text closes the ports; a later "True" does not reopen them.
    if (tree[property].toString() == "False")
    {
        receiver->close();
        transmitter->stop();
    }
}

void QVT_Midi_Device::midiMessageReceived (juce::MidiMessage message) { handleMidiMessage (message); }
