// The rhythm machine's control-change-to-kit map as the frames and pages ask for it: the edge cases
// of its table, and agreement with the kit's own map for every controller, so the two never differ.

#include "instruments/tovin/state/TovinRhythm.h"

#include <gtest/gtest.h>

TEST (TovinRhythmKitPosition, EdgeCasesOfTheTable)
{
    struct Case
    {
        unsigned int controller;
        // A sound of -1 beside a real slot means the controller names no sound itself; -1 in both
        // means it has no place in the kit.
        int sound, slot;
    };

    // Below 70, a run of eight controllers holds one slot for sounds 0 to 7, so 59 is 52 + 7,
    // sound 7 of slot 4. From 70 on only the slot moves: 83 - 70 + 5 = 18. The rows past 127 catch
    // a narrowed controller, as 9 + 256 cut to eight bits would pass for 9.
    const Case cases[] = {
        { 9, 0, 0 },
        { 16, 7, 0 },
        { 17, 0, 1 },
        { 32, 7, 2 },
        { 44, 0, 3 },
        { 59, 7, 4 },
        { 70, -1, 5 },
        { 83, -1, 18 },
        { 0, -1, -1 },
        { 8, -1, -1 },
        { 33, -1, -1 },
        { 43, -1, -1 },
        { 60, -1, -1 },
        { 69, -1, -1 },
        { 84, -1, -1 },
        { 127, -1, -1 },
        { 128, -1, -1 },
        { 9 + 256, -1, -1 },
        { 0xFFFFFFFFu, -1, -1 },
    };

    for (const auto& c : cases)
    {
        const auto position = tovinRhythmCcToKitPosition (c.controller);
        EXPECT_EQ (position.sound, c.sound) << "CC " << c.controller;
        EXPECT_EQ (position.slot, c.slot) << "CC " << c.controller;
    }
}

TEST (TovinRhythmKitPosition, AgreesWithTheKitMapForEveryController)
{
    for (int controller = 0; controller < 128; ++controller)
    {
        const auto position = tovinRhythmCcToKitPosition ((unsigned int) controller);
        const auto kitPosition = TovinRhythmKit::positionOf (controller);

        // An empty optional has to match -1 in both fields, and must not reach the dereferences
        // below.
        if (!kitPosition.has_value())
        {
            EXPECT_EQ (position.sound, -1) << "CC " << controller;
            EXPECT_EQ (position.slot, -1) << "CC " << controller;
            continue;
        }

        EXPECT_EQ (position.sound, kitPosition->sound) << "CC " << controller;
        EXPECT_EQ (position.slot, kitPosition->slot) << "CC " << controller;
        // The way back needs a real sound index, so jmax turns -1 into 0: CC 70 gives slot 5 and
        // must return as 70.
        EXPECT_EQ (TovinRhythmKit::controllerOf (juce::jmax (0, position.sound), position.slot), controller);
    }
}
