#pragma once

#include "editor/tabs/Velto_Device_Tabs.h"
#include "frames/ZelkaDravikFrames.h"
#include "instruments/legacy/Legacy_Velto_Device_Factory.h"
#include "instruments/legacy/Velto_Device_Legacy.h"
#include "support/ManagerRig.h"
#include "support/gui/ZelkaDravikModels.h"
#include "support/models/DeviceProbe.h"

#include <vector>

/** One Zelka or Dravik instrument of the model with its running device and its tab, for the suites
    that run an editor end to end. The Zelka 5S has no catalogue row, so no port name finds it: its
    device is added by id, and what reaches its bus stands for what reaches the instrument. A port
    on the bus keeps what crosses it, while `listening`. */
struct ZelkaDravikWireRig : ManagerRig
{
    using Bytes = std::vector<int>;

    ~ZelkaDravikWireRig() override
    {
        tab.reset();
        if (device != nullptr)
            device->getNetwork().removePort (&probe);
    }

    /** Plugs in the model's instrument (or adds the Zelka 5S's device), waits for the device to
        run, puts the probe on its bus and builds the model's tab. */
    void connectTab (int modelId)
    {
        manager->setFactory (std::make_unique<Legacy_Velto_Device_Factory> (rig.context()));
        hasPorts = modelId != ZelkaDravikModels::zelka5S;
        if (hasPorts)
        {
            instrument = plugIn (modelId);
            ASSERT_TRUE (scanUntilRunning (*manager, 1)) << modelId;
            device = manager->getDevices().back().get();
        }
        else
        {
            device = manager->addForcedDevice (modelId);
        }

        handle = Velto_Device_Legacy::findMidiDevice (*device);
        probe.callback = [this] (const juce::MidiMessage& m)
        {
            if (listening)
                onBus.push_back (DeviceProbe::bytesOf (m));
        };
        device->getNetwork().addPort (probe);
        tab = ZelkaDravikModels::makeTab (modelId, *handle, device->getState());
        frame = dynamic_cast<ZelkaDravikFrame*> (tab->getContent());
        ASSERT_NE (frame, nullptr);
    }

    /** What reached the instrument (or, without ports, the device's bus). */
    std::vector<Bytes> received() const { return hasPorts ? DeviceProbe::receivedBytes (*instrument) : onBus; }

    std::unique_ptr<QVT_Velto_Device_Manager> manager = makeManager();
    std::unique_ptr<SimulatedInstrument> instrument;
    QVT_Velto_Device* device = nullptr;
    MidiDevice* handle = nullptr;
    QVT_Midi_Network::Port probe;
    std::vector<Bytes> onBus;
    bool hasPorts = true, listening = true;
    std::unique_ptr<Velto_Tab> tab;
    ZelkaDravikFrame* frame = nullptr;
};
