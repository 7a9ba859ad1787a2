#pragma once

#include "MessagePump.h"
#include "ScratchFolder.h"
#include "VirtualMidiRig.h"
#include "core/catalogue/QVT_Device_Catalogue.h"
#include "core/manager/QVT_Velto_Device_Manager.h"
#include "models/DeviceProbe.h"
#include "models/SimulatedModels.h"
#include "models/SimulatedTovinSynthPresets.h"
#include "models/SimulatedWendraTovinDumps.h"

/** Virtual MIDI ports, a driven clock and a settings folder of its own, with simulated instruments
    to plug in and checks on a device manager's `Device` list. The base of the device and shell rigs;
    detection scans when the clock passes each 500 ms tick. */
struct InstrumentBench
{
    explicit InstrumentBench (const char* folderPrefix)
        : folder (scratchFolder().getChildFile (folderPrefix + juce::Uuid().toString()))
    {
        QVT_Device_Catalogue::mergeSecondPartAtStart();
    }

    ~InstrumentBench() { folder.deleteRecursively(); }

    /** An instrument of the model that answers the handshake with its application; `teach` adds
        replies before the rows that take the model's other commands silently. */
    std::unique_ptr<SimulatedInstrument> plugIn (int modelId, const char* portName = nullptr,
                                                 const std::function<void (SimulatedInstrument&)>& teach = {})
    {
        const auto& protocol = SimulatedModels::forModel (modelId);
        auto instrument = std::make_unique<SimulatedInstrument> (
            rig.ports, portName != nullptr ? portName : protocol.portName, rig.clock);
        SimulatedModels::teach (*instrument, protocol, SimulatedModels::Firmware::application);
        if (modelId == SimulatedWendraTovinDumps::tovinSynthModel)
            SimulatedTovinSynthPresets::teach (*instrument);
        if (teach)
            teach (*instrument);
        SimulatedModels::acceptCommands (*instrument, modelId);
        return instrument;
    }

    /** Lets the port detector scan once (one tick of the driven clock). */
    void scan() { rig.clock.advance (QVT_Midi_Device_Manager::scanIntervalMs); }

    static juce::ValueTree devicesOf (QVT_Velto_Device_Manager& manager)
    {
        return manager.getStateTree().getChildWithName ("Device");
    }

    /** Whether the list holds `count` devices and every one of them is "Running". */
    static bool allRunning (const juce::ValueTree& list, int count)
    {
        if (list.getNumChildren() != count)
            return false;
        for (const auto& device : list)
            if (DeviceProbe::discoveryText (device, "State") != "Running")
                return false;
        return true;
    }

    /** Scans, then runs the message loop until `count` devices under `Device` all run. */
    bool scanUntilRunning (QVT_Velto_Device_Manager& manager, int count)
    {
        scan();
        const auto list = devicesOf (manager);
        // The handshake paces itself in real time; on a loaded two-core machine running sanitized
        // builds it has been seen to take just over five seconds.
        return pumpMessagesUntil ([&] { return allRunning (list, count); }, 20000);
    }

    VirtualMidiRig rig;
    juce::File folder;
};
