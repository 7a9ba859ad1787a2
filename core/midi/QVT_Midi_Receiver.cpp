#include "core/midi/QVT_Midi_Receiver.h"

#include "core/midi/QVT_Message_Numbers.h"

#include <algorithm>
#include <mutex>
#include <vector>

/** The receivers with something buffered, and the one posted message that hands it all over; or,
    while display frames come, the next frame.

    One lives for each run of the framework: it goes with the framework's other shut-down objects,
    before the message queue, so a plug-in host that unloads the last instance (dropping whatever
    was posted) and loads the plug-in again starts with a fresh one, not one waiting for a message
    that will never come. An input thread reaches it only through `lock`, which is constant-
    initialised and never torn down: a receiver that outlives it (a host quitting with the plug-in
    loaded) announces into nothing. */
class QVT_Midi_Receiver::Deliveries final : private juce::AsyncUpdater,
                                            private juce::Timer,
                                            private juce::DeletedAtShutdown
{
public:
    /** Message thread: this run's deliveries, made on first use. */
    static Deliveries& instance()
    {
        if (current == nullptr)
        {
            auto* made = new Deliveries();
            const std::lock_guard<std::mutex> guard (lock);
            current = made;
        }
        return *current;
    }

    /** Input thread: the receiver has buffered a message. The receiver is listed once until its next
        delivery (`listReceiver` on its first message since); a message that `mayWaitForFrame` does not
        wake the message thread while frames come. Returns how the receiver stands announced. */
    static Announced announce (QVT_Midi_Receiver& receiver, bool listReceiver, bool mayWaitForFrame)
    {
        const std::lock_guard<std::mutex> guard (lock);
        if (current == nullptr)
            return Announced::none; // the framework has shut down: nothing would deliver

        if (listReceiver)
            current->pending.add (&receiver);
        if (mayWaitForFrame && current->framesRunning)
            return Announced::forNextFrame;

        current->triggerAsyncUpdate();
        return Announced::withWakeUp;
    }

    /** Message thread: the receiver's input is open; it may buffer from now on. */
    static void enrol (QVT_Midi_Receiver& receiver) { openReceivers().push_back (&receiver); }

    /** Message thread: the receiver goes (its input closed): nothing is handed to it any more. */
    static void withdraw (QVT_Midi_Receiver& receiver)
    {
        auto& open = openReceivers();
        open.erase (std::remove (open.begin(), open.end(), &receiver), open.end());
        const std::lock_guard<std::mutex> guard (lock);
        if (current != nullptr)
            current->pending.removeFirstMatchingValue (&receiver);
    }

    /** Message thread: whether an open receiver holds what it has not delivered. Each is asked under
        its own lock, never under `lock`, which an input thread takes inside a receiver's. */
    static bool anyHolds()
    {
        const auto& open = openReceivers();
        return std::any_of (open.begin(), open.end(),
                            [] (QVT_Midi_Receiver* receiver)
                            {
                                const juce::ScopedLock sl (receiver->lock);
                                return !receiver->incoming.isEmpty();
                            });
    }

    /** Message thread: the frames stop, if this run has deliveries. */
    static void endFrames()
    {
        if (current != nullptr)
            current->framesEnd();
    }

    ~Deliveries() override
    {
        const std::lock_guard<std::mutex> guard (lock);
        current = nullptr;
    }

    /** Message thread: a display frame begins. */
    void frameBegins()
    {
        {
            const std::lock_guard<std::mutex> guard (lock);
            framesRunning = true;
        }
        frameSinceLastLook = true;
        if (!isTimerRunning())
            startTimer (framesLostAfterMs);
        deliverPending();
    }

private:
    /** How long without a frame before the frames count as stopped. */
    static constexpr int framesLostAfterMs = 100;

    Deliveries() = default;

    /** The frames stop; what waits for one goes with the next posted message (not from inside
        whatever ends the frames, which may be a listener going). */
    void framesEnd()
    {
        stopTimer();
        {
            const std::lock_guard<std::mutex> guard (lock);
            framesRunning = false;
            if (pending.isEmpty())
                return;
        }
        triggerAsyncUpdate();
    }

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
            const std::lock_guard<std::mutex> guard (lock);
            for (auto* receiver : pending)
                due.add (receiver);
            pending.clearQuick();
        }

        for (auto& receiver : due)
            if (auto* live = receiver.get())
                live->deliverBuffered();
    }

    juce::Array<QVT_Midi_Receiver*> pending;
    bool framesRunning = false;
    bool frameSinceLastLook = false;

    /** Guards `current` against the input threads, and `pending` and `framesRunning`. */
    static inline std::mutex lock;
    static inline Deliveries* current = nullptr;
    /** The receivers whose input is open; touched on the message thread only. Never torn down, as
        a receiver may outlive the statics (a host quitting with the plug-in loaded). */
    static std::vector<QVT_Midi_Receiver*>& openReceivers()
    {
        static auto* const open = new std::vector<QVT_Midi_Receiver*>();
        return *open;
    }
};

QVT_Midi_Receiver::QVT_Midi_Receiver (Listener* listenerToUse, const juce::String& inputIdentifier,
                                      QVT_Midi_Port_Layer& ports)
    : listener (listenerToUse)
{
    Deliveries::instance(); // made on the message thread, before any input announces
    input = ports.openInput (inputIdentifier, *this);

    if (input != nullptr)
    {
        Deliveries::enrol (*this);
        input->start();
    }
    else
        DBG ("[QVT_Midi_Receiver] No input with the identifier '" << inputIdentifier << "'.");
}

QVT_Midi_Receiver::~QVT_Midi_Receiver() { close(); }

bool QVT_Midi_Receiver::anyHoldsUndelivered() { return Deliveries::anyHolds(); }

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

    Deliveries::withdraw (*this);

    const juce::ScopedLock sl (lock);
    incoming.clear();
}

void QVT_Midi_Receiver::handleIncomingMidiMessage (const juce::MidiMessage& message, long number)
{
    const auto mayWaitForFrame = message.isController();
    const juce::ScopedLock sl (lock);
    incoming.add ({ message, number });

    // Only the first message since the last delivery, and the first that must not wait for a frame,
    // go to the shared deliveries: a stream from many instruments does not meet on one lock.
    if (announced == Announced::withWakeUp || (announced == Announced::forNextFrame && mayWaitForFrame))
        return;

    announced = Deliveries::announce (*this, announced == Announced::none, mayWaitForFrame);
}

void QVT_Midi_Receiver::deliverBuffered()
{
    {
        const juce::ScopedLock sl (lock);
        incoming.swapWith (delivering);
        incoming.clearQuick(); // the batch delivered last time
        announced = Announced::none;
    }

    // A listener may destroy this receiver (a device removed from inside its own handler), so
    // members are touched only while the receiver still lives.
    const juce::WeakReference<QVT_Midi_Receiver> self (this);

    for (int i = 0; i < delivering.size(); ++i)
    {
        auto* target = listener.get();

        if (target == nullptr)
            return;

        const auto& numbered = delivering.getReference (i);
        const QVT_Message_Numbers::HandingOut handingOut (numbered.number);
        target->midiMessageReceived (numbered.message);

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
    if (std::exchange (begun, false))
        Deliveries::endFrames();
}
