#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <initializer_list>

/** The SysEx frames of the connection protocol, both ways.

    Outgoing frames are all built by `makeFrame`: F0, the maker's identifier, the model byte, the
    payload, F7, with every byte between F0 and F7 kept to seven bits. Incoming frames are read
    through `QVT_Sysex_Reader`, which never reads past a message's end. */
namespace QVT_Velto_Messages
{
/** Message types (byte 5 of a frame). */
namespace Type
{
inline constexpr int identity = 0x01;
inline constexpr int ledAnimation = 0x06;
inline constexpr int firmwareVersion = 0x09;
inline constexpr int midiChannel = 0x0A;
inline constexpr int factoryReset = 0x7E;
} // namespace Type

/** Byte 6 of an identity message. */
namespace Identity
{
inline constexpr int request = 0x01;
inline constexpr int fromApplication = 0x02;
inline constexpr int sync = 0x03;
inline constexpr int fromBootloader = 0x7D;
} // namespace Identity

/** The model byte of the two requests, whatever the instrument. */
inline constexpr int requestModel = 0x64;

juce::MidiMessage makeFrame (int modelByte, const juce::Array<int>& payload);
juce::MidiMessage makeFrame (int modelByte, std::initializer_list<int> payload);

juce::MidiMessage identityRequest();
juce::MidiMessage syncRequest();
juce::MidiMessage factoryReset (int modelId);
juce::MidiMessage ledAnimation (int modelId, const juce::Array<int>& codes);
} // namespace QVT_Velto_Messages

/** A bounds-checked view of one message from the wire. Data bytes are those between F0 and the
    last byte, which a whole frame closes with F7: index i is a data byte when 1 <= i <= size - 2. */
class QVT_Sysex_Reader
{
public:
    QVT_Sysex_Reader (const juce::uint8* data, int size);
    explicit QVT_Sysex_Reader (const juce::MidiMessage& message);

    int size() const { return numBytes; }

    bool hasDataByte (int index) const { return index >= 1 && index <= numBytes - 2; }

    /** The data byte at `index`, or -1 when the message has none there. */
    int dataByte (int index) const { return hasDataByte (index) ? bytes[index] : -1; }

    /** Byte 5, or -1 when the message is too short to carry one. */
    int type() const { return dataByte (5); }

    /** A frame of this type with at least the data bytes up to `lastIndex`. */
    bool isType (int messageType, int lastIndex) const { return type() == messageType && hasDataByte (lastIndex); }

    /** An identity reply (type 0x01, byte 6 0x02 or 0x7D) from the application or the bootloader. */
    bool isIdentityReply() const;
    bool isApplicationIdentityReply() const;

    /** Starts with F0, ends with F7 and carries nothing above 0x7F between them. */
    bool isWholeFrame() const;

    /** Bytes 1 to 3 are the maker's identifier. */
    bool hasMakerId() const;

private:
    const juce::uint8* bytes;
    int numBytes;
};
