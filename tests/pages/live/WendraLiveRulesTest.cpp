// The Wendra live page's numbers: its two parameter tables agree with each other and with the
// animated controllers, and the arpeggiator and transpose codes hold at their edges.

#include "pages/live/device/WendraLiveRules.h"
#include "pages/live/device/TovinSynth2LiveRules.h"

#include <gtest/gtest.h>

using namespace WendraLiveRules;

TEST (WendraLiveRules, KnobsAndAnimationRowsNameTheSameControllers)
{
    const auto destinations = destinationNames();
    ASSERT_EQ (destinations.size(), 42);
    EXPECT_EQ (destinations[9], "FM");
    EXPECT_EQ (destinationController (0), 127) << "\"-\" animates nothing";
    // Goes from position to controller and back, so two destinations sharing a controller would
    // fail. Position 0 is left out because it has none.
    for (int d = 1; d < destinations.size(); ++d)
        EXPECT_EQ (TovinSynth2LiveRules::animationTargetOf (destinationController (d)), d) << destinations[d];

    int shared = 0;
    // indexOf gives -1 for a name that is not a destination, and 0 is "-"; d > 0 skips both.
    for (const auto& knob : knobParameters())
        if (const int d = destinations.indexOf (knob.name); d > 0)
        {
            ++shared;
            EXPECT_EQ (destinationController (d), knob.cc) << knob.name;
        }
    EXPECT_EQ (shared, 40) << "all but RING MOD and the two LFO modes can be animated";
}

TEST (WendraLiveRules, WireValuesByKind)
{
    struct Case
    {
        Kind kind;
        int shown;
        std::optional<int> wire;
    };
    // Bipolar values travel with 63 added, so -63 is 0. A switch has no wire value here.
    for (auto c : { Case { Kind::ordinary, 127, 127 }, Case { Kind::bipolar, -63, 0 }, Case { Kind::bipolar, 63, 126 },
                    Case { Kind::onOff, 1, std::nullopt } })
        EXPECT_EQ (wireValue (c.kind, c.shown), c.wire) << c.shown;

    // The plain inverse, 127 - 63, with no limit applied.
    EXPECT_EQ (shownValue (Kind::bipolar, 127), 64) << "the knob's range then limits it to 63";
    EXPECT_EQ (shownValue (Kind::onOff, 63), 0);
    EXPECT_EQ (shownValue (Kind::onOff, 64), 1);
}

TEST (WendraLiveRules, ArpeggiatorAndTransposeCodes)
{
    struct Direction
    {
        int value, direction;
        bool noteOrder;
    };
    // 64 marks NOTE and the rest divided by 21 is the direction, held at 2: 85 is 64 + 21, while
    // 63 / 21 = 3 becomes 2.
    for (auto c : { Direction { 0, 0, false }, Direction { 20, 0, false }, Direction { 21, 1, false },
                    Direction { 63, 2, false }, Direction { 64, 0, true }, Direction { 85, 1, true },
                    Direction { 106, 2, true }, Direction { 127, 2, true } })
    {
        const auto read = readArpDirection (c.value);
        EXPECT_EQ (read.direction, c.direction) << c.value;
        EXPECT_EQ (read.noteOrder, c.noteOrder) << c.value;
    }
    EXPECT_EQ (arpDirectionCode (1, true), 85);
    EXPECT_EQ (arpDirectionCode (2, false), 42);

    EXPECT_EQ (transposeCode (-24), 0);
    EXPECT_EQ (transposeCode (36), 120);
    // (47 - 48) / 2 is cut to 0; halving 47 first would give 23 - 24 = -1.
    EXPECT_EQ (transposeOf (47), 0) << "toward zero";
    // (127 - 48) / 2 is 39, above the slider's 36, which the page's slider then limits.
    EXPECT_EQ (transposeOf (127), 39);
    EXPECT_EQ (transposeOf (0), -24);
}
