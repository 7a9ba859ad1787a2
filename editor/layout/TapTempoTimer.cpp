#include "editor/layout/TapTempoTimer.h"

TapTempoTimer::TapTempoTimer (juce::Array<int>& bpms, int& counter)
    : tapBpms (bpms)
    , tapCounter (counter)
{
}

TapTempoTimer::~TapTempoTimer() { stopTimer(); }

void TapTempoTimer::timerCallback()
{
    stopTimer();
    tapBpms.clear();
    tapCounter = 0;
}
