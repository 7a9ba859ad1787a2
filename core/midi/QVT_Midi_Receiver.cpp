#include "core/midi/QVT_Midi_Receiver.h"

/** The receivers with something buffered, and the one posted message that hands it all over; or,
    while display frames come, the next frame. */
class QVT_Midi_Receiver::Deliveries final : private juce::AsyncUpdater, private juce::Timer
{
public:
    static Deliveries& instance()
    {
        static Deliveries deliveries;
        return deliveries;
    }

    /** Whether the deliveries are gone, at the process's exit: a receiver that another static
        object owns may close after them. */
    static bool gone() { return destroyed; }

    ~Deliveries() override { destroyed = true; }

    /** Input thread: the receiver has buffered a message, which may wait for a display frame. */
    void announce (QVT_Midi_Receiver& receiver, bool mayWaitForFrame)
    {
        {
            const juce::ScopedLock sl (lock);
            pending.addIfNotAlreadyThere (&receiver);
            if (mayWaitForFrame && framesRunning)
                return;
        }
        triggerAsyncUpdate();
    }

    /** Message thread: a display frame begins. */
    void frameBegins()
    {
        {
            const juce::ScopedLock sl (lock);
            framesRunning = true;
        }
        frameSinceLastLook = true;
        if (!isTimerRunning())
            startTimer (framesLostAfterMs);
        deliverPending();
    }

    /** Message thread: the frames stop; what waits for one goes with the next posted message (not
        from inside whatever ends the frames, which may be a listener going). */
    void framesEnd()
    {
        stopTimer();
        {
            const juce::ScopedLock sl (lock);
            framesRunning = false;
            if (pending.isEmpty())
                return;
        }
        triggerAsyncUpdate();
    }

    /** The receiver goes (its input closed): nothing is handed to it any more. */
    void withdraw (QVT_Midi_Receiver& receiver)
    {
        const juce::ScopedLock sl (lock);
        pending.removeFirstMatchingValue (&receiver);
    }

private:
    /** How long without a frame before the frames count as stopped. */
    static constexpr int framesLostAfterMs = 100;

    void handleAsyncUpdate() override { deliverPending(); }

    void timerCallback() override
    {
        if (!std::exchange (frameSinceLastLook, false))
            framesEnd();
    }

    void deliverPending()
    {
        // Receivers go on the message thread only, so none goes while they are taken; one may go
        // while an earlier one's listener runs (a device removed from inside its handler).
        juce::Array<juce::WeakReference<QVT_Midi_Receiver>> due;
        {
            const juce::ScopedLock sl (lock);
            for (auto* receiver : pending)
                due.add (receiver);
            pending.clearQuick();
        }

        for (auto& receiver : due)
            if (auto* live = receiver.get())
                live->deliverBuffered();
    }

    juce::CriticalSection lock;
    juce::Array<QVT_Midi_Receiver*> pending;
    bool framesRunning = false;
    bool frameSinceLastLook = false;
    static inline bool destroyed = false;
};

QVT_Midi_Receiver::QVT_Midi_Receiver (Listener* listenerToUse, const juce::String& inputIdentifier,
                                      QVT_Midi_Port_Layer& ports)
    : listener (listenerToUse)
{
    Deliveries::instance(); // made on the message thread, before any input announces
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

    // The input goes before the receiver is withdrawn from the deliveries: closing it waits for a
    // delivery in progress, which could otherwise announce the receiver again afterwards.
    if (input != nullptr)
    {
        input->stop();
        input.reset();
    }

    if (!Deliveries::gone())
        Deliveries::instance().withdraw (*this);

    const juce::ScopedLock sl (lock);
    incoming.clear();
}

void QVT_Midi_Receiver::handleIncomingMidiMessage (const juce::MidiMessage& message)
{
    {
        const juce::ScopedLock sl (lock);
        incoming.add (message);
    }
    Deliveries::instance().announce (*this, message.isController());
}

void QVT_Midi_Receiver::deliverBuffered()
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

QVT_Midi_Receiver::DisplayFrames::~DisplayFrames() { end(); }

void QVT_Midi_Receiver::DisplayFrames::begin()
{
    begun = true;
    Deliveries::instance().frameBegins();
}

void QVT_Midi_Receiver::DisplayFrames::end()
{
    if (std::exchange (begun, false) && !Deliveries::gone())
        Deliveries::instance().framesEnd();
}
