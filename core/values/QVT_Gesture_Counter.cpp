/*
 * Times each value against the one just before it, so a steady stream, however long, stays one
 * gesture.
 */
#include "core/values/QVT_Gesture_Counter.h"

QVT_Gesture_Counter::QVT_Gesture_Counter (const QVT_Clock& c, double gap)
    : clock (c)
    , gapMs (gap)
{
}

bool QVT_Gesture_Counter::beginsGesture()
{
    const auto now = clock.nowMs();
    const auto begins = !lastValueMs.has_value() || now - *lastValueMs > gapMs;
    lastValueMs = now;
    return begins;
}
