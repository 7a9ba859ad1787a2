#include "core/midi/QVT_Midi_Transmitter.h"

namespace
{
constexpr int transmitterStopTimeoutMs = 5000;
constexpr int idleWaitMs = 1000;
constexpr double throttleSlackMs = 2.0;
} // namespace

QVT_Midi_Transmitter::QVT_Midi_Transmitter (const juce::String& outputIdentifier, const QVT_Midi_Context& context)
    : juce::Thread ("MidiOutThread")
    , clock (context.clock)
    , output (context.ports.openOutput (outputIdentifier))
    , outputOpen (output != nullptr)
{
    if (!outputOpen)
        DBG ("[QVT_Midi_Transmitter] No output with the identifier '" << outputIdentifier << "'.");

    startThread (juce::Thread::Priority::high);
}

QVT_Midi_Transmitter::~QVT_Midi_Transmitter() { stop(); }

void QVT_Midi_Transmitter::send (const juce::MidiMessage& message)
{
    {
        const juce::ScopedLock sl (queueLock);
        queue.push_back (message);
    }
    notify();
}

void QVT_Midi_Transmitter::setMillisecondSendThrottle (int milliseconds)
{
    millisecondSendThrottle.store (juce::jmax (0, milliseconds));
}

void QVT_Midi_Transmitter::stop() { stopThread (transmitterStopTimeoutMs); }

void QVT_Midi_Transmitter::requestStop()
{
    signalThreadShouldExit();
    notify();
}

bool QVT_Midi_Transmitter::popFront (juce::MidiMessage& message)
{
    const juce::ScopedLock sl (queueLock);
    if (queue.empty())
        return false;

    message = std::move (queue.front());
    queue.pop_front();
    return true;
}

void QVT_Midi_Transmitter::run()
{
    while (!threadShouldExit())
    {
        bool queueEmpty;
        {
            const juce::ScopedLock sl (queueLock);
            queueEmpty = queue.empty();
        }

        if (queueEmpty)
        {
            wait (idleWaitMs);
            continue;
        }

        const auto now = clock.nowMs();
        const auto throttle = millisecondSendThrottle.load();

        if (!hasSent || now >= lastSendTime + throttle - throttleSlackMs)
        {
            juce::MidiMessage message;
            if (popFront (message) && output != nullptr)
                output->sendMessageNow (message);

            lastSendTime = clock.nowMs();
            hasSent = true;
        }
        else if (throttle != 0)
        {
            // The whole throttle, not the remaining time: each message of a long queue leaves about
            // one throttle period after the previous one.
            clock.sleepMs (throttle);
        }
    }

    output.reset();

    const juce::ScopedLock sl (queueLock);
    queue.clear();
}
