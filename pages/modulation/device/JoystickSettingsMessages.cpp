/*
 * Writes the joystick range as a SysEx message and reads joystick settings out of received ones.
 * Reading picks bytes by fixed index according to the message type, and a setting the message does
 * not carry stays empty in the report.
 */
#include "pages/modulation/device/JoystickSettingsMessages.h"

#include "core/shared/QVT_Sysex_Helpers.h"

namespace JoystickSettingsMessages
{
namespace
{
constexpr int joystickTypeByte = 5;
constexpr int joystickSettingByte = 6;
constexpr int dumpRangeIndex = 23;
constexpr int dumpZLockingIndex = 56;
} // namespace

juce::MidiMessage rangeMessage (int modelId, int range)
{
    juce::Array<juce::uint8> body;
    QVT_Shared::writeSysExHeader (body, modelId);
    body.add ((juce::uint8) rangeType);
    // SysEx data bytes must stay below 0x80, hence the mask.
    body.add ((juce::uint8) (range & 0x7f));
    // createSysExMessage adds F0 and F7 itself, so the body must hold neither.
    return juce::MidiMessage::createSysExMessage (body.getRawDataPointer(), body.size());
}

Report read (const juce::MidiMessage& message)
{
    Report report;
    if (!message.isSysEx())
        return report;

    // The raw bytes, F0 at index 0 and F7 last; only the data bytes between them are read.
    const auto* bytes = message.getRawData();
    const auto endOfData = message.getRawDataSize() - 1;
    const auto byteAt = [&] (int index) -> std::optional<int>
    { return index < endOfData ? std::optional<int> (bytes[index]) : std::nullopt; };

    // A missing type byte becomes 0, which matches no case below.
    report.type = byteAt (joystickTypeByte).value_or (0);
    switch (report.type)
    {
        case rangeType:
            report.range = byteAt (joystickSettingByte);
            break;
        case zLockingType:
            // An absent byte leaves the setting unknown, which differs from off.
            if (const auto setting = byteAt (joystickSettingByte))
                report.zLocking = *setting != 0;
            break;
        case settingsDumpType:
            report.range = byteAt (dumpRangeIndex);
            if (const auto setting = byteAt (dumpZLockingIndex))
                report.zLocking = *setting != 0;
            break;
        default:
            break;
    }
    return report;
}
} // namespace JoystickSettingsMessages
