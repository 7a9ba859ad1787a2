/*
 * Answers each setting with a report frame, keeping the filter and thru bits between calls so that
 * a report shows earlier settings too. Other settings are echoed unchanged.
 */
#include "support/models/SimulatedSettings.h"

#include "support/models/SimulatedModels.h"

namespace
{
constexpr int filterSet = 0x0D, filterReport = 0x0C, thruSet = 0x0F, thruReport = 0x0E;
} // namespace

SimulatedSettings::SimulatedSettings (int model)
    : modelId (model)
{
}

std::vector<juce::MidiMessage> SimulatedSettings::answer (const juce::MidiMessage& setting)
{
    const auto* bytes = setting.getRawData();
    const auto size = setting.getRawDataSize();
    if (!setting.isSysEx() || size < 8 || bytes[4] != modelId)
        return {};

    const auto id = (int) bytes[5];
    std::vector<int> data (bytes + 6, bytes + size - 1);

    // The range checks keep the `masks` index valid; a setting outside them falls through to the
    // echo.
    if (id == filterSet && data.size() == 3 && data[0] < 2 && data[1] < 8)
    {
        auto& mask = masks[data[0]];
        // Bit 5 and then bit 0 switched on give 0x21, reported as 2 and 1.
        mask = data[2] != 0 ? (mask | (1 << data[1])) : (mask & ~(1 << data[1]));
        return { SimulatedModels::frame (modelId, { filterReport, data[0], mask >> 4, mask & 0x0F }) };
    }

    if (id == thruSet && data.size() == 2 && data[0] < 3)
    {
        thruBits = data[1] != 0 ? (thruBits | (1 << data[0])) : (thruBits & ~(1 << data[0]));
        return { SimulatedModels::frame (modelId, { thruReport, thruBits }) };
    }

    data.insert (data.begin(), id);
    return { SimulatedModels::frame (modelId, data) };
}
