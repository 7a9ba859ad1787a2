#pragma once

/** The rhythm machine's animation lanes by the number the lane selector gives them. */
namespace AnimLane
{
constexpr int sample = 0, level = 1, tune = 2, pan = 5, aegAttack = 6, filterEg = 9, pitchEg = 13;
} // namespace AnimLane
