#include "core/midi/QVT_Midi_Transmitter.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace
{
constexpr int transmitterStopTimeoutMs = 5000;
constexpr int idleWaitMs = 1000;
constexpr double throttleSlackMs = 2.0;

/** Every transmitter alive, whichever thread made it. Never torn down, as a transmitter may outlive
    the statics (a host quitting with the plug-in loaded). Taken before any transmitter's queue lock. */
struct LiveTransmitters
{
    std::mutex lock;
    std::vector<QVT_Midi_Transmitter*> all;

    static LiveTransmitters& get()
    {
        static auto* const live = new LiveTransmitters();
        return *live;
    }
};
} // namespace

QVT_Midi_Transmitter::QVT_Midi_Transmitter (const juce::String& outputIdentifier, const QVT_Midi_Context& context)
    : juce::Thread ("MidiOutThread")
    , clock (context.clock)
    , output (context.ports.openOutput (outputIdentifier))
    , outputOpen (output != nullptr)
{
    if (!outputOpen)
        DBG ("[QVT_Midi_Transmitter] No output with the identifier '" << outputIdentifier << "'.");

    {
        auto& live = LiveTransmitters::get();
        const std::lock_guard<std::mutex> guard (live.lock);
        live.all.push_back (this);
    }

    if (context.sending == QVT_Midi_Context::Sending::onCallersThread)
        paceTimer = context.timers.createTimer ([this] { handOverDue(); });
    else
        startThread (juce::Thread::Priority::high);
}

QVT_Midi_Transmitter::~QVT_Midi_Transmitter()
{
    stop();
    auto& live = LiveTransmitters::get();
    const std::lock_guard<std::mutex> guard (live.lock);
    live.all.erase (std::remove (live.all.begin(), live.all.end(), this), live.all.end());
}

bool QVT_Midi_Transmitter::anyHoldsUnsent()
{
    auto& live = LiveTransmitters::get();
    const std::lock_guard<std::mutex> guard (live.lock);
    return std::any_of (live.all.begin(), live.all.end(),
                        [] (QVT_Midi_Transmitter* transmitter) { return transmitter->holdsUnsent(); });
}

bool QVT_Midi_Transmitter::holdsUnsent()
{
    const juce::ScopedLock sl (queueLock);
    return !threadEnded && !queue.empty();
}

bool QVT_Midi_Transmitter::holdsQueued()
{
    const juce::ScopedLock sl (queueLock);
    return !queue.empty();
}

bool QVT_Midi_Transmitter::hasEnded() const
{
    const juce::ScopedLock sl (queueLock);
    return threadEnded;
}

void QVT_Midi_Transmitter::send (const juce::MidiMessage& message)
{
    {
        const juce::ScopedLock sl (queueLock);
        queue.push_back (message);
    }

    if (paceTimer != nullptr)
        handOverDue();
    else
        notify();
}

void QVT_Midi_Transmitter::setMillisecondSendThrottle (int milliseconds)
{
    millisecondSendThrottle.store (juce::jmax (0, milliseconds));
}

void QVT_Midi_Transmitter::stop()
{
    if (paceTimer == nullptr)
    {
        stopThread (transmitterStopTimeoutMs);
        return;
    }

    paceTimer->stop();
    end();
}

void QVT_Midi_Transmitter::requestStop()
{
    if (paceTimer != nullptr)
    {
        stop(); // nothing to wait for
        return;
    }

    signalThreadShouldExit();
    notify();
}

bool QVT_Midi_Transmitter::copyFront (juce::MidiMessage& message)
{
    const juce::ScopedLock sl (queueLock);
    if (queue.empty())
        return false;

    message = queue.front();
    return true;
}

void QVT_Midi_Transmitter::dropFront()
{
    const juce::ScopedLock sl (queueLock);
    queue.pop_front();
}

bool QVT_Midi_Transmitter::isDue (int throttle) const
{
    return !hasSent || clock.nowMs() >= lastSendTime + throttle - throttleSlackMs;
}

void QVT_Midi_Transmitter::handOverFront()
{
    // Copied, not taken: until the output has it, the message counts as unsent.
    juce::MidiMessage message;
    if (copyFront (message))
    {
        if (output != nullptr)
            output->sendMessageNow (message);
        dropFront();
    }

    lastSendTime = clock.nowMs();
    hasSent = true;
}

void QVT_Midi_Transmitter::run()
{
    while (!threadShouldExit())
    {
        if (!holdsQueued())
        {
            wait (idleWaitMs);
            continue;
        }

        const auto throttle = millisecondSendThrottle.load();

        if (isDue (throttle))
            handOverFront();
        else if (throttle != 0)
            // The whole throttle, not the remaining time: each message of a long queue leaves about
            // one throttle period after the previous one.
            clock.sleepMs (throttle);
    }

    end();
}

// Without a send thread: what the thread does once woken, on the message thread. Where the thread
// would sleep one whole throttle period, the timer runs for that period; one already running
// stands for a sleep already begun.
void QVT_Midi_Transmitter::handOverDue()
{
    if (handingOver)
        return;

    const juce::ScopedValueSetter<bool> busy (handingOver, true);
    auto handedOver = false;

    while (!hasEnded() && holdsQueued())
    {
        const auto throttle = millisecondSendThrottle.load();

        if (!isDue (throttle))
        {
            if (handedOver || !paceTimer->isRunning())
                paceTimer->start (throttle);
            return;
        }

        handOverFront();
        handedOver = true;
    }

    paceTimer->stop();
}

void QVT_Midi_Transmitter::end()
{
    output.reset();

    const juce::ScopedLock sl (queueLock);
    queue.clear();
    threadEnded = true;
}
