#pragma once

#include <juce_core/juce_core.h>

/** The nine tempo divisions of a synced delay time, shortest first. */
extern const juce::StringArray clockDivisionNames;

/** Which of the nine divisions a synced time value 0..127 selects: the whole part of value x 9 / 128. */
int clockDivisionBand (int value);

/** The Time knob of the Zelka 8 and Dravik 8 effect slots: one knob over both meanings of the delay
    time. Positions 0..127 are the synced half (longest division first, so the knob turns towards
    shorter times as in the free half), 128..255 the free half, reading "0" to "127". The
    instrument holds one time value and the sync switch (CC 55); these are the conversions between
    the two. */
namespace DelayTimeKnob
{
constexpr int positionCount = 256;
constexpr int freeStart = 128;

juce::String textFor (int position);

inline bool isSynced (int position) { return position < freeStart; }

/** The time value the instrument is sent for a position: 128 - p synced (0 and 1 both give 127),
    p - 128 free. */
int timeValueFor (int position);

/** Where a time value the instrument reports lands (a synced 0 lands on the free "0"). */
int positionForReceivedTime (int time, bool synced);

/** Where a type's starting time lands when the type is shown. */
int positionForStartingTime (int time, bool synced);

/** Where a knob at `position` goes when the instrument switches sync to `synced`: it is mirrored
    into the other half when it lies in, or just at the edge of, the half that no longer matches. */
int positionAfterSyncChange (int position, bool synced);
} // namespace DelayTimeKnob
