/*
 * Hooks into the updated instrument's reboot callback to create and plug in one more simulated
 * instrument per reboot, and keeps them all until destruction so that they can be polled and asked
 * what they were sent.
 */
#include "support/models/TwinAtEachReboot.h"

#include <algorithm>

TwinAtEachReboot::TwinAtEachReboot (SimulatedBootloader& updatedInstrument, QVT_Virtual_Midi_Port_Layer& portLayer,
                                    QVT_Clock& clockToUse, int model, std::vector<juce::MemoryBlock> servedFiles,
                                    juce::String versionAfterUpdate)
    : updated (updatedInstrument)
    , ports (portLayer)
    , clock (clockToUse)
    , modelId (model)
    , files (std::move (servedFiles))
    , newVersion (std::move (versionAfterUpdate))
{
    updated.whenPortsGoForReboot (
        [this] (SimulatedBootloader::Reboot)
        {
            twins.push_back (std::make_unique<SimulatedBootloader> (ports, clock, modelId, files, newVersion));
            twins.back()->plugIn (SimulatedBootloader::Firmware::application);
        });
}

// The callback holds this object's address and the updated instrument lives longer, so it must be
// cleared before the twins go.
TwinAtEachReboot::~TwinAtEachReboot() { updated.whenPortsGoForReboot ({}); }

void TwinAtEachReboot::poll()
{
    for (auto& twin : twins)
    {
        twin->poll();
        twin->waitUntilRepliesSent();
    }
}

bool TwinAtEachReboot::anyWasSentAnUpdate() const
{
    return std::any_of (twins.begin(), twins.end(), [] (const auto& twin) { return twin->wasSentAnUpdate(); });
}
