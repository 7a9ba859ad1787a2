#pragma once

#include "core/devices/QVT_Velto_Device.h"
#include "core/midi/QVT_Midi_Device_Entry.h"
#include "instruments/other/QVT_Third_Party_Device.h"

#include <memory>
#include <vector>

/** Turns a model id and a port pair into a device object on its device tree: the model's tree
    factory builds the tree, the port identifiers go into `Discovery`, and the model's device class
    is constructed on it. It also makes the device of another maker's port pair.

    Subclasses keep the same trees and swap only the device classes, through their own table. */
class QVT_Velto_Device_Factory
{
public:
    /** The devices are made on `context`'s ports and timers, which must outlive them. */
    explicit QVT_Velto_Device_Factory (const QVT_Midi_Context& context = QVT_Midi_Context::system());
    virtual ~QVT_Velto_Device_Factory() = default;

    /** The model's device with these port identifiers ("-" for a device without ports); null for a
        model id this factory does not know. */
    virtual std::unique_ptr<QVT_Velto_Device> createDevice (int modelId, const juce::String& inputId,
                                                            const juce::String& outputId);

    /** The model's device without ports. */
    std::unique_ptr<QVT_Velto_Device> createDevice (int modelId) { return createDevice (modelId, "-", "-"); }

    /** The device for a port pair whose name is a catalogue key; null when no row carries it. */
    std::unique_ptr<QVT_Velto_Device> createVeltoDevice (const QVT_Midi_Device_Entry& entry);

    /** The device of another maker's port pair, handing what it receives to `callback`. */
    std::unique_ptr<QVT_Third_Party_Device> createThirdPartyDevice (const QVT_Midi_Device_Entry& entry,
                                                                    QVT_Third_Party_Device::Callback callback);

    /** The model's device tree with the port identifiers written in; invalid for an unknown model. */
    static juce::ValueTree createTree (int modelId, const juce::String& inputId, const juce::String& outputId);

    static void setDiscoveryPorts (juce::ValueTree& tree, const juce::String& inputId, const juce::String& outputId);
    static void setDiscoveryPortsFromEntry (juce::ValueTree& tree, const QVT_Midi_Device_Entry& entry);

protected:
    using DeviceMaker = std::unique_ptr<QVT_Velto_Device> (*) (juce::ValueTree, const QVT_Midi_Context&);

    /** One row of a factory's device table: a model id and the class built on its tree. */
    struct DeviceRow
    {
        int modelId;
        DeviceMaker make;
    };

    template <typename Device>
    static DeviceRow row (int modelId)
    {
        return { modelId, [] (juce::ValueTree tree, const QVT_Midi_Context& deviceContext)
                 { return std::unique_ptr<QVT_Velto_Device> (std::make_unique<Device> (tree, deviceContext)); } };
    }

    /** Builds the tree and then the device of the row for `modelId`; null when there is no row. */
    std::unique_ptr<QVT_Velto_Device> createFromTable (const std::vector<DeviceRow>& table, int modelId,
                                                       const juce::String& inputId, const juce::String& outputId);

private:
    QVT_Midi_Context context;

    JUCE_DECLARE_NON_COPYABLE (QVT_Velto_Device_Factory)
};
