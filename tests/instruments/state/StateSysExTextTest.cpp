// The names the state objects read out of a SysEx message: one character per byte, up to the
// closing F7, zero bytes adding none.

#include "instruments/state/StateSysEx.h"

#include <gtest/gtest.h>

#include <vector>

TEST (StateSysExText, OneCharacterPerByteUpToTheEnd)
{
    struct Case
    {
        const char* what;
        std::vector<juce::uint8> bytes;
        int from;
        juce::String text;
    };

    const Case cases[] {
        { "a name", { 0xF0, 0x10, 'A', 'b', ' ', '1', 0xF7 }, 2, "Ab 1" },
        { "from inside it", { 0xF0, 0x10, 'A', 'b', 0xF7 }, 3, "b" },
        { "a zero byte adds nothing", { 0xF0, 0x10, 'A', 0, 'b', 0xF7 }, 2, "Ab" },
        { "a byte above 0x7F is its own character",
          { 0xF0, 'A', 0xE9, 0xF7 },
          1,
          "A" + juce::String::charToString (0xE9) },
        { "up to the first F7", { 0xF0, 'A', 0xF7, 'B', 0xF7 }, 1, "A" },
        { "nothing from the F7 on", { 0xF0, 'A', 0xF7 }, 2, "" },
        { "nothing past the end", { 0xF0, 'A', 0xF7 }, 3, "" },
        { "an unclosed message to its end", { 0xF0, 'A', 'B' }, 1, "AB" },
    };

    for (const auto& c : cases)
    {
        const juce::MidiMessage midi (c.bytes.data(), (int) c.bytes.size());
        const StateSysEx::Message message (midi);
        EXPECT_EQ (message.textFrom (c.from), c.text) << c.what;
    }
}
