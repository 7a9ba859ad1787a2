#pragma once

#include <functional>
#include <juce_audio_basics/juce_audio_basics.h>

/** One device's MIDI bus. Every port on it hears what any other port sends, in the order the ports
    were added, on the sender's thread. The bus and its ports know each other only by weak reference,
    so either may be destroyed first.

    The bus has no lock: ports join and leave while their device is built or destroyed on the message
    thread, which never overlaps a broadcast. */
class QVT_Midi_Network
{
public:
    class Port
    {
    public:
        Port() = default;
        virtual ~Port();

        /** Sends on the bus this port is on, to every port but this one and `excluded`. Does nothing
            when the port is on no bus or its bus has gone. */
        void send (const juce::MidiMessage& message, Port* excluded = nullptr);

        /** True while the port sits on a live bus. */
        bool isOnNetwork() const { return network != nullptr; }

        /** What the port does with a message another port sent; may be left empty. Set it before the
            port carries traffic. */
        std::function<void (const juce::MidiMessage&)> callback;

    private:
        friend class QVT_Midi_Network;
        juce::WeakReference<QVT_Midi_Network> network;

        JUCE_DECLARE_WEAK_REFERENCEABLE (Port)
        JUCE_DECLARE_NON_COPYABLE (Port)
    };

    QVT_Midi_Network() = default;
    ~QVT_Midi_Network() = default;

    /** Puts the port on this bus (after every port already on it). A port is added once. */
    void addPort (Port& port);

    /** Takes the first entry that refers to this port off the bus; nothing when there is none. */
    void removePort (Port* port);

    /** Calls the callback of every live port other than `sender` and `excluded`, in the order the
        ports were added; entries of destroyed ports are pruned on the way. */
    void broadcast (Port* sender, const juce::MidiMessage& message, Port* excluded = nullptr);

    /** Entries currently held, including those of destroyed ports not yet pruned. */
    int getNumEntries() const { return ports.size(); }

private:
    juce::Array<juce::WeakReference<Port>> ports;

    JUCE_DECLARE_WEAK_REFERENCEABLE (QVT_Midi_Network)
    JUCE_DECLARE_NON_COPYABLE (QVT_Midi_Network)
};
