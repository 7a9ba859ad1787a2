/*
 * Tells a long hold from a short press with a single timer: press() starts it, release() stops it
 * unless the light is running, and tick() saves a slot still held and then moves the light until
 * it reaches the current slot.
 */
#include "rhythm/TovinRhythmSaveHold.h"

TovinRhythmSaveHold::TovinRhythmSaveHold (QVT_Timer_Source& timers, Row rowToUse)
    : row (std::move (rowToUse))
    , timer (timers.createTimer ([this] { tick(); }))
{
}

void TovinRhythmSaveHold::press (int index)
{
    pressed = index;
    timer->start (holdMs);
}

void TovinRhythmSaveHold::release()
{
    pressed = -1;
    if (!chasing)
        timer->stop();
}

void TovinRhythmSaveHold::tick()
{
    if (pressed >= 0 && pressed < row.count)
    {
        const int slot = pressed;
        row.save (slot);
        row.light (slot);
        // Cleared so that one hold saves only once, however long the button stays down.
        pressed = -1;
        timer->stop();

        chasing = true;
        const int next = row.current() + 1;
        chaseIndex = next >= row.count ? 0 : next;
        row.light (chaseIndex);
        timer->start (row.chaseMs);
    }

    if (!chasing)
        return;

    chaseIndex = (chaseIndex + 1) % row.count;
    row.light (chaseIndex);
    if (chaseIndex == row.current())
    {
        chasing = false;
        timer->stop();
    }
}
