#pragma once

#include "core/catalogue/QVT_Device_Catalogue.h"
#include "core/manager/QVT_Velto_Device_Manager.h"
#include "support/VirtualMidiRig.h"
#include "support/models/DeviceProbe.h"
#include "support/models/SimulatedModels.h"

#include <gtest/gtest.h>

/** A device manager in a plug-in host on virtual ports, a driven clock and a settings folder of its
    own, with instruments to plug in. Detection scans when the clock passes each 500 ms tick. */
struct ManagerRig : testing::Test
{
    ManagerRig() { QVT_Device_Catalogue::mergeSecondPartAtStart(); }

    ~ManagerRig() override { folder.deleteRecursively(); }

    std::unique_ptr<QVT_Velto_Device_Manager> makeManager (bool detect = true)
    {
        QVT_Velto_Device_Manager::Options options;
        options.noDetection = !detect;
        return std::make_unique<QVT_Velto_Device_Manager> (
            options, QVT_Velto_Device_Manager::Environment { rig.context(), folder, {} });
    }

    /** An instrument of the model that answers the handshake with its application. */
    std::unique_ptr<SimulatedInstrument> plugIn (int modelId, const char* portName = nullptr)
    {
        const auto& protocol = SimulatedModels::forModel (modelId);
        auto instrument = std::make_unique<SimulatedInstrument> (
            rig.ports, portName != nullptr ? portName : protocol.portName, rig.clock);
        SimulatedModels::teach (*instrument, protocol, SimulatedModels::Firmware::application);
        SimulatedModels::acceptCommands (*instrument, modelId);
        return instrument;
    }

    /** Lets the detector scan (one tick of the driven clock). */
    void scan() { rig.clock.advance (QVT_Midi_Device_Manager::scanIntervalMs); }

    juce::ValueTree devicesOf (QVT_Velto_Device_Manager& manager) const
    {
        return manager.getStateTree().getChildWithName ("Device");
    }

    /** Scans, then waits until every device under `Device` runs. */
    bool scanUntilRunning (QVT_Velto_Device_Manager& manager, int expectedDevices)
    {
        scan();
        const auto list = devicesOf (manager);
        return pumpMessagesUntil (
            [&]
            {
                if (list.getNumChildren() != expectedDevices)
                    return false;
                for (const auto& device : list)
                    if (DeviceProbe::discoveryText (device, "State") != "Running")
                        return false;
                return true;
            });
    }

    VirtualMidiRig rig;
    juce::File folder = juce::File::getSpecialLocation (juce::File::tempDirectory)
                            .getChildFile ("vaz_manager_test_" + juce::Uuid().toString());
};
