#pragma once

#include "core/time/QVT_Clock.h"

#include <atomic>
#include <chrono>
#include <thread>

/** Time that stands still until the test lets it flow: a thread pacing itself on it stays in its
    pause (polling every millisecond) until then, or until it is told to stop. Once flowing, a
    sleep advances it instead of waiting, as the driven clock does. For catching a transfer in the
    middle. */
class HeldClock final : public QVT_Clock
{
public:
    double nowMs() const override { return now.load(); }

    void sleepMs (double milliseconds) const override
    {
        ++sleeps;
        if (flowing.load())
            now.store (now.load() + milliseconds);
        else
            std::this_thread::sleep_for (std::chrono::milliseconds (1));
    }

    void letFlow() { flowing.store (true); }

    /** Moves time on by hand, held or flowing: for a wait measured on this clock. */
    void advance (double milliseconds) { now.store (now.load() + milliseconds); }

    /** How often a thread has paused on it so far. */
    int countSleeps() const { return sleeps.load(); }

private:
    mutable std::atomic<double> now { 0.0 };
    mutable std::atomic<int> sleeps { 0 };
    std::atomic<bool> flowing { false };
};
