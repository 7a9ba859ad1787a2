/*
 * Checks the controller messages built for the wire, byte for byte, and then feeds an NRPN to
 * JUCE's own detector to show that a receiver puts it together again. The order of the four
 * messages matters as much as their bytes, because the detector reports a value as soon as the
 * data MSB arrives.
 */
#include "core/shared/QVT_Controller_Messages.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

namespace
{
using WireBytes = std::vector<int>;

// Widens each byte to int, so that the expected bytes can be written as plain numbers.
std::vector<WireBytes> wireOf (const std::array<juce::MidiMessage, 4>& messages)
{
    std::vector<WireBytes> all;
    for (const auto& m : messages)
        all.emplace_back (m.getRawData(), m.getRawData() + m.getRawDataSize());
    return all;
}
} // namespace

TEST (ControllerMessages, AnNrpnGoesOutAsCc99Cc98ThenTheDataLsbBeforeTheMsb)
{
    struct Case
    {
        int channel;
        // Order: parameter MSB, parameter LSB, value MSB, value LSB. So { 36, 3, 0, 5 } sends 5 on
        // controller 38 before 0 on controller 6.
        QVT_Controller_Messages::Nrpn numbers;
        std::vector<WireBytes> wire;
    };

    const Case cases[] = {
        { 2, { 36, 3, 0, 5 }, { { 0xB1, 99, 36 }, { 0xB1, 98, 3 }, { 0xB1, 38, 5 }, { 0xB1, 6, 0 } } },
        { 16, { 33, 127, 1, 0 }, { { 0xBF, 99, 33 }, { 0xBF, 98, 127 }, { 0xBF, 38, 0 }, { 0xBF, 6, 1 } } },
        // Only data bytes go out: every number is cut to seven bits, the channel kept within 1-16.
        { 1,
          { 0x80 | 35, 0x100, 0xFF, 0x85 },
          { { 0xB0, 99, 35 }, { 0xB0, 98, 0 }, { 0xB0, 38, 5 }, { 0xB0, 6, 0x7F } } },
        { 0, { 1, 2, 3, 4 }, { { 0xB0, 99, 1 }, { 0xB0, 98, 2 }, { 0xB0, 38, 4 }, { 0xB0, 6, 3 } } },
        { 17, { 1, 2, 3, 4 }, { { 0xBF, 99, 1 }, { 0xBF, 98, 2 }, { 0xBF, 38, 4 }, { 0xBF, 6, 3 } } },
    };

    for (const auto& c : cases)
        EXPECT_EQ (wireOf (QVT_Controller_Messages::nrpn (c.channel, c.numbers)), c.wire) << c.channel;
}

TEST (ControllerMessages, AReceiverCompletesTheFourteenBitValueOnTheLastMessage)
{
    juce::MidiRPNDetector detector;
    const auto messages = QVT_Controller_Messages::nrpn (3, { 0x24, 0x03, 0x12, 0x34 });

    juce::MidiRPNMessage completed {};
    for (size_t i = 0; i < messages.size(); ++i)
    {
        const auto& m = messages[i];
        const auto done = detector.parseControllerMessage (m.getChannel(), m.getControllerNumber(),
                                                           m.getControllerValue(), completed);
        // Only the fourth message may complete it. With the MSB sent before the LSB, the detector
        // would finish one message early with the 7-bit value 0x12.
        EXPECT_EQ (done, i == messages.size() - 1) << i;
        EXPECT_TRUE (QVT_Controller_Messages::isNrpnController (m.getControllerNumber())) << i;
    }

    EXPECT_EQ (completed.channel, 3);
    EXPECT_TRUE (completed.isNRPN);
    EXPECT_TRUE (completed.is14BitValue);
    // 36 * 128 + 3 = 4611; the value below is 18 * 128 + 52 = 2356.
    EXPECT_EQ (completed.parameterNumber, (0x24 << 7) | 0x03);
    EXPECT_EQ (completed.value, (0x12 << 7) | 0x34);
}

TEST (ControllerMessages, AControlChangeKeepsItsBytesWithinDataRange)
{
    // Same limits as for an NRPN: 0x87 is cut to 7, 0x85 to 5, and channel 0 goes out as channel
    // 1.
    const std::tuple<int, int, int, WireBytes> cases[] = {
        { 1, 74, 64, { 0xB0, 74, 64 } },
        { 16, 33, 127, { 0xBF, 33, 127 } },
        { 2, 0x80 | 7, 0x80 | 5, { 0xB1, 7, 5 } },
        { 0, 1, 2, { 0xB0, 1, 2 } },
    };

    for (const auto& [channel, controller, value, wire] : cases)
    {
        const auto m = QVT_Controller_Messages::controlChange (channel, controller, value);
        EXPECT_EQ (WireBytes (m.getRawData(), m.getRawData() + m.getRawDataSize()), wire) << controller;
    }
}
