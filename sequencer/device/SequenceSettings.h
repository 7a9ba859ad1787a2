#pragma once

#include "sequencer/device/SequenceBlock.h"

#include <array>

/** The settings block of a sequence dump (532 bytes when complete): four animation-lane sections,
    then the sequence settings. */
namespace SequenceSettings
{
inline constexpr int numAnimationLanes = 4;
inline constexpr int valuesPerLane = 128;

/** Offsets within the block. */
namespace Layout
{
inline constexpr int size = 532;
inline constexpr int laneSection = 131; // lane k's section starts at 131 x k
inline constexpr int laneParameter = 0; // the lane's parameter id; 254 = none
inline constexpr int laneValues = 1;    // steps 0-127; a byte of 128 or more reads as 0
inline constexpr int laneOff = 130;     // not 0: the lane is off
inline constexpr int length = 524;      // the same value as CC 67
inline constexpr int noteLaneOn = 525;
inline constexpr int modePresent = 526; // byte 527 counts only when this is not 0
inline constexpr int mode = 527;        // 1 Step Seq; anything else Realtime
inline constexpr int steps = 528;
inline constexpr int overdubMode = 529;
inline constexpr int playbackMode = 530;
} // namespace Layout

/** The page's five lane switches: bit k set, animation lane k+1 off; bit 4 set, the note lane on.
    It is the value of CC 68 both ways. */
namespace LaneWord
{
inline constexpr int initial = 0x1F, noteLaneOn = 0x10, mask = 0x1F;

inline int fromController (int value) { return value & mask; }
inline int animationLaneOff (int lane) { return 1 << lane; }
} // namespace LaneWord

struct AnimationLane
{
    int parameterId = 0;
    bool off = false;
    std::array<int, valuesPerLane> values {};
};

/** The block as the sequencer page applies it. Values are read as they stand (a number of steps
    above 64 included); the controls that show them keep their own ranges. */
struct Sequence
{
    int mode = 0; // 0 Realtime, 1 Step Seq
    int length = 0;
    int steps = 0;
    int overdubMode = 0;
    int playbackMode = 0;
    int laneWord = 0;
    std::array<AnimationLane, numAnimationLanes> lanes;
};

Sequence readSettingsBlock (const SequenceBlock::Bytes& settingsBlock);
} // namespace SequenceSettings
