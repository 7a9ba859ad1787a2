/*
 * Decodes the settings block into a fresh Sequence, reading each byte through byteAt, so whatever
 * a short block lacks is taken as 0.
 */
#include "sequencer/device/SequenceSettings.h"

namespace SequenceSettings
{
Sequence readSettingsBlock (const SequenceBlock::Bytes& block)
{
    const auto at = [&block] (int index) { return SequenceBlock::byteAt (block, index); };

    Sequence sequence;
    // Mode 1 needs both bytes; any other combination gives 0.
    sequence.mode = at (Layout::modePresent) != 0 && at (Layout::mode) == 1 ? 1 : 0;
    sequence.length = at (Layout::length);
    sequence.steps = at (Layout::steps);
    sequence.overdubMode = at (Layout::overdubMode);
    sequence.playbackMode = at (Layout::playbackMode);
    sequence.laneWord = at (Layout::noteLaneOn) != 0 ? LaneWord::noteLaneOn : 0;

    for (int k = 0; k < numAnimationLanes; ++k)
    {
        const auto section = Layout::laneSection * k;
        auto& lane = sequence.lanes[(size_t) k];

        lane.parameterId = at (section + Layout::laneParameter);
        lane.off = at (section + Layout::laneOff) != 0;

        for (int step = 0; step < valuesPerLane; ++step)
        {
            const auto value = at (section + Layout::laneValues + step);
            // A byte above 127 is no valid step value and becomes 0 rather than 127.
            lane.values[(size_t) step] = value < 128 ? value : 0;
        }

        // The lane word marks the note lane when it is on, but an animation lane when it is off.
        if (lane.off)
            sequence.laneWord |= LaneWord::animationLaneOff (k);
    }

    return sequence;
}
} // namespace SequenceSettings
