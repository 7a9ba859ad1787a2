#pragma once

// The clock of a target whose inputs meet devices, handles and their timers: only the input moves
// time, and each input's time starts where the first one's did.

#include "ManualClock.h"

#include <juce_events/juce_events.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <limits>
#include <mutex>

namespace Fuzz
{
/** Driven time that depends on the input alone. A `ManualClock` lets a thread that sleeps move time
    on, so a device's send thread, sleeping out its throttle while the input is read, moved the time
    the readers saw by as much as the threads' scheduling happened to allow. Here a thread other
    than the message thread waits instead until the input has moved time past its wake-up; and
    `startInput` makes each input read time from 0, so what the readers keep of the time (due times,
    gaps between messages) is the same whatever inputs came before. */
class Clock final : public QVT_Clock, public QVT_Timer_Source
{
public:
    double nowMs() const override { return manual.nowMs() - epoch.load (std::memory_order_relaxed); }

    void sleepMs (double milliseconds) const override
    {
        if (juce::MessageManager::getInstance()->isThisTheMessageThread())
        {
            manual.sleepMs (milliseconds);
            return;
        }

        // A short real wait at most: the thread may be asked to end, which it sees only once back.
        std::unique_lock<std::mutex> lock (sleepLock);
        const auto until = manual.nowMs() + milliseconds;

        if (until < wakeAt.load())
            wakeAt.store (until);

        woken.wait_for (lock, std::chrono::milliseconds (2), [&] { return manual.nowMs() >= until; });
    }

    /** Moves time on as `ManualClock::advance` does, and wakes the threads whose sleep it ended. */
    void advance (double milliseconds)
    {
        manual.advance (milliseconds);

        if (manual.nowMs() >= wakeAt.load())
        {
            const std::lock_guard<std::mutex> guard (sleepLock);
            wakeAt.store (noWakeUp);
            woken.notify_all();
        }
    }

    /** Makes the time read 0 from here on. The timers keep their intervals, so a running timer
        would fall due at another time than in the input before: each input must find none
        running (see `countRunningTimers`). Not for a target whose devices outlive the inputs: a
        send thread keeps the time of its last send, and would wait for time to come back there,
        its queue growing and the thread waking every few milliseconds meanwhile. */
    void startInput() { epoch.store (manual.nowMs(), std::memory_order_relaxed); }

    std::unique_ptr<Timer> createTimer (std::function<void()> callback) override
    {
        return manual.createTimer (std::move (callback));
    }

    int countRunningTimers() const { return manual.countRunningTimers(); }

private:
    static constexpr double noWakeUp = std::numeric_limits<double>::max();

    ManualClock manual;
    std::atomic<double> epoch { 0.0 };
    mutable std::mutex sleepLock;
    mutable std::condition_variable woken;
    mutable std::atomic<double> wakeAt { noWakeUp }; // the earliest time a sleeping thread waits for
};
} // namespace Fuzz
