#pragma once

#include <juce_core/juce_core.h>

/** The LFO pages' controllers and their rate knob of 256 positions, as data. The knob's lower half
    (positions 0-127) runs the LFO clock-synced, the rate value falling from 127 to 0; the upper
    half runs it free, the rate value rising from 0 to 127. Headless. */
namespace LfoTables
{
/** One LFO's controllers. The Zelka 8 has a sync controller per LFO; the other models keep the
    sync of every LFO as one bit each of the frame's CC 52. */
struct Lfo
{
    const char* title;
    int rateController, depthController, shapeController, modeController;
    int zelka8SyncController;
    int syncBit;
};

inline constexpr int syncBitsController = 52;

/** LFO 1 to 3 (the third only on the Dravik 8). */
const Lfo& lfo (int number);

/** How a rate knob names its positions. */
struct RateScale
{
    /** The Zelka 8's LFO 2: rate values 64-127 are frequency ratios in both halves, so only 0-63
        name clock divisions (synced) or free rates. */
    bool frequencyRatios;

    /** The Zelka 8 spells its twenty divisions' two slowest "4 Bar" and "2 Bar", not as the
        shared table does. */
    bool zelka8Names = false;

    /** The knob's position for a rate value in the given half, and back. */
    static int positionOf (int rateValue, bool synced) { return synced ? 127 - rateValue : rateValue + 128; }
    static int rateValueOf (int position) { return isSynced (position) ? 127 - position : position - 128; }
    static bool isSynced (int position) { return position < 128; }

    /** The text of a position. `twentyDivisions`: the clock range reads the twenty clock
        divisions, dotted values included, in place of the sixteen. */
    juce::String textOf (int position, bool twentyDivisions) const;
    juce::StringArray allTexts (bool twentyDivisions) const;

    /** "Freq-Div", "Clock-Div" or "Rate". */
    juce::String captionOf (int position) const;

    bool isRatio (int position) const { return frequencyRatios && rateValueOf (position) >= 64; }
};

/** The trigger modes retrigger, free running and single shot: 0, 1, 2 by the received value's
    band (0-41, 42-83, 84-127). */
int modeOf (int controllerValue);

/** What each mode sends: the Zelka 8's LED buttons 0, 64, 127; the other models' selector 0, 42,
    84 (the integer part of (id x 127 - 127) / 3 for item id 1-3). */
int zelka8ModeValue (int mode);
int modeValue (int mode);
} // namespace LfoTables
