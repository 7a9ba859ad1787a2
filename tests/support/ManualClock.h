#pragma once

#include "core/time/QVT_Clock.h"
#include "core/time/QVT_Timer_Source.h"

#include <atomic>
#include <cstdint>
#include <optional>
#include <vector>

/** Driven time for tests: the clock reads what the test set, and timers fire when the test advances
    past their due time. A thread that sleeps on this clock advances it instead of waiting, so a send
    thread paced at 20 ms runs at full speed while its timestamps step by 20 ms.

    Timers are created, started and fired on the message thread; `nowMs` and `sleepMs` may be called
    from any thread. */
class ManualClock final : public QVT_Clock, public QVT_Timer_Source
{
public:
    ManualClock() = default;
    ~ManualClock() override;

    double nowMs() const override { return now.load(); }
    void sleepMs (double milliseconds) const override;

    /** Moves time forward by `milliseconds`, firing every timer that falls due on the way, in due
        order, each seeing the time it was due at. */
    void advance (double milliseconds);

    std::unique_ptr<Timer> createTimer (std::function<void()> callback) override;

    /** How many of the timers made here are running, for checking that an idle owner stopped. */
    int countRunningTimers() const;

    /** When the next running timer falls due, if one runs: a loop that follows real time need not
        wake before then. */
    std::optional<double> nextDueMs() const;

private:
    class ManualTimer;

    void moveTo (double time) const;
    ManualTimer* nextDueBy (double time) const;

    mutable std::atomic<double> now { 0.0 };
    // Only the running timers are looked at as time moves, which a fuzz input does per message.
    std::vector<ManualTimer*> runningTimers; // in the order they were made
    std::uint64_t timersMade = 0;
    int liveTimers = 0;
};
