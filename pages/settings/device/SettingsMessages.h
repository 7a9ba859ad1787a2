#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <initializer_list>

/** The global-settings messages that every settings page sends and reads, and the decoding they
    share. Each message is built from an empty buffer, so no byte of one setting can ride along in
    the next. Headless. */
namespace SettingsMessages
{
/** F0, the maker's identifier, the model byte, the setting id, the data bytes, F7. */
juce::MidiMessage make (int modelId, int settingId, std::initializer_list<int> data);

/** The byte at `index` of a received message, or -1 when the message is too short to hold it
    and its closing F7. */
int byteAt (const juce::MidiMessage& message, int index);

/** The filter mask of a report (high nibble, then low nibble), kept to eight bits; a set bit
    filters that kind of message. Each byte gives its low four bits, so a byte `byteAt` did not find
    (-1) sets all four rather than shifting a negative number. */
inline int filterMask (int highByte, int lowByte) { return ((highByte & 0x0F) << 4) | (lowByte & 0x0F); }

/** The thru report's bits: DIN Thru is bit 0, USB Thru either of bits 1 and 2. */
inline bool dinThruOn (int bits) { return (bits & 0x01) != 0; }
inline bool usbThruOn (int bits) { return (bits & 0x06) != 0; }

inline constexpr int channelId = 0x0A;
inline constexpr int filterReportId = 0x0C;
inline constexpr int filterId = 0x0D;
inline constexpr int thruReportId = 0x0E;
inline constexpr int thruId = 0x0F;
inline constexpr int clockSourceId = 0x23;
inline constexpr int omniOnController = 124;
inline constexpr int omniOffController = 125;

/** The source bit of a settings page in its frame's routing tables. */
inline constexpr int pageSource = 0x2000;
} // namespace SettingsMessages
