/*
 * Turns preset actions into SysEx messages and tells which incoming messages answer them. Outgoing
 * messages go through presetSysEx, which puts the shared header before the command bytes. Each
 * reader first asks isCommand, so bytes 5 and 6 are known to exist before it looks at them.
 * Nothing is kept between calls.
 */
#include "presets/tovin_synth/device/TovinSynthPresetMessages.h"

#include "core/shared/QVT_Sysex_Helpers.h"

namespace TovinSynthPresetMessages
{
namespace
{
constexpr int tovinSynthModelId = 100;
// Offsets into the raw message, where byte 0 is F0.
constexpr int commandByte = 5, argumentByte = 6, nameByte = 7;
constexpr juce::uint8 sysExEnd = 0xF7;

juce::MidiMessage presetSysEx (std::initializer_list<juce::uint8> command, const juce::Array<juce::uint8>& tail = {})
{
    juce::Array<juce::uint8> body;
    QVT_Shared::writeSysExHeader (body, tovinSynthModelId);
    body.addArray (command);
    body.addArray (tail);
    // JUCE adds F0 and F7 itself, so the body must hold neither.
    return juce::MidiMessage::createSysExMessage (body.getRawDataPointer(), body.size());
}
} // namespace

juce::MidiMessage store (int slot, const juce::String& name)
{
    juce::Array<juce::uint8> characters;
    // A character above 127 is skipped, not masked: "Pad é1" is sent as "Pad 1".
    for (auto character : name)
        if (character >= 1 && character <= 127 && characters.size() < nameLength)
            characters.add ((juce::uint8) character);
    while (characters.size() < nameLength)
        characters.add (0);

    return presetSysEx ({ 0x08, 0x01, (juce::uint8) (slot & 0x7F) }, characters);
}

juce::MidiMessage ledFlash (int first, int second)
{
    return presetSysEx ({ 0x06, (juce::uint8) (first & 0x7F), (juce::uint8) (second & 0x7F) });
}

juce::MidiMessage requestNames() { return presetSysEx ({ 0x07, 0x7F }); }

bool isCommand (const juce::MidiMessage& message, int command)
{
    const auto* data = message.getRawData();
    const auto size = message.getRawDataSize();
    // The size test comes before the indexing. The last test rejects a message that ends where its
    // argument should be.
    return message.isSysEx() && size > argumentByte + 1 && QVT_Shared::hasMakerId (data, size) &&
           data[commandByte] == command && data[argumentByte] != sysExEnd;
}

std::optional<NameReport> readNameReport (const juce::MidiMessage& message)
{
    if (!isCommand (message, 0x03))
        return std::nullopt;

    const auto* data = message.getRawData();
    const auto size = message.getRawDataSize();
    juce::String name;
    // Bytes 41 42 00 give "AB"; a 0 or F7 straight at byte 7 gives an empty name, still reported.
    for (int i = nameByte; i < size && data[i] != 0 && data[i] != sysExEnd; ++i)
        name += (juce::juce_wchar) (data[i] & 0x7F);
    return NameReport { data[argumentByte], name };
}

bool isStoreAcknowledged (const juce::MidiMessage& message)
{
    return isCommand (message, 0x08) && message.getRawData()[argumentByte] == 2;
}

bool isIdentityReply (const juce::MidiMessage& message)
{
    return isCommand (message, 0x01) && message.getRawData()[argumentByte] == 2;
}
} // namespace TovinSynthPresetMessages
