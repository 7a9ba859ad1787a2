#pragma once

#include <juce_data_structures/juce_data_structures.h>

/** Tells which instrument that appears while an update holds a device through its instrument's
    reboot is that instrument. The update waits for one firmware (`ExpectingFirmwareType`: its
    bootloader after the reboot command, its application after the last file); an instrument of the
    model that answers with another is a different one, switched on or plugged in meanwhile, and is
    never taken for it: it would be sent the update's bootloader and firmware messages. What the
    update installed tells more: after the last file it waits for the version it installed (the
    `Updater` `Version`), so an application that reports another is a different instrument; and
    where the instrument comes back on the ports it left (it did so at an earlier reboot of this
    update, or an instrument of the model is back on them now), one on other ports is another.

    The candidates are the model's devices still in their handshake. One that answered with the
    awaited firmware is taken once every other candidate that may fit has answered too, and only
    when it is the only one that fits; while two or more fit, none is taken and the update card says
    so, until all but one are gone. Both device managers decide by this one rule. */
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

    /** A device of the manager as the rule sees it. */
    struct Device
    {
        juce::ValueTree tree;
        /** The version its instrument reported so far; empty when none. */
        juce::String version;
    };

    /** What the held device's update learnt of its instrument in this update. */
    struct Held
    {
        juce::ValueTree tree;
        /** It came back on the ports it left at an earlier reboot. */
        bool returnsOnItsPorts = false;
    };

    /** True for a device tree that an update holds while its instrument reboots. */
    static bool isHeld (const juce::ValueTree& deviceTree);

    /** Whether `deviceTree` may be the held device's instrument: another device of its model, on
        ports, whose handshake has not settled yet. */
    static bool isCandidate (const juce::ValueTree& held, const juce::ValueTree& deviceTree);

    /** The devices among `devices` that answered as the held device's instrument would. */
    static juce::Array<juce::ValueTree> fitting (const Held& held, const juce::Array<Device>& devices);

    /** The decision for `held` over `devices` (every device of the manager, `held` among them or
        not). */
    static Decision decide (const Held& held, const juce::Array<Device>& devices);

    /** Whether `deviceTree` is on the ports the held device left. */
    static bool isOnPortsItLeft (const juce::ValueTree& held, const juce::ValueTree& deviceTree);

    /** Shows on the held device's update card that two instruments fit, or takes that back. */
    static void showUndecided (juce::ValueTree held, bool undecided);

    /** What the card says while more than one instrument fits. */
    static const char* const undecidedText;
};
