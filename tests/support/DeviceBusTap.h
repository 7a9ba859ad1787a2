#pragma once

#include "core/devices/QVT_Velto_Device.h"
#include "core/manager/QVT_Velto_Device_Manager.h"

/** A port on one device's bus that keeps what the device passes on. The device puts an incoming
    message there once it has handled it (its tree written, its listeners told), so a test waits
    for it here rather than on a tree announcement the device may leave out. Either the tap or the
    device may go first. */
struct DeviceBusTap
{
    explicit DeviceBusTap (QVT_Velto_Device& device)
    {
        port.callback = [this] (const juce::MidiMessage& message) { heard.add (message); };
        device.getNetwork().addPort (port);
    }

    /** On the bus of the manager's device whose tree is `deviceTree`. */
    DeviceBusTap (const QVT_Velto_Device_Manager& manager, const juce::ValueTree& deviceTree)
        : DeviceBusTap (deviceWithTree (manager, deviceTree))
    {
    }

    QVT_Midi_Network::Port port;
    juce::Array<juce::MidiMessage> heard;

private:
    static QVT_Velto_Device& deviceWithTree (const QVT_Velto_Device_Manager& manager, const juce::ValueTree& tree)
    {
        for (const auto& device : manager.getDevices())
            if (device->getState() == tree)
                return *device;

        jassertfalse; // the test asked for a device the manager does not hold
        return *manager.getDevices().front();
    }
};
