#pragma once

#include <functional>
#include <juce_events/juce_events.h>
#include <memory>

/** Where the device core gets its timers (the port scan, the handshake's resend and give-up timers),
    so tests can fire them by advancing a driven clock instead of waiting. Timers run their callback
    on the message thread. */
class QVT_Timer_Source
{
public:
    /** A repeating timer; destroying it stops it. */
    class Timer
    {
    public:
        virtual ~Timer() = default;

        /** (Re)starts the timer: the callback runs every `intervalMs` from now. */
        virtual void start (int intervalMs) = 0;
        virtual void stop() = 0;
        virtual bool isRunning() const = 0;
    };

    virtual ~QVT_Timer_Source() = default;

    /** A stopped timer that will call `callback` on each tick. */
    virtual std::unique_ptr<Timer> createTimer (std::function<void()> callback) = 0;

    /** The framework's message-thread timers. */
    static QVT_Timer_Source& system();
};
