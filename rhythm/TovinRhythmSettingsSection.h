#pragma once

#include "rhythm/TovinRhythmPage.h"

/** The setup page ("SETUP"): sync, dynamics, metronome, touchpad, MIDI channel and firmware; sends
    with code 32. */
class TovinRhythmSettingsSection : public TovinRhythmPage
{
public:
    TovinRhythmSettingsSection (TovinRhythmSection& frame, int deviceNumber, juce::ValueTree deviceTree);

    /** The firmware on the instrument, the newest known, and whether that one is newer. */
    void setFirmwareVersions (const juce::String& current, const juce::String& latest, bool newerAvailable);

private:
    juce::ValueTree tree;
};
