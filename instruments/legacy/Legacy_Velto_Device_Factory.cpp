/*
 * Builds the legacy device class that a table lists for a model id, passing on the ids of both
 * ports.
 */
#include "instruments/legacy/Legacy_Velto_Device_Factory.h"

#include "instruments/legacy/Velto_Legacy_Devices.h"

std::unique_ptr<QVT_Velto_Device> Legacy_Velto_Device_Factory::createDevice (int modelId, const juce::String& inputId,
                                                                             const juce::String& outputId)
{
    // Built once, on the first call, and shared by all factory objects after that.
    static const std::vector<DeviceRow> legacyDevices {
        row<Velto_Z8_Device_Legacy> (24),   row<Velto_D8_Device_Legacy> (25),      row<Velto_D5S_Device_Legacy> (26),
        row<Velto_Z5S_Device_Legacy> (27),  row<Velto_TS1_Device_Legacy> (100),    row<Velto_TR1_Device_Legacy> (102),
        row<Velto_TS2_Device_Legacy> (104), row<Velto_Wendra_Device_Legacy> (120),
    };
    return createFromTable (legacyDevices, modelId, inputId, outputId);
}
