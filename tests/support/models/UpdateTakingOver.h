#pragma once

#include "support/LoopbackHttpServer.h"
#include "support/ScopedServerAddresses.h"
#include "support/models/ServedUpdates.h"
#include "support/models/TwinAtEachReboot.h"

/** An update for a model served on the loopback interface, and a bootloader that takes over the
    instrument a librarian talks to once that instrument is sent into its bootloader: from then on
    the update runs as on any updatable instrument, and another instrument of the model is switched
    on at each of its reboots. The application it comes back with is taught by `teach` as the
    taken-over one was, so the librarian goes on where it was.

    Use: while it lives, let the running instrument's reboot message reach `rebootFrom`; call `poll`
    as driven time passes (it may pass across much other work); once the update has ended,
    `handOver` gives the instrument it runs.
    Test thread, but for `rebootFrom`. */
class UpdateTakingOver
{
public:
    UpdateTakingOver (QVT_Virtual_Midi_Port_Layer& ports, QVT_Clock& clock, const ServedModel& model,
                      std::function<void (SimulatedInstrument&)> teach);

    /** Whether `message` is the model's reboot into its bootloader. */
    bool isReboot (const juce::MidiMessage& message) const;
    /** The running instrument was sent its reboot message. Its reply thread. */
    void rebootFrom (SimulatedInstrument& running) { bootloader.rebootFrom (running); }

    void poll();
    /** Whether the instrument was sent into its bootloader: from then on it answers nothing but the
        update until the update hands it over. */
    bool tookOver() const { return bootloader.getRebootsTaken() > 0; }
    /** Whether every file arrived whole, and nothing else reached the bootloader as firmware. */
    bool installedWhole() const
    {
        return bootloader.getMismatches() == 0 && bootloader.getInstalledFiles().size() == files.size();
    }

    /** Whether the downloads it serves are all over. */
    bool idle() const { return !server.isServing(); }

    std::unique_ptr<SimulatedInstrument> handOver() { return bootloader.handOver(); }
    /** Teaches `instrument` the application the updated instrument runs: plugged in again. */
    void teachUpdated (SimulatedInstrument& instrument) { bootloader.teachApplication (instrument); }
    const ServedModel& getModel() const { return model; }
    const TwinAtEachReboot& getTwins() const { return *twins; }

    static constexpr int messagesPerFile = 12;

private:
    static std::vector<juce::MemoryBlock> filesOf (const ServedModel& model);

    const ServedModel& model;
    LoopbackHttpServer server { 300000 };
    ScopedServerAddresses addresses { LoopbackHttpServer::refusingUrl(), { server.getBaseUrl() } };
    std::vector<juce::MemoryBlock> files;
    SimulatedBootloader bootloader;
    std::unique_ptr<TwinAtEachReboot> twins;
};
