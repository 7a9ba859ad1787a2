#pragma once

#include "core/time/QVT_Timer_Source.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** Ends a tap-tempo measurement: the frame restarts it with 2000 ms at every measured tap, and when
    it fires it stops itself and empties the frame's tap list and counter, so that the next tap
    starts a new measurement. It is never added to the component tree. The list and the counter
    belong to the frame and must outlive the timer; its timer comes from the device's timer
    source, so a driven clock can make it fire. */
class TapTempoTimer : public juce::Component
{
public:
    TapTempoTimer (QVT_Timer_Source& timers, juce::Array<int>& tapBpms, int& tapCounter);
    ~TapTempoTimer() override;

    static constexpr int timeoutMs = 2000;

    void startTimer (int intervalMs) { timer->start (intervalMs); }
    void stopTimer() { timer->stop(); }
    bool isTimerRunning() const { return timer->isRunning(); }

private:
    void timerCallback();

    juce::Array<int>& tapBpms;
    int& tapCounter;
    const std::unique_ptr<QVT_Timer_Source::Timer> timer;
};

/** The other Zelka and Dravik frames' timers behave the same. */
class DravikTapTempoTimer : public TapTempoTimer
{
public:
    using TapTempoTimer::TapTempoTimer;
};

class Dravik5STapTempoTimer : public TapTempoTimer
{
public:
    using TapTempoTimer::TapTempoTimer;
};

class Zelka5STapTempoTimer : public TapTempoTimer
{
public:
    using TapTempoTimer::TapTempoTimer;
};
