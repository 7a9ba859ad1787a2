/*
 * Resets borrowed tap-tempo state from a timer callback that captures this object, which is why
 * the destructor stops the timer first.
 */
#include "editor/layout/TapTempoTimer.h"

TapTempoTimer::TapTempoTimer (QVT_Timer_Source& timers, juce::Array<int>& bpms, int& counter)
    : tapBpms (bpms)
    , tapCounter (counter)
    , timer (timers.createTimer ([this] { timerCallback(); }))
{
}

TapTempoTimer::~TapTempoTimer() { stopTimer(); }

void TapTempoTimer::timerCallback()
{
    stopTimer();
    tapBpms.clear();
    tapCounter = 0;
}
