#include "core/midi/QVT_Midi_Network.h"

#include <algorithm>
#include <array>
#include <vector>

QVT_Midi_Network::Port::~Port()
{
    if (auto* bus = network.get())
        bus->removePort (this);
}

void QVT_Midi_Network::Port::send (const juce::MidiMessage& message, Port* excluded)
{
    if (auto* bus = network.get())
        bus->broadcast (this, message, excluded);
}

void QVT_Midi_Network::addPort (Port& port)
{
    port.network = this;
    ports.add (&port);
}

void QVT_Midi_Network::removePort (Port* port)
{
    for (int i = 0; i < ports.size(); ++i)
    {
        if (ports.getReference (i).get() == port)
        {
            ports.remove (i);
            return;
        }
    }
}

void QVT_Midi_Network::broadcast (Port* sender, const juce::MidiMessage& message, Port* excluded)
{
    // A callback may destroy ports, or the whole device with this bus: walk a copy of the entries,
    // skip those that died meanwhile, and touch the members again only while the bus still lives.
    // The copy of a bus's few entries stays on the stack: a broadcast per message costs no allocation.
    std::array<juce::WeakReference<Port>, 8> fewEntries;
    std::vector<juce::WeakReference<Port>> manyEntries;
    const auto count = (size_t) ports.size();
    auto* entries = fewEntries.data();

    if (count > fewEntries.size())
    {
        manyEntries.assign (ports.begin(), ports.end());
        entries = manyEntries.data();
    }
    else
    {
        std::copy (ports.begin(), ports.end(), entries);
    }

    const juce::WeakReference<QVT_Midi_Network> self (this);
    bool sawDeadEntry = false;

    for (size_t i = 0; i < count; ++i)
    {
        auto* port = entries[i].get();

        if (port == nullptr)
            sawDeadEntry = true;
        else if (port != sender && port != excluded && port->callback)
            port->callback (message);
    }

    if (sawDeadEntry && self != nullptr)
        ports.removeIf ([] (const juce::WeakReference<Port>& p) { return p.get() == nullptr; });
}
