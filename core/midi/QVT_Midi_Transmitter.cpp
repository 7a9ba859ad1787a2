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
    threadEnded = true;
}
