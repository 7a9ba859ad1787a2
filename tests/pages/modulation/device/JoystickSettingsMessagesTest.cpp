/*
 * Checks the joystick settings messages in both directions: the exact bytes of an outgoing range
 * setting, and what read takes from incoming ones. Incoming messages are built by sysEx at chosen
 * lengths, so that a value is expected only if its byte lies inside the message.
 */
#include "pages/modulation/device/JoystickSettingsMessages.h"
#include "support/models/DeviceProbe.h"

#include <gtest/gtest.h>

namespace
{
// Positions in bytesAt count from the F0, as in the whole message, and dataSize counts the bytes
// between F0 and F7. It must be at least 5 to hold the header, and no position may exceed it;
// bytes not listed stay zero.
juce::MidiMessage sysEx (int type, std::initializer_list<std::pair<int, int>> bytesAt, int dataSize)
{
    std::vector<juce::uint8> body ((size_t) dataSize, 0);
    const juce::uint8 header[] = { 0x00, 0x51, 0x56, 0x1a, (juce::uint8) type };
    std::copy (std::begin (header), std::end (header), body.begin());
    for (const auto& [index, value] : bytesAt)
        body[(size_t) index - 1] = (juce::uint8) value; // body index = message index - 1 (F0)
    return juce::MidiMessage::createSysExMessage (body.data(), (int) body.size());
}
} // namespace

TEST (JoystickSettingsMessages, TheRangeGoesOutWithEachModelsByte)
{
    for (const auto model : { 0x18, 0x19, 0x1a, 0x1b })
        EXPECT_EQ (DeviceProbe::bytesOf<juce::uint8> (JoystickSettingsMessages::rangeMessage (model, 12)),
                   (std::vector<juce::uint8> { 0xf0, 0x00, 0x51, 0x56, (juce::uint8) model, 0x22, 0x0c, 0xf7 }));
}

TEST (JoystickSettingsMessages, OnlyBytesTheMessageHoldsAreRead)
{
    struct Case
    {
        const char* what;
        juce::MidiMessage message;
        std::optional<int> range;
        std::optional<bool> zLocking;
    };
    // A dump gives the range at byte 23 and Z Locking at byte 56. With a dataSize of 55, position
    // 56 is the closing F7, which must not be taken for a setting; with 56 it is a real zero and
    // reads as off.
    const Case cases[] = {
        { "range setting", sysEx (0x22, { { 6, 5 } }, 6), 5, std::nullopt },
        { "range setting without its byte", sysEx (0x22, {}, 5), std::nullopt, std::nullopt },
        { "Z Locking on", sysEx (0x4d, { { 6, 1 } }, 6), std::nullopt, true },
        { "Z Locking off", sysEx (0x4d, { { 6, 0 } }, 6), std::nullopt, false },
        { "Z Locking without its byte", sysEx (0x4d, {}, 5), std::nullopt, std::nullopt },
        { "whole settings dump", sysEx (0x2e, { { 23, 7 }, { 56, 1 } }, 60), 7, true },
        { "settings dump that ends at byte 48", sysEx (0x2e, { { 23, 9 } }, 48), 9, std::nullopt },
        { "settings dump that ends at byte 55", sysEx (0x2e, { { 23, 9 } }, 55), 9, std::nullopt },
        { "settings dump that ends at byte 56", sysEx (0x2e, { { 23, 9 } }, 56), 9, false },
        { "other type", sysEx (0x21, { { 6, 3 }, { 23, 3 } }, 60), std::nullopt, std::nullopt },
    };
    for (const auto& c : cases)
    {
        const auto report = JoystickSettingsMessages::read (c.message);
        EXPECT_EQ (report.range, c.range) << c.what;
        EXPECT_EQ (report.zLocking, c.zLocking) << c.what;
    }

    // A message that is not SysEx gives type 0, even with 0x22, the range setting's type, among
    // its bytes.
    EXPECT_EQ (JoystickSettingsMessages::read (juce::MidiMessage::controllerEvent (1, 34, 0x22)).type, 0);
}
