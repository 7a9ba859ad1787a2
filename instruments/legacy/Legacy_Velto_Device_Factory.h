#pragma once

#include "core/manager/QVT_Velto_Device_Factory.h"

/** The factory the running program installs in the device manager: the same trees as its base,
    with the legacy device classes, each carrying the `MidiDevice` the editors use. */
class Legacy_Velto_Device_Factory final : public QVT_Velto_Device_Factory
{
public:
    using QVT_Velto_Device_Factory::createDevice;
    using QVT_Velto_Device_Factory::QVT_Velto_Device_Factory;

    std::unique_ptr<QVT_Velto_Device> createDevice (int modelId, const juce::String& inputId,
                                                    const juce::String& outputId) override;
};
