// The send thread, measured at the simulated instrument with the driven clock the thread reads:
// order, pacing, many producers, and what happens when the port or the thread goes away.

#include <gtest/gtest.h>

#include "core/midi/QVT_Midi_Transmitter.h"
#include "support/HeldClock.h"
#include "support/MessagePump.h"
#include "support/NumberedMessage.h"
#include "support/SimulatedInstrument.h"
#include "support/VirtualMidiRig.h"

namespace
{
struct MidiTransmitterTest : testing::Test
{
    MidiTransmitterTest()
    {
        instrument.acceptSilently ([] (const juce::MidiMessage& m) { return m.isController(); });
    }

    std::unique_ptr<QVT_Midi_Transmitter> openTransmitter()
    {
        return std::make_unique<QVT_Midi_Transmitter> (instrument.getHostOutput().identifier, rig.context());
    }

    VirtualMidiRig rig;
    ManualClock& clock = rig.clock;
    SimulatedInstrument instrument { rig.ports, "Synth", rig.clock };
};
} // namespace

TEST_F (MidiTransmitterTest, ThrottlePacesConsecutiveSendsInQueueOrder)
{
    struct Case
    {
        int throttleMs;
        double expectedGapMs; // with driven time each wait is exactly one whole throttle
    };

    // Up to 2 ms the messages leave back to back; above, each waits one whole throttle period.
    for (const auto& c : { Case { 0, 0.0 }, Case { 1, 0.0 }, Case { 2, 0.0 }, Case { 3, 3.0 }, Case { 20, 20.0 } })
    {
        SimulatedInstrument target (rig.ports, "Paced", clock);
        target.acceptSilently ([] (const juce::MidiMessage&) { return true; });
        QVT_Midi_Transmitter transmitter (target.getHostOutput().identifier, rig.context());
        transmitter.setMillisecondSendThrottle (c.throttleMs);

        constexpr int count = 6;
        for (int n = 0; n < count; ++n)
            transmitter.send (numbered (n));
        ASSERT_TRUE (target.waitForReceived (count));

        const auto received = target.getReceived();
        ASSERT_EQ (received.size(), (size_t) count);
        for (int n = 0; n < count; ++n)
        {
            EXPECT_EQ (received[(size_t) n].message.getControllerValue(), n) << "throttle " << c.throttleMs;
            if (n > 0)
            {
                EXPECT_DOUBLE_EQ (received[(size_t) n].timeMs - received[(size_t) n - 1].timeMs, c.expectedGapMs)
                    << "throttle " << c.throttleMs << ", message " << n;
            }
        }
    }
}

TEST (MidiTransmitter, FirstMessageLeavesAtOnceWhateverTheClockReads)
{
    VirtualMidiRig rig; // its clock reads 0, as close to "never sent" as a clock gets
    SimulatedInstrument instrument (rig.ports, "Synth", rig.clock);
    instrument.acceptSilently ([] (const juce::MidiMessage&) { return true; });
    QVT_Midi_Transmitter transmitter (instrument.getHostOutput().identifier, rig.context());
    transmitter.setMillisecondSendThrottle (20);

    transmitter.send (numbered (0));
    transmitter.send (numbered (1));
    ASSERT_TRUE (instrument.waitForReceived (2));
    EXPECT_DOUBLE_EQ (instrument.getReceived()[0].timeMs, 0.0);
    EXPECT_DOUBLE_EQ (instrument.getReceived()[1].timeMs, 20.0);
}

// Without a send thread the message thread hands the messages over: those due within `send`, the
// rest as the driven clock reaches them, first in first out and at the thread's pace; a message sent
// while the output takes another (an instrument that answers at once) is queued, not sent inside.
TEST (MidiTransmitter, OnTheCallersThreadMessagesLeaveInOrderAtTheThreadsPace)
{
    for (const auto throttleMs : { 0, 3, 20 })
    {
        VirtualMidiRig rig;
        std::unique_ptr<QVT_Midi_Transmitter> transmitter;
        std::vector<std::pair<double, int>> received; // when, which
        const auto output =
            rig.ports.publishOutput ("Answering",
                                     [&] (const juce::MidiMessage& message)
                                     {
                                         received.emplace_back (rig.clock.nowMs(), message.getControllerValue());
                                         if (message.getControllerValue() == 0)
                                             transmitter->send (numbered (100));
                                     });
        transmitter = std::make_unique<QVT_Midi_Transmitter> (
            output->getInfo().identifier,
            QVT_Midi_Context { rig.ports, rig.clock, rig.clock, QVT_Midi_Context::Sending::onCallersThread });
        transmitter->setMillisecondSendThrottle (throttleMs);

        for (int n = 0; n < 3; ++n)
            transmitter->send (numbered (n));
        EXPECT_EQ (received.size(), throttleMs <= 2 ? 4u : 1u) << "throttle " << throttleMs;
        EXPECT_EQ (QVT_Midi_Transmitter::anyHoldsUnsent(), throttleMs > 2);

        for (int ms = 0; ms < 100; ++ms)
            rig.clock.advance (1.0);

        const auto gapMs = throttleMs <= 2 ? 0.0 : (double) throttleMs;
        const std::vector<std::pair<double, int>> expected {
            { 0.0, 0 }, { gapMs, 100 }, { 2 * gapMs, 1 }, { 3 * gapMs, 2 }
        };
        EXPECT_EQ (received, expected) << "throttle " << throttleMs;
        EXPECT_FALSE (QVT_Midi_Transmitter::anyHoldsUnsent());

        transmitter->stop();
        transmitter->send (numbered (1));
        EXPECT_FALSE (transmitter->isRunning());
        EXPECT_EQ (received.size(), 4u) << "nothing leaves a stopped transmitter";
    }
}

TEST_F (MidiTransmitterTest, ProducersOnSeveralThreadsLoseAndReorderNothing)
{
    auto transmitter = openTransmitter();
    constexpr int producers = 4;
    constexpr int perProducer = 3000;

    // Each producer numbers its messages on its own channel: controller and value carry the count.
    std::vector<std::thread> threads;
    for (int p = 0; p < producers; ++p)
        threads.emplace_back (
            [&transmitter, p]
            {
                for (int n = 0; n < perProducer; ++n)
                    transmitter->send (juce::MidiMessage::controllerEvent (p + 1, n >> 7, n & 127));
            });
    for (auto& thread : threads)
        thread.join();

    ASSERT_TRUE (instrument.waitForReceived (producers * perProducer));
    const auto received = instrument.getReceived();
    ASSERT_EQ (received.size(), (size_t) (producers * perProducer));

    int next[producers] {};
    for (const auto& r : received)
    {
        const auto p = r.message.getChannel() - 1;
        ASSERT_EQ ((r.message.getControllerNumber() << 7) | r.message.getControllerValue(), next[p])
            << "producer " << p;
        ++next[p];
    }
}

TEST_F (MidiTransmitterTest, SysExLeavesWhole)
{
    auto transmitter = openTransmitter();
    instrument.acceptSilently ([] (const juce::MidiMessage& m) { return m.isSysEx(); });

    juce::MemoryBlock data;
    for (int i = 0; i < 300; ++i)
        data.append (std::array<juce::uint8, 1> { (juce::uint8) (i & 0x7f) }.data(), 1);
    const auto sysEx = juce::MidiMessage::createSysExMessage (data.getData(), (int) data.getSize());

    transmitter->send (sysEx);
    ASSERT_TRUE (instrument.waitForReceived (1));
    const auto received = instrument.getReceived().front().message;
    ASSERT_EQ (received.getRawDataSize(), sysEx.getRawDataSize());
    EXPECT_EQ (std::memcmp (received.getRawData(), sysEx.getRawData(), (size_t) sysEx.getRawDataSize()), 0);
}

TEST_F (MidiTransmitterTest, StoppingDiscardsTheQueueAndLaterSendsGoNowhere)
{
    auto transmitter = openTransmitter();

    // Hold the send thread inside its first send while more messages queue up behind it.
    SimulatedInstrument gate (rig.ports, "Gate", clock);
    std::promise<void> entered, release;
    auto released = release.get_future().share();
    std::atomic<int> arrivals { 0 };
    gate.acceptSilently (
        [&] (const juce::MidiMessage&)
        {
            if (arrivals++ == 0)
            {
                entered.set_value();
                released.wait();
            }
            return true;
        });

    QVT_Midi_Transmitter held (gate.getHostOutput().identifier, rig.context());
    held.send (numbered (0));
    entered.get_future().wait();
    for (int n = 1; n <= 5; ++n)
        held.send (numbered (n));

    held.requestStop();
    release.set_value();
    held.stop();

    EXPECT_FALSE (held.isRunning());
    held.send (numbered (6));
    EXPECT_EQ (gate.getReceived().size(), 1u) << "only the message in flight left";

    // A stopped transmitter beside a live one does not disturb it.
    transmitter->send (numbered (7));
    ASSERT_TRUE (instrument.waitForReceived (1));
}

TEST_F (MidiTransmitterTest, WhatAnyTransmitterHoldsIsKnownUntilItIsHandedOverOrDropped)
{
    const auto nothingUnsent = [] { return !QVT_Midi_Transmitter::anyHoldsUnsent(); };
    auto idle = openTransmitter();
    EXPECT_FALSE (QVT_Midi_Transmitter::anyHoldsUnsent());

    // A message not yet due waits while the clock its transmitter reads stands still.
    HeldClock held;
    SimulatedInstrument paced (rig.ports, "Paced", clock);
    paced.acceptSilently ([] (const juce::MidiMessage&) { return true; });
    QVT_Midi_Transmitter slow (paced.getHostOutput().identifier, { rig.ports, held, clock });
    slow.setMillisecondSendThrottle (20);
    slow.send (numbered (0));
    slow.send (numbered (1));
    ASSERT_TRUE (paced.waitForReceived (1));
    EXPECT_TRUE (QVT_Midi_Transmitter::anyHoldsUnsent()) << "the second message is not due yet";
    held.letFlow();
    ASSERT_TRUE (pumpMessagesUntil (nothingUnsent));
    EXPECT_EQ (paced.getReceived().size(), 2u);

    // A message counts until the output has taken it in.
    SimulatedInstrument gate (rig.ports, "Gate", clock);
    std::promise<void> entered, release;
    auto released = release.get_future().share();
    gate.acceptSilently (
        [&] (const juce::MidiMessage&)
        {
            entered.set_value();
            released.wait();
            return true;
        });
    QVT_Midi_Transmitter gated (gate.getHostOutput().identifier, rig.context());
    gated.send (numbered (0));
    entered.get_future().wait();
    EXPECT_TRUE (QVT_Midi_Transmitter::anyHoldsUnsent()) << "the message being handed over";
    release.set_value();
    ASSERT_TRUE (pumpMessagesUntil (nothingUnsent));

    // A stopped transmitter holds nothing: what it is given never leaves.
    gated.stop();
    gated.send (numbered (1));
    EXPECT_FALSE (QVT_Midi_Transmitter::anyHoldsUnsent());
}

TEST_F (MidiTransmitterTest, MissingOrVanishedOutputDropsMessagesWithoutHarm)
{
    QVT_Midi_Transmitter nowhere ("-", rig.context());
    EXPECT_FALSE (nowhere.isOutputOpen());
    for (int n = 0; n < 10; ++n)
        nowhere.send (numbered (n));

    auto transmitter = openTransmitter();
    EXPECT_TRUE (transmitter->isOutputOpen());
    transmitter->send (numbered (0));
    ASSERT_TRUE (instrument.waitForReceived (1));

    instrument.withdraw(); // unplugged while open
    for (int n = 1; n < 10; ++n)
        transmitter->send (numbered (n));

    // A fresh instrument under the same name is a different port: the old transmitter never finds it.
    SimulatedInstrument replugged (rig.ports, "Synth", clock);
    transmitter.reset(); // stopping drains nothing more into the old port
    EXPECT_EQ (instrument.getReceived().size(), 1u);
    EXPECT_TRUE (replugged.getReceived().empty());
}
