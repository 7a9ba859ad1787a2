#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <optional>

/** The joystick settings that travel as SysEx: the range (1 to 12, message type 0x22), the 5S
    models' "Z Locking" (type 0x4D) and both of them inside the settings dump (type 0x2E, range at
    byte 23, "Z Locking" at byte 56). */
namespace JoystickSettingsMessages
{
enum Type
{
    rangeType = 0x22,
    settingsDumpType = 0x2e,
    zLockingType = 0x4d
};

/** F0, the maker's identifier, the model byte, 0x22, the range, F7. */
juce::MidiMessage rangeMessage (int modelId, int range);

/** What one received SysEx message says about the joystick; a byte the message is too short to
    hold is not read. */
struct Report
{
    int type = 0;
    std::optional<int> range;
    std::optional<bool> zLocking;
};

Report read (const juce::MidiMessage& message);
} // namespace JoystickSettingsMessages
