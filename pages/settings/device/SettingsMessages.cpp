/*
 * Assembles outgoing settings messages and reads single bytes out of received ones without running
 * past their end.
 */
#include "pages/settings/device/SettingsMessages.h"

#include "core/shared/QVT_Sysex_Helpers.h"

namespace SettingsMessages
{
juce::MidiMessage make (int modelId, int settingId, std::initializer_list<int> data)
{
    juce::Array<juce::uint8> body;
    QVT_Shared::writeSysExHeader (body, modelId);
    body.add ((juce::uint8) (settingId & 0x7F));
    for (const auto byte : data)
        body.add ((juce::uint8) (byte & 0x7F));
    // createSysExMessage puts F0 and F7 around the body, so only the bytes between them are
    // collected.
    return juce::MidiMessage::createSysExMessage (body.getRawDataPointer(), body.size());
}

int byteAt (const juce::MidiMessage& message, int index)
{
    return index >= 0 && index + 1 < message.getRawDataSize() ? message.getRawData()[index] : -1;
}
} // namespace SettingsMessages
