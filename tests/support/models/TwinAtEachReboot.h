#pragma once

#include "support/models/SimulatedBootloader.h"

/** Beside an instrument being updated, switches on another instrument of its model each time the
    updated one's ports go for a reboot, and keeps every one of them polled. Each twin runs its
    application on the version from before the update, which no reboot can take for the updated
    instrument: at a reboot into the bootloader its firmware type tells it apart, after the last file
    its version does. So an update (or a model run with an update among its work) can meet a twin at
    every reboot and must still end well on the instrument it was for.

    Use: build it right after the updated instrument, call `poll` wherever the updated instrument is
    polled, and check `anyWasSentAnUpdate` at the end. Test thread only. */
class TwinAtEachReboot
{
public:
    /** `updated` must outlive this object; `files` and `newVersion` as it was given them. */
    TwinAtEachReboot (SimulatedBootloader& updated, QVT_Virtual_Midi_Port_Layer& ports, QVT_Clock& clock, int modelId,
                      std::vector<juce::MemoryBlock> files, juce::String newVersion);
    ~TwinAtEachReboot();

    void poll();

    /** The twins switched on so far, one per reboot, in order. */
    const std::vector<std::unique_ptr<SimulatedBootloader>>& getTwins() const { return twins; }

    /** Whether any twin was sent a reboot, start or firmware message. */
    bool anyWasSentAnUpdate() const;

private:
    SimulatedBootloader& updated;
    QVT_Virtual_Midi_Port_Layer& ports;
    QVT_Clock& clock;
    int modelId;
    std::vector<juce::MemoryBlock> files;
    juce::String newVersion;
    std::vector<std::unique_ptr<SimulatedBootloader>> twins;

    JUCE_DECLARE_NON_COPYABLE (TwinAtEachReboot)
};
