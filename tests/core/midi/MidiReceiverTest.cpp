// Messages from a virtual input reach the listener on the message thread, in order, and never reach
// a listener that has gone.

#include <gtest/gtest.h>

#include "core/midi/QVT_Message_Numbers.h"
#include "core/midi/QVT_Midi_Receiver.h"
#include "core/midi/QVT_Virtual_Midi_Port_Layer.h"
#include "support/MessagePump.h"
#include "support/NumberedMessage.h"

#include <algorithm>
#include <atomic>
#include <set>
#include <thread>

namespace
{
/** What a note counts as among the recorded controller values. */
constexpr int notePlayed = 1000;

struct RecordingListener : QVT_Midi_Receiver::Listener
{
    void midiMessageReceived (juce::MidiMessage message) override
    {
        EXPECT_TRUE (juce::MessageManager::getInstance()->isThisTheMessageThread());
        received.add (message.isController() ? message.getControllerValue() : notePlayed + message.getNoteNumber());
        if (onMessage)
            onMessage();
    }

    juce::Array<int> received;
    std::function<void()> onMessage;
};

struct MidiReceiverTest : testing::Test
{
    QVT_Virtual_Midi_Port_Layer ports;
    std::unique_ptr<QVT_Virtual_Midi_Port_Layer::Source> instrument = ports.publishInput ("Synth");
    RecordingListener listener;

    std::unique_ptr<QVT_Midi_Receiver> open (QVT_Midi_Receiver::Listener* target = nullptr)
    {
        return std::make_unique<QVT_Midi_Receiver> (target != nullptr ? target : &listener,
                                                    instrument->getInfo().identifier, ports);
    }
};
} // namespace

TEST_F (MidiReceiverTest, MessagesArrivingBeforeOneUpdateAreDeliveredInOrder)
{
    auto receiver = open();
    ASSERT_TRUE (receiver->isOpen());

    std::thread inputThread (
        [this]
        {
            for (int n = 0; n < 3; ++n)
                instrument->send (numbered (n));
        });
    inputThread.join();
    EXPECT_TRUE (listener.received.isEmpty()) << "delivery waits for the message thread";

    ASSERT_TRUE (pumpMessagesUntil ([&] { return listener.received.size() == 3; }));
    EXPECT_EQ (listener.received, juce::Array<int> ({ 0, 1, 2 }));
}

TEST_F (MidiReceiverTest, EveryReceiverOnAPortHandsOutAMessageUnderTheOneNumberThePortGaveIt)
{
    // A receiver opened after the first message never sees its number; the ones both hear carry the
    // same numbers in both, each later one higher, whichever receiver hands it out first.
    struct Numbering : QVT_Midi_Receiver::Listener
    {
        void midiMessageReceived (juce::MidiMessage) override { numbers.push_back (QVT_Message_Numbers::handedOut()); }
        std::vector<long> numbers;
    } first, second;
    auto firstReceiver = open (&first);
    instrument->send (numbered (0));
    auto secondReceiver = open (&second);
    instrument->send (numbered (1));
    instrument->send (numbered (2));
    ASSERT_TRUE (pumpMessagesUntil ([&] { return first.numbers.size() == 3 && second.numbers.size() == 2; }));

    EXPECT_TRUE (std::is_sorted (first.numbers.begin(), first.numbers.end()));
    EXPECT_EQ (std::set<long> (first.numbers.begin(), first.numbers.end()).size(), 3u);
    EXPECT_NE (first.numbers.front(), QVT_Message_Numbers::none);
    EXPECT_EQ (second.numbers, std::vector<long> (first.numbers.begin() + 1, first.numbers.end()));
    EXPECT_EQ (QVT_Message_Numbers::handedOut(), QVT_Message_Numbers::none) << "outside a hand-over";
}

TEST_F (MidiReceiverTest, ManyMessagesFromTheInputThreadKeepTheirOrder)
{
    auto receiver = open();
    constexpr int count = 5000;

    std::thread inputThread (
        [this]
        {
            for (int n = 0; n < count; ++n)
                instrument->send (numbered (n % 128));
        });
    ASSERT_TRUE (pumpMessagesUntil ([&] { return listener.received.size() >= count; }));
    inputThread.join();

    ASSERT_EQ (listener.received.size(), count);
    for (int n = 0; n < count; ++n)
        ASSERT_EQ (listener.received[n], n % 128) << "at " << n;
}

TEST_F (MidiReceiverTest, ListenerDestroyedWhileABatchIsPendingHearsNothing)
{
    auto gone = std::make_unique<RecordingListener>();
    auto receiver = open (gone.get());

    instrument->send (numbered (1));
    instrument->send (numbered (2));
    gone.reset();
    pumpPendingMessages();

    // A new listener hears only what arrives from now on: the dropped batch is not replayed.
    receiver->setListener (&listener);
    instrument->send (numbered (3));
    ASSERT_TRUE (pumpMessagesUntil ([&] { return !listener.received.isEmpty(); }));
    pumpPendingMessages();
    EXPECT_EQ (listener.received, juce::Array<int> ({ 3 }));
}

TEST_F (MidiReceiverTest, CloseSilencesForGoodIncludingWhatIsBuffered)
{
    auto receiver = open();
    instrument->send (numbered (1));
    receiver->close();
    instrument->send (numbered (2));
    pumpPendingMessages();

    EXPECT_FALSE (receiver->isOpen());
    EXPECT_TRUE (listener.received.isEmpty());
}

TEST_F (MidiReceiverTest, ListenerClosingOrDestroyingTheReceiverMidBatchStopsTheBatch)
{
    for (const bool destroy : { false, true })
    {
        listener.received.clear();
        auto receiver = open();
        listener.onMessage = [&]
        {
            if (destroy)
                receiver.reset();
            else
                receiver->close();
        };

        for (int n = 0; n < 3; ++n)
            instrument->send (numbered (n));
        ASSERT_TRUE (pumpMessagesUntil ([&] { return !listener.received.isEmpty(); }));
        pumpPendingMessages();

        EXPECT_EQ (listener.received, juce::Array<int> ({ 0 })) << (destroy ? "destroyed" : "closed");
        listener.onMessage = nullptr;
    }
}

TEST_F (MidiReceiverTest, UnknownIdentifierOrVanishedPortLeavesItSilent)
{
    for (const auto* identifier : { "-", "", "<error>", "no-such-port" })
    {
        QVT_Midi_Receiver receiver (&listener, identifier, ports);
        EXPECT_FALSE (receiver.isOpen()) << identifier;
    }

    auto receiver = open();
    instrument.reset(); // the port vanishes while open
    pumpPendingMessages();
    EXPECT_TRUE (receiver->isOpen());
    EXPECT_TRUE (listener.received.isEmpty());
}

TEST_F (MidiReceiverTest, AReceiverDestroyedByAnotherOnesListenerHearsNothingMore)
{
    // Receivers hand their input over together: one that goes while another's listener runs
    // must not be reached, whichever of them comes first.
    for (const bool destroyerFirst : { true, false })
    {
        auto secondInstrument = ports.publishInput ("Second synth");
        RecordingListener destroyer, destroyed;
        std::unique_ptr<QVT_Midi_Receiver> victim;
        auto killer = open (&destroyer);
        victim = std::make_unique<QVT_Midi_Receiver> (&destroyed, secondInstrument->getInfo().identifier, ports);
        destroyer.onMessage = [&] { victim.reset(); };

        std::thread inputThread (
            [&]
            {
                auto& firstSender = destroyerFirst ? *instrument : *secondInstrument;
                auto& secondSender = destroyerFirst ? *secondInstrument : *instrument;
                firstSender.send (numbered (1));
                secondSender.send (numbered (2));
            });
        inputThread.join();
        ASSERT_TRUE (pumpMessagesUntil ([&] { return !destroyer.received.isEmpty(); }));
        pumpPendingMessages();

        EXPECT_EQ (victim, nullptr);
        if (destroyerFirst)
            EXPECT_TRUE (destroyed.received.isEmpty()) << "the second receiver was gone before its turn";
        else
            EXPECT_EQ (destroyed.received, juce::Array<int> ({ 1 }));
    }
}

TEST_F (MidiReceiverTest, WhileDisplayFramesComeControlChangesWaitForTheNextAndTheRestGoesAtOnce)
{
    auto receiver = open();
    QVT_Midi_Receiver::DisplayFrames frames;
    frames.begin();

    instrument->send (numbered (1));
    instrument->send (numbered (2));
    pumpMessagesFor (20);
    EXPECT_TRUE (listener.received.isEmpty()) << "control changes wait for the next frame";

    frames.begin();
    EXPECT_EQ (listener.received, juce::Array<int> ({ 1, 2 }));

    // A note goes at once, with the control change that waits before it.
    instrument->send (numbered (3));
    instrument->send (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100));
    ASSERT_TRUE (pumpMessagesUntil ([&] { return listener.received.size() == 4; }));
    EXPECT_EQ (listener.received, juce::Array<int> ({ 1, 2, 3, notePlayed + 60 }));
}

TEST_F (MidiReceiverTest, WhatAnyReceiverHoldsIsKnownUntilItIsDeliveredOrDropped)
{
    auto receiver = open();
    auto otherInstrument = ports.publishInput ("Other synth");
    RecordingListener otherListener;
    QVT_Midi_Receiver other (&otherListener, otherInstrument->getInfo().identifier, ports);
    EXPECT_FALSE (QVT_Midi_Receiver::anyHoldsUndelivered());

    // A control change waiting for the next frame, on either receiver.
    QVT_Midi_Receiver::DisplayFrames frames;
    frames.begin();
    otherInstrument->send (numbered (1));
    pumpMessagesFor (20);
    EXPECT_TRUE (QVT_Midi_Receiver::anyHoldsUndelivered()) << "a control change waits for the next frame";
    frames.begin();
    EXPECT_FALSE (QVT_Midi_Receiver::anyHoldsUndelivered());
    EXPECT_EQ (otherListener.received, juce::Array<int> ({ 1 }));

    // A note, until the message thread takes it.
    instrument->send (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100));
    EXPECT_TRUE (QVT_Midi_Receiver::anyHoldsUndelivered());
    ASSERT_TRUE (pumpMessagesUntil ([] { return !QVT_Midi_Receiver::anyHoldsUndelivered(); }));
    EXPECT_EQ (listener.received, juce::Array<int> ({ notePlayed + 60 }));

    // A closed receiver holds nothing: what it buffered is dropped.
    instrument->send (numbered (2));
    receiver->close();
    EXPECT_FALSE (QVT_Midi_Receiver::anyHoldsUndelivered());
}

TEST_F (MidiReceiverTest, WhenDisplayFramesStopWhatWaitsGoesAndSoDoesEverythingAfter)
{
    // The frames end when their object ends them, or when none comes for a while (a window closed).
    for (const bool ended : { true, false })
    {
        listener.received.clear();
        auto receiver = open();
        QVT_Midi_Receiver::DisplayFrames frames;
        frames.begin();
        instrument->send (numbered (1));

        if (ended)
            frames.end();
        ASSERT_TRUE (pumpMessagesUntil ([&] { return listener.received.size() == 1; })) << ended;

        instrument->send (numbered (2));
        pumpMessagesFor (20);
        EXPECT_EQ (listener.received, juce::Array<int> ({ 1, 2 })) << ended;
    }
}

namespace
{
/** Several instruments, each on an input of its own with a receiver and a listener, each streaming
    from a thread of its own. Message `n` of an input is a control change of value `n % 128`, or a
    note of that number where `isNote (n)`. */
struct StreamingInputs
{
    StreamingInputs (QVT_Virtual_Midi_Port_Layer& ports, int count)
        : listeners ((size_t) count)
    {
        for (int i = 0; i < count; ++i)
        {
            sources.push_back (ports.publishInput ("Synth " + juce::String (i)));
            receivers.push_back (std::make_unique<QVT_Midi_Receiver> (&listeners[(size_t) i],
                                                                      sources.back()->getInfo().identifier, ports));
        }
    }

    static bool isNote (int n) { return n % 100 == 99; }

    static int recorded (int n) { return isNote (n) ? notePlayed + n % 128 : n % 128; }

    static juce::MidiMessage message (int n)
    {
        return isNote (n) ? juce::MidiMessage::noteOn (1, n % 128, (juce::uint8) 100) : numbered (n % 128);
    }

    /** Each input sends messages `first` to `first + count - 1` from its own thread, all at once. */
    std::vector<std::thread> stream (int first, int count)
    {
        std::vector<std::thread> threads;
        for (auto& source : sources)
            threads.emplace_back (
                [&source, first, count]
                {
                    for (int n = first; n < first + count; ++n)
                        source->send (message (n));
                });
        return threads;
    }

    static void join (std::vector<std::thread>& threads)
    {
        for (auto& thread : threads)
            thread.join();
    }

    bool eachReceived (int count) const
    {
        return std::all_of (listeners.begin(), listeners.end(),
                            [count] (const auto& listener) { return listener.received.size() >= count; });
    }

    /** Whether every listener heard messages 0 to `count - 1` of its input, each once, in order. */
    testing::AssertionResult eachHeardInOrder (int count) const
    {
        for (size_t i = 0; i < listeners.size(); ++i)
        {
            const auto& received = listeners[i].received;
            if (received.size() != count)
                return testing::AssertionFailure() << "input " << i << " delivered " << received.size();
            for (int n = 0; n < count; ++n)
                if (received[n] != recorded (n))
                    return testing::AssertionFailure() << "input " << i << " at " << n << ": " << received[n];
        }
        return testing::AssertionSuccess();
    }

    std::vector<std::unique_ptr<QVT_Virtual_Midi_Port_Layer::Source>> sources;
    std::vector<RecordingListener> listeners;
    std::vector<std::unique_ptr<QVT_Midi_Receiver>> receivers;
};
} // namespace

TEST_F (MidiReceiverTest, ManyInputsStreamingWhileTheMessageThreadTakesThemDeliverEachMessageOnceInOrder)
{
    // An input announces only its first message since its last delivery (and the first that may not
    // wait for a frame): deliveries that overlap the streams, with display frames or without, must
    // still hand over every message once.
    constexpr int inputCount = 8, perInput = 3000;

    for (const bool framesCome : { false, true })
    {
        StreamingInputs inputs (ports, inputCount);
        QVT_Midi_Receiver::DisplayFrames frames;
        auto threads = inputs.stream (0, perInput);
        const auto allDelivered = pumpMessagesUntil (
            [&]
            {
                if (framesCome)
                    frames.begin();
                return inputs.eachReceived (perInput);
            },
            20000);
        StreamingInputs::join (threads);
        frames.end();
        pumpPendingMessages();

        EXPECT_TRUE (allDelivered) << "frames " << framesCome;
        EXPECT_TRUE (inputs.eachHeardInOrder (perInput)) << "frames " << framesCome;
    }
}

TEST_F (MidiReceiverTest, WhatManyInputsSendBeforeTheMessageThreadLooksWakesItOnce)
{
    constexpr int inputCount = 8, perBatch = 50;
    StreamingInputs inputs (ports, inputCount);
    pumpPendingMessages();

    // Twice: the first delivery makes each input announce its next batch afresh.
    for (int batch = 0; batch < 2; ++batch)
    {
        const auto waitingBefore = postedMessagesWaiting();
        auto threads = inputs.stream (batch * perBatch, perBatch);
        StreamingInputs::join (threads);
        EXPECT_EQ (postedMessagesWaiting(), waitingBefore + 1) << "batch " << batch;

        ASSERT_TRUE (pumpMessagesUntil ([&] { return inputs.eachReceived ((batch + 1) * perBatch); }));
    }
    pumpPendingMessages();
    EXPECT_TRUE (inputs.eachHeardInOrder (2 * perBatch));
}

TEST_F (MidiReceiverTest, AnInputStillStreamingAfterTheEndDoesNoHarm)
{
    // A host may shut the framework down, or quit altogether, while a receiver it never let go of
    // still gets messages. Run in a process of its own (started afresh, not forked from this one's
    // threads), which ends with the stream still running.
    GTEST_FLAG_SET (death_test_style, "threadsafe");

    for (const bool frameworkShutDownFirst : { false, true })
    {
        EXPECT_EXIT (
            {
                auto receiver = open();
                std::atomic<bool> streamed { false };
                std::thread (
                    [this, &streamed]
                    {
                        for (int n = 0;; ++n)
                        {
                            instrument->send (numbered (n % 128));
                            streamed = true;
                            // Paced, so what piles up unheard stays small for the exit's leak check.
                            std::this_thread::sleep_for (std::chrono::microseconds (50));
                        }
                    })
                    .detach();
                pumpMessagesUntil ([&] { return streamed && listener.received.size() > 100; });

                if (frameworkShutDownFirst)
                {
                    juce::shutdownJuce_GUI();
                    juce::Thread::sleep (20);
                }
                std::exit (0);
            },
            testing::ExitedWithCode (0), "")
            << (frameworkShutDownFirst ? "framework shut down, then the process quits" : "the process quits");
    }
}
