#pragma once

/** The Zelka and Dravik instruments' SysEx message types (the byte after the model) that the
    editor frame, the preset list and the preset pages read or send. */
namespace ZelkaDravikSysexType
{
inline constexpr int patchDump = 0x02;
inline constexpr int patchName = 0x03;
inline constexpr int sequenceName = 0x11;
inline constexpr int rename = 0x15;
inline constexpr int joystick = 0x22;
inline constexpr int settingsDump = 0x2E;
inline constexpr int selectFxPreset = 0x30;
inline constexpr int fxPresetName = 0x31;
inline constexpr int stepEdit = 0x40;
inline constexpr int fiveVoiceJoystick = 0x4D;
} // namespace ZelkaDravikSysexType
