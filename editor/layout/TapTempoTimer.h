#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Ends a tap-tempo measurement: the frame restarts it with 2000 ms at every measured tap, and when
    it fires it stops itself and empties the frame's tap list and counter, so that the next tap
    starts a new measurement. It is never added to the component tree. The list and the counter
    belong to the frame and must outlive the timer. */
class TapTempoTimer : public juce::Component, public juce::Timer
{
public:
    TapTempoTimer (juce::Array<int>& tapBpms, int& tapCounter);
    ~TapTempoTimer() override;

    static constexpr int timeoutMs = 2000;

    void timerCallback() override;

private:
    juce::Array<int>& tapBpms;
    int& tapCounter;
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
