#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

/** Result codes of the shared SysEx helpers; 0 is success. */
namespace QVT_Result
{
inline constexpr int ok = 0;
inline constexpr int headerTooShort = 102;      // 5 bytes or fewer
inline constexpr int foreignManufacturer = 103; // bytes 1-3 are not the maker's identifier
inline constexpr int wrongModel = 104;          // byte 4 is not the expected model id
inline constexpr int noCompleteMessage = 109;   // a file holds no message ending in F7
inline constexpr int malformedSysExFile = 110;  // a broken message, or bytes after the last F7
} // namespace QVT_Result

/** Small stateless MIDI helpers shared by the device core, the editors and the updater. */
namespace QVT_Shared
{
/** Model id that stands for any model in the header check (other makers' ports). */
inline constexpr int anyModel = -1;

/** Puts the manufacturer identifier and the model id at indices 0-3 of a SysEx body (the bytes
    between F0 and F7), overwriting what is there and growing a shorter body to 4 bytes. */
void writeSysExHeader (juce::Array<juce::uint8>& body, int modelId);

/** Checks a complete received SysEx message (F0 at index 0): returns QVT_Result::ok,
    headerTooShort, foreignManufacturer or wrongModel, the first failing test deciding. */
int checkSysExHeader (const juce::uint8* message, int size, int expectedModelId);

bool hasSysExHeaderLength (int size);

/** True when bytes 1-3 are the maker's identifier; false for a message too short to hold them. */
bool hasMakerId (const juce::uint8* message, int size);

/** True when byte 4 equals the model id or the model id is anyModel; false when there is no byte 4. */
bool matchesModelId (const juce::uint8* message, int size, int modelId);

/** The index of the first byte of `bytes` above 0x7F, a status byte among data bytes, or `size`
    when there is none. Reads eight bytes at a time: dumps run to kilobytes, and each of their
    readers checks every byte. */
int findStatusByte (const juce::uint8* bytes, int size);

/** Splits a firmware file into its SysEx messages, appending them to `messages`.
    Returns ok, noCompleteMessage (nothing split) or malformedSysExFile: a message that does not
    start with F0, carries a byte above 0x7F inside, reaches 256 bytes without F7, or trailing bytes
    after the last F7. On any non-zero code the caller discards the list. */
int splitSysExMessages (const juce::MemoryBlock& file, juce::Array<juce::MidiMessage>& messages);

/** A completed NRPN as the four controller values that carry it: "99", "98", "6", "38". */
juce::NamedValueSet makeNrpnObject (const juce::MidiRPNMessage& nrpn);

/** Packs 128 on/off flags into 16 bytes, eight flags per byte, the first flag in the top bit. */
void packFlagBytes (const juce::uint8* flags, juce::Array<juce::uint8>& output);

/** The inverse of packFlagBytes for any number of bytes: writes 8 flags of 0 or 1 per packed byte,
    the top bit first, so `output` must hold 8 bytes per packed byte. */
void unpackBitsMsbFirst (juce::Array<juce::uint8> packed, juce::uint8* output);

/** The message's bytes as unsigned decimal numbers joined by ",". */
juce::String messageBytesToText (const juce::MidiMessage& message);
} // namespace QVT_Shared
