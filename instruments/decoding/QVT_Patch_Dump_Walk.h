#pragma once

#include "instruments/decoding/QVT_Zelka_Dravik_Tables.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <optional>
#include <vector>

/** A control change a state object hands to the editor frame; `underLock` asks for the message
    manager's lock around the call. */
struct QVT_Editor_Relay
{
    juce::MidiMessage message;
    bool underLock = false;
};

/** What a whole patch dump yields: its 128 values by position and the control changes for the
    editor, in position order. */
struct QVT_Decoded_Patch
{
    juce::Array<juce::int16> image;
    std::vector<QVT_Editor_Relay> relays;
};

/** Turns the Zelka and Dravik patch, effect-preset and mute-slot messages into the control changes
    the editor pages understand. Each takes the complete received message (F0 first) and refuses
    anything that is not exactly the whole message of its type, so no byte past the end is read. */
namespace QVT_Patch_Dump_Walk
{
inline constexpr int patchDumpType = 0x02;
inline constexpr int patchDumpSize = 137; // F0, id, model, type, 2 unused, 128 values, F7
inline constexpr int patchValueOffset = 8;
inline constexpr int fxDumpType = 0x32;
inline constexpr int fxDumpSize = 30; // F0, id, model, type, slot, 22 values, F7
inline constexpr int fxValueOffset = 7;
inline constexpr int muteSlotType = 0x04;
inline constexpr int muteSlotMinSize = 9; // up to byte 7 and F7

/** The patch walk: plain controllers relay without the lock, converted ones as the four control
    changes of their NRPN under the lock; a number without a conversion gives nothing. */
std::optional<QVT_Decoded_Patch> walkPatchDump (const QVT_Zelka_Dravik_Model& model, const juce::uint8* message,
                                                int size, int channel);

/** The effect walk: every relay under the lock. */
std::optional<std::vector<QVT_Editor_Relay>> walkFxDump (const QVT_Zelka_Dravik_Model& model,
                                                         const juce::uint8* message, int size, int channel);

/** The mute-slot report as eight NRPN 32/0 groups (slot i gets 127 when its bit is set), under the lock. */
std::optional<std::vector<QVT_Editor_Relay>> muteSlotRelays (const juce::uint8* message, int size, int channel);
} // namespace QVT_Patch_Dump_Walk
