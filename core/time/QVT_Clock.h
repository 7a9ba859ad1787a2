#pragma once

#include <juce_core/juce_core.h>

/** Where the device core reads the time. Everything that waits (send pacing, port scans, handshake
    retries, gesture windows) asks a clock, so tests can drive time instead of sleeping. */
class QVT_Clock
{
public:
    virtual ~QVT_Clock() = default;

    /** Milliseconds since an arbitrary start, monotonic, with sub-millisecond resolution. */
    virtual double nowMs() const = 0;

    /** Blocks the calling thread for about this long; a driven clock advances instead. */
    virtual void sleepMs (double milliseconds) const = 0;

    /** The real clock of the running program. */
    static QVT_Clock& system();
};
