/*
 * Serves the framework's high-resolution counter and a rounded thread sleep (0.4 ms becomes 0)
 * through one shared clock, made on first use.
 */
#include "core/time/QVT_Clock.h"

namespace
{
class SystemClock final : public QVT_Clock
{
public:
    double nowMs() const override { return juce::Time::getMillisecondCounterHiRes(); }

    void sleepMs (double milliseconds) const override
    {
        if (milliseconds > 0.0)
            juce::Thread::sleep (juce::roundToInt (milliseconds));
    }
};
} // namespace

QVT_Clock& QVT_Clock::system()
{
    static SystemClock clock;
    return clock;
}
