#pragma once

#include "core/time/QVT_Timer_Source.h"

#include <functional>
#include <memory>

/** The save gesture of a row of radio buttons on the rhythm pages (patterns, kits): a button held
    for 2000 ms asks the instrument to save into its slot, then a light runs once along the row from
    the slot after the current one and comes to rest on the current one. One timer serves both; a
    press during the run restarts it at the hold period, and the run goes on at that pace. */
class TovinRhythmSaveHold
{
public:
    static constexpr int holdMs = 2000;

    struct Row
    {
        int count;                       // buttons in the row
        int chaseMs;                     // pace of the light
        std::function<int()> current;    // the slot in use now, or -1 for none
        std::function<void (int)> save;  // the slot held long enough
        std::function<void (int)> light; // turns a button on without notification
    };

    TovinRhythmSaveHold (QVT_Timer_Source& timers, Row row);

    void press (int index);
    void release();

    bool isChasing() const { return chasing; }

private:
    void tick();

    const Row row;
    std::unique_ptr<QVT_Timer_Source::Timer> timer;
    int pressed = -1;
    bool chasing = false;
    int chaseIndex = 0;
};
