/*
 * Holds a time that moves only when told to, and the timers that fire as it does. A started timer
 * enters the clock's list of running timers; `advance` fires those due, one by one, and ends at
 * its target. `sleepMs` moves time but fires nothing, so timers it passes wait for the next
 * `advance`.
 */
#include "ManualClock.h"

#include <algorithm>
#include <limits>

class ManualClock::ManualTimer final : public QVT_Timer_Source::Timer
{
public:
    ManualTimer (ManualClock& owner, std::function<void()> callbackToUse)
        : order (owner.timersMade++)
        , clock (owner)
        , callback (std::move (callbackToUse))
    {
        ++clock.liveTimers;
    }

    ~ManualTimer() override
    {
        // Leaves the clock's list first, which would otherwise keep a dangling pointer.
        setRunning (false);
        --clock.liveTimers;
    }

    void start (int intervalMsToUse) override
    {
        // With an interval of 0 the timer would stay due at the same time and `advance` would
        // never end.
        intervalMs = juce::jmax (1, intervalMsToUse);
        dueMs = clock.nowMs() + intervalMs;
        setRunning (true);
    }

    void stop() override { setRunning (false); }
    bool isRunning() const override { return running; }

    void fire()
    {
        // Set before the callback, after which this timer may be gone.
        dueMs += intervalMs;
        callback(); // may stop, restart or destroy this timer
    }

    const std::uint64_t order; // of making: of two timers due together, the one made first fires first
    double dueMs = 0.0;
    int intervalMs = 0;

private:
    void setRunning (bool shouldRun)
    {
        if (shouldRun == running)
            return;

        running = shouldRun;
        auto& list = clock.runningTimers;

        if (running)
            list.insert (std::upper_bound (list.begin(), list.end(), this,
                                           [] (auto* a, auto* b) { return a->order < b->order; }),
                         this);
        else
            list.erase (std::find (list.begin(), list.end(), this));
    }

    ManualClock& clock;
    std::function<void()> callback;
    bool running = false;
};

ManualClock::~ManualClock() { jassert (liveTimers == 0); } // timers must not outlive their clock

void ManualClock::sleepMs (double milliseconds) const
{
    if (milliseconds > 0.0)
        moveTo (nowMs() + milliseconds);
}

// Never moves time back: at 30, a move to 20 changes nothing, even when threads race.
void ManualClock::moveTo (double time) const
{
    auto current = now.load();
    while (current < time && !now.compare_exchange_weak (current, time))
    {
    }
}

ManualClock::ManualTimer* ManualClock::nextDueBy (double time) const
{
    ManualTimer* next = nullptr;
    // The strict comparison leaves a tie to the timer made first.
    for (auto* timer : runningTimers)
        if (timer->dueMs <= time && (next == nullptr || timer->dueMs < next->dueMs))
            next = timer;
    return next;
}

void ManualClock::advance (double milliseconds)
{
    const auto target = nowMs() + milliseconds;

    // Searched afresh after each callback, which may change the list. A 40 ms timer started at 0
    // fires at 40 and 80 in an advance of 100.
    while (auto* timer = nextDueBy (target))
    {
        moveTo (timer->dueMs);
        timer->fire();
    }

    moveTo (target);
}

std::unique_ptr<QVT_Timer_Source::Timer> ManualClock::createTimer (std::function<void()> callback)
{
    return std::make_unique<ManualTimer> (*this, std::move (callback));
}

int ManualClock::countRunningTimers() const { return (int) runningTimers.size(); }

std::optional<double> ManualClock::nextDueMs() const
{
    if (auto* next = nextDueBy (std::numeric_limits<double>::max()))
        return next->dueMs;
    return {};
}
