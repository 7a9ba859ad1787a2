#include "ManualClock.h"

#include <algorithm>

class ManualClock::ManualTimer final : public QVT_Timer_Source::Timer
{
public:
    ManualTimer (ManualClock& owner, std::function<void()> callbackToUse)
        : clock (owner)
        , callback (std::move (callbackToUse))
    {
        clock.timers.push_back (this);
    }

    ~ManualTimer() override
    {
        auto& list = clock.timers;
        list.erase (std::find (list.begin(), list.end(), this));
    }

    void start (int intervalMsToUse) override
    {
        intervalMs = juce::jmax (1, intervalMsToUse);
        dueMs = clock.nowMs() + intervalMs;
        running = true;
    }

    void stop() override { running = false; }
    bool isRunning() const override { return running; }

    void fire()
    {
        dueMs += intervalMs;
        callback(); // may stop, restart or destroy this timer
    }

    double dueMs = 0.0;
    int intervalMs = 0;
    bool running = false;

private:
    ManualClock& clock;
    std::function<void()> callback;
};

ManualClock::~ManualClock() { jassert (timers.empty()); } // timers must not outlive their clock

void ManualClock::sleepMs (double milliseconds) const
{
    if (milliseconds > 0.0)
        moveTo (nowMs() + milliseconds);
}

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
    for (auto* timer : timers)
        if (timer->running && timer->dueMs <= time && (next == nullptr || timer->dueMs < next->dueMs))
            next = timer;
    return next;
}

void ManualClock::advance (double milliseconds)
{
    const auto target = nowMs() + milliseconds;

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

int ManualClock::countRunningTimers() const
{
    return (int) std::count_if (timers.begin(), timers.end(), [] (auto* timer) { return timer->running; });
}
