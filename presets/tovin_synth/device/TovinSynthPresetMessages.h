#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <optional>

/** The SysEx the first Tovin synthesizer's preset page sends and reads: store with name, the LED
    flashes, the name request and the name report. Model byte 100. */
namespace TovinSynthPresetMessages
{
inline constexpr int nameLength = 16;

/** H 08 01 slot c0..c15: the name's characters 1 to 127 in order (any other is left out, so no
    byte above 7F enters the message), cut to 16 and padded with 0. 25 bytes. */
juce::MidiMessage store (int slot, const juce::String& name);

/** H 06 a b: the instrument's LED animation. */
juce::MidiMessage ledFlash (int first, int second);
inline juce::MidiMessage choiceFlash() { return ledFlash (0x06, 0x20); }
inline juce::MidiMessage storeFlash() { return ledFlash (0x08, 0x20); }
inline juce::MidiMessage bankSendFlash() { return ledFlash (0x08, 0x64); }

/** H 07 7F: the instrument answers with the names of its 16 presets. */
juce::MidiMessage requestNames();

/** The maker's SysEx of the given command (byte 5), long enough to hold byte 6 before its F7. */
bool isCommand (const juce::MidiMessage& message, int command);

struct NameReport
{
    int slot;
    juce::String name;
};

/** H 03 slot name: the name runs from byte 7 to the first 0 or F7, within the message. */
std::optional<NameReport> readNameReport (const juce::MidiMessage& message);

/** Command 08 with byte 6 = 2: the instrument stored a preset. */
bool isStoreAcknowledged (const juce::MidiMessage& message);

/** Command 01 with byte 6 = 2: the instrument's identity reply. */
bool isIdentityReply (const juce::MidiMessage& message);
} // namespace TovinSynthPresetMessages
