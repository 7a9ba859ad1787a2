#pragma once

#include "support/MessagePump.h"
#include "support/SimulatedInstrument.h"

#include <juce_data_structures/juce_data_structures.h>

#include <vector>

/** Small readers for device tests: message bytes as numbers, what an instrument received, and a
    port on a device's bus that records what the device passes on. */
namespace DeviceProbe
{
/** The message's bytes as numbers (ints unless the test asks for another type). */
template <typename Byte = int>
std::vector<Byte> bytesOf (const juce::MidiMessage& message)
{
    const auto* data = message.getRawData();
    return std::vector<Byte> (data, data + message.getRawDataSize());
}

/** Messages as bytes in hex, one message after another: "b0 07 64 | c0 05". */
inline juce::String describe (const std::vector<std::vector<int>>& messages)
{
    juce::StringArray lines;
    for (const auto& bytes : messages)
    {
        juce::StringArray hex;
        for (const auto byte : bytes)
            hex.add (juce::String::toHexString (byte).paddedLeft ('0', 2));
        lines.add (hex.joinIntoString (" "));
    }
    return lines.joinIntoString (" | ");
}

/** Every message the instrument received, as bytes. */
inline std::vector<std::vector<int>> receivedBytes (const SimulatedInstrument& instrument)
{
    std::vector<std::vector<int>> result;

    for (const auto& received : instrument.getReceived())
        result.push_back (bytesOf (received.message));

    return result;
}

/** The channel messages the instrument received, as bytes (the handshake's SysEx left out). */
inline std::vector<std::vector<int>> receivedChannelMessages (const SimulatedInstrument& instrument)
{
    std::vector<std::vector<int>> result;
    for (const auto& bytes : receivedBytes (instrument))
        if (bytes.front() < 0xF0)
            result.push_back (bytes);
    return result;
}

/** The driven-clock times at which the instrument received each message. */
inline std::vector<double> receivedTimes (const SimulatedInstrument& instrument)
{
    std::vector<double> result;

    for (const auto& received : instrument.getReceived())
        result.push_back (received.timeMs);

    return result;
}

inline juce::String discoveryText (const juce::ValueTree& deviceTree, const char* property)
{
    return deviceTree.getChildWithName ("Discovery")[property].toString();
}

/** Runs the message loop until the property reads `value` (real time, at most 5 s). */
inline bool pumpUntilDiscovery (const juce::ValueTree& deviceTree, const char* property, const juce::String& value)
{
    return pumpMessagesUntil ([&] { return discoveryText (deviceTree, property) == value; });
}
} // namespace DeviceProbe
