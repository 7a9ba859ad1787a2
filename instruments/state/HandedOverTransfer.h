#pragma once

#include "core/time/QVT_Clock.h"

/** A preset transfer whose page went away while the instrument still owed it an item (the
    plug-in editor closed mid-transfer). The state object keeps its transfer flag set, so the
    answer on its way is not taken for the sound being edited; the wait ends with that answer, or
    at the first message after the transfer's time-out. A page that sets or clears the flag
    itself owns it again. Message thread only. */
class HandedOverTransfer
{
public:
    HandedOverTransfer (bool& transferFlag, const QVT_Clock& clockToUse)
        : flag (transferFlag)
        , clock (clockToUse)
    {
    }

    /** The flag stays set until the answer, for at most `timeoutMs` from now. */
    void start (double timeoutMs)
    {
        flag = true;
        deadline = clock.nowMs() + timeoutMs;
    }

    /** A page sets or clears the flag. */
    void setByPage (bool active)
    {
        flag = active;
        deadline = none;
    }

    /** Before a message is read: a wait past its time-out has ended. */
    void expire()
    {
        if (deadline != none && clock.nowMs() > deadline)
            setByPage (false);
    }

    /** The awaited item has been passed on. */
    void answered()
    {
        if (deadline != none)
            setByPage (false);
    }

private:
    static constexpr double none = -1.0;
    bool& flag;
    const QVT_Clock& clock;
    double deadline = none;
};
