#pragma once

#include "core/time/QVT_Clock.h"

#include <optional>

/** Tells apart the bursts of values an instrument sends while a knob turns: a value begins a new
    gesture when more than the gap (333 ms) passed since the previous counted value. */
class QVT_Gesture_Counter
{
public:
    static constexpr double defaultGapMs = 333.0;

    explicit QVT_Gesture_Counter (const QVT_Clock& clock, double gapMs = defaultGapMs);

    /** Records a value now; true when it begins a new gesture. The first value always does. */
    bool beginsGesture();

    /** Forgets the previous value: the next one begins a gesture, as the first one does. */
    void reset() { lastValueMs.reset(); }

private:
    const QVT_Clock& clock;
    const double gapMs;
    std::optional<double> lastValueMs;
};
