#pragma once

#include "core/handle/MidiDevice.h"
#include "frames/TovinRhythmFrame.h"

/** The clock and timers the rhythm pages run on: those of the frame's instrument, which outlive
    it, so that tests drive them; the program's own while the frame has no instrument. */
namespace TovinRhythmPageTime
{
inline const QVT_Clock& clockOf (const TovinRhythmSection& frame)
{
    auto* device = frame.getMidiDevice();
    return device != nullptr ? device->getClock() : QVT_Clock::system();
}

inline QVT_Timer_Source& timersOf (const TovinRhythmSection& frame)
{
    auto* device = frame.getMidiDevice();
    return device != nullptr ? device->getTimers() : QVT_Timer_Source::system();
}
} // namespace TovinRhythmPageTime
