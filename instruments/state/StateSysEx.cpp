/*
 * Checks the frame of a received SysEx message and does the small steps that model handlers share:
 * reading text and version bytes, updating the device handle and passing the message to the UI
 * listener. The template dispatch calls isFramed before it picks a handler, so the helpers read
 * fixed offsets without testing the length again. Lasting state sits in the MidiDevice passed in.
 */
#include "instruments/state/StateSysEx.h"

#include "core/shared/QVT_Sysex_Constants.h"
#include "core/shared/QVT_Sysex_Helpers.h"

#include <vector>

namespace StateSysEx
{
juce::String Message::textFrom (int from) const
{
    // Gathered, then made into a text once: a text grown by a character at a time allocates per
    // character. Each byte is one character; a zero byte adds none.
    std::vector<juce::juce_wchar> characters;
    // The extra one is room for the terminator; a start beyond the end counts as 0 and yields an
    // empty text.
    characters.reserve ((size_t) juce::jmax (0, size - from) + 1);

    for (int i = from; i < size && bytes[i] != QVT_Sysex::end; ++i)
        if (bytes[i] != 0)
            characters.push_back ((juce::juce_wchar) bytes[i]);

    characters.push_back (0);
    return juce::String (juce::CharPointer_UTF32 (characters.data()));
}

bool isFramed (const Message& message)
{
    if (message.bytes == nullptr || message.size < headerSize)
        return false;

    if (message.bytes[0] != QVT_Sysex::start || message.bytes[message.size - 1] != QVT_Sysex::end)
        return false;

    // Searches only between the first and last byte; a result equal to the searched length, such
    // as 7 for a 9-byte message, means no status byte was found.
    if (QVT_Shared::findStatusByte (message.bytes + 1, message.size - 2) != message.size - 2)
        return false;

    return QVT_Shared::hasMakerId (message.bytes, message.size);
}

void releaseChannelInput (MidiDevice& device, const juce::MidiMessage& message)
{
    if (QVT_Shared::hasMakerId (message.getRawData(), message.getRawDataSize()))
        device.channelInputHeld = false;
}

void notePatchAnswer (MidiDevice& device)
{
    if (device.stateReported)
        return;

    device.patchAnswered = true;
    device.stopTimer();
}

void forward (MidiDevice& device, const Message& message)
{
    device.notifyUiListener (message.message, message.size - 2, false);
}

void forwardWhole (MidiDevice& device, const Message& message)
{
    device.notifyUiListener (message.message, message.size, false);
}

juce::String logVersion (const MidiDevice& device, const Message& message, const juce::String& what)
{
    const auto text = juce::String (message.at (6)) + "." + juce::String (message.at (7));
    juce::Logger::writeToLog (juce::String (device.deviceIndex) + " - " + what + " Firmware Version: " + text);
    return text;
}

bool takeChannel (MidiDevice& device, const Message& message, const juce::String& name)
{
    constexpr int highestChannelByte = 15;
    const int byte = message.at (6);

    // Tested before anything changes, so a refused byte leaves the handle's channel as it was; 0
    // becomes channel 1 and 15 becomes 16.
    if (byte > highestChannelByte)
    {
        juce::Logger::writeToLog ("[" + name + "] no MIDI channel: " + juce::String (byte));
        return false;
    }

    juce::Logger::writeToLog (name + " MidiChannel = " + juce::String (device.midiChannel));
    device.midiChannel = byte + 1;
    forward (device, message);
    return true;
}
} // namespace StateSysEx
