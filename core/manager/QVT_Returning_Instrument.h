#pragma once

#include <juce_data_structures/juce_data_structures.h>

/** Tells which instrument that appears while an update holds a device through its instrument's
    reboot is that instrument. The update waits for one firmware (`ExpectingFirmwareType`: its
    bootloader after the reboot command, its application after the last file); an instrument of the
    model that answers with another is a different one, switched on or plugged in meanwhile, and is
    never taken for it: it would be sent the update's bootloader and firmware messages.

    The candidates are the model's devices still in their handshake. One that answered with the
    awaited firmware is taken once every other candidate has answered too, and only when it is the
    only one that fits; while two or more fit, none is taken and the update card says so, until all
    but one are gone. Both device managers decide by this one rule. */
class QVT_Returning_Instrument
{
public:
    enum class Verdict
    {
        none,      // no candidate fits
        wait,      // one fits, another has not answered yet
        takeUp,    // exactly one fits: `candidate`
        undecided, // more than one fits
    };

    struct Decision
    {
        Verdict verdict = Verdict::none;
        juce::ValueTree candidate;
    };

    /** True for a device tree that an update holds while its instrument reboots. */
    static bool isHeld (const juce::ValueTree& deviceTree);

    /** Whether `deviceTree` may be the held device's instrument: another device of its model, on
        ports, whose handshake has not settled yet. */
    static bool isCandidate (const juce::ValueTree& held, const juce::ValueTree& deviceTree);

    /** Whether the candidate answered with the firmware the held device's update waits for. */
    static bool fits (const juce::ValueTree& held, const juce::ValueTree& candidate);

    /** The decision for `held` over `deviceTrees` (every device of the manager, `held` among them
        or not). */
    static Decision decide (const juce::ValueTree& held, const juce::Array<juce::ValueTree>& deviceTrees);

    /** Shows on the held device's update card that two instruments fit, or takes that back. */
    static void showUndecided (juce::ValueTree held, bool undecided);

    /** What the card says while more than one instrument fits. */
    static const char* const undecidedText;
};
