/*
 * Puts the framework's timer behind the Timer interface: createTimer moves the callback into a new
 * stopped timer, which the caller owns and starts. Each tick calls the callback unchecked, so it
 * must not be empty.
 */
#include "core/time/QVT_Timer_Source.h"

namespace
{
class FrameworkTimer final : public QVT_Timer_Source::Timer, private juce::Timer
{
public:
    explicit FrameworkTimer (std::function<void()> callbackToUse)
        : callback (std::move (callbackToUse))
    {
    }
    // Stops while callback still exists: members are destroyed before the base class.
    ~FrameworkTimer() override { juce::Timer::stopTimer(); }

    void start (int intervalMs) override { juce::Timer::startTimer (intervalMs); }
    void stop() override { juce::Timer::stopTimer(); }
    bool isRunning() const override { return juce::Timer::isTimerRunning(); }

private:
    void timerCallback() override { callback(); }

    std::function<void()> callback;
};

class FrameworkTimerSource final : public QVT_Timer_Source
{
public:
    std::unique_ptr<Timer> createTimer (std::function<void()> callback) override
    {
        return std::make_unique<FrameworkTimer> (std::move (callback));
    }
};
} // namespace

QVT_Timer_Source& QVT_Timer_Source::system()
{
    static FrameworkTimerSource source;
    return source;
}
