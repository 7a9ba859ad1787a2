#include "core/midi/QVT_Midi_Receiver.h"

QVT_Midi_Receiver::QVT_Midi_Receiver (Listener* listenerToUse, const juce::String& inputIdentifier,
                                      QVT_Midi_Port_Layer& ports)
    : listener (listenerToUse)
{
    input = ports.openInput (inputIdentifier, *this);

    if (input != nullptr)
        input->start();
    else
        DBG ("[QVT_Midi_Receiver] No input with the identifier '" << inputIdentifier << "'.");
}

QVT_Midi_Receiver::~QVT_Midi_Receiver() { close(); }

void QVT_Midi_Receiver::setListener (juce::WeakReference<Listener> newListener) { listener = newListener; }

void QVT_Midi_Receiver::close()
{
    listener = nullptr;

    // The input goes before the pending update is cancelled: closing it waits for a delivery in
    // progress, which could otherwise trigger a fresh update after the cancel.
    if (input != nullptr)
    {
        input->stop();
        input.reset();
    }

    cancelPendingUpdate();

    const juce::ScopedLock sl (lock);
    incoming.clear();
}

void QVT_Midi_Receiver::handleIncomingMidiMessage (const juce::MidiMessage& message)
{
    {
        const juce::ScopedLock sl (lock);
        incoming.add (message);
    }
    triggerAsyncUpdate();
}

void QVT_Midi_Receiver::handleAsyncUpdate()
{
    {
        const juce::ScopedLock sl (lock);
        incoming.swapWith (delivering);
        incoming.clearQuick(); // the batch delivered last time
    }

    // A listener may destroy this receiver (a device removed from inside its own handler), so
    // members are touched only while the receiver still lives.
    const juce::WeakReference<QVT_Midi_Receiver> self (this);

    for (int i = 0; i < delivering.size(); ++i)
    {
        auto* target = listener.get();

        if (target == nullptr)
            return;

        target->midiMessageReceived (delivering.getReference (i));

        if (self == nullptr)
            return;
    }
}
