// The sequencer's send queue on a driven clock: its pace, its bulk bracket, and what it does
// without a frame to send through.

#include "SequencerTestSupport.h"

#include <gtest/gtest.h>

using namespace SequencerTest;

namespace
{
struct Queue
{
    Queue() { queue.setSequencerListener (&log); }

    // Queues the whole list without moving the clock, so nothing can tick in between. Whatever the
    // log holds right after this call was sent from inside queueMessage itself.
    void queueAll (const std::vector<juce::MidiMessage>& messages)
    {
        for (const auto& message : messages)
            queue.queueMessage (message);
    }

    // Declaration order matters: the log and the queue both take the clock, so it is built first.
    // On destruction the queue goes first, before the log it sends to and the clock it runs on.
    ManualClock clock;
    SendLog log { clock };
    SequencerInterface queue { clock };
};

std::vector<double> timesOf (const std::vector<Sent>& sent)
{
    std::vector<double> times;
    for (const auto& s : sent)
        times.push_back (s.timeMs);
    return times;
}

// Edits 0 to count - 1 in ascending order. Calling it again gives the same list, so a test can
// queue one copy and compare the log with another.
std::vector<juce::MidiMessage> stepEdits (int count)
{
    std::vector<juce::MidiMessage> edits;
    for (int i = 0; i < count; ++i)
        edits.push_back (stepEdit (i));
    return edits;
}
} // namespace

TEST (SequencerInterface, PacesChannelMessagesAt2MsAndWaits20MsAfterSysEx)
{
    Queue q;
    const auto cc = juce::MidiMessage::controllerEvent (1, 67, 32);
    const auto nrpn = SequenceMessages::stepValue (1, 5, 90);
    q.queueAll ({ nrpn.begin(), nrpn.end() });
    // Three step edits are too few for a bulk bracket, so the times below show the pace alone.
    q.queueAll ({ stepEdit (0), cc, stepEdit (1), stepEdit (2), cc });

    q.clock.advance (1.9);
    EXPECT_TRUE (q.log.sent.empty()) << "nothing leaves before the first tick";

    q.clock.advance (200);
    // The NRPN's four messages take the ticks at 2, 4, 6 and 8, and the first step edit the one at
    // 10. Its 20 ms wait puts the controller at 30. A controller costs only 2 ms, so stepEdit (1)
    // leaves at 32, and the two waits after step edits give 52 and 72.
    EXPECT_EQ (timesOf (q.log.sent), (std::vector<double> { 2, 4, 6, 8, 10, 30, 32, 52, 72 }));
    EXPECT_EQ (q.log.sent[0].bytes, (std::vector { 0xB0, 99, 0x21 }));
    EXPECT_EQ (q.log.sent[3].bytes, (std::vector { 0xB0, 6, 5 }));
    EXPECT_EQ (q.log.sent.back().bytes, bytesOf (cc));
}

TEST (SequencerInterface, AMessageQueuedDuringTheWaitAfterSysExLeaves2MsLater)
{
    Queue q;
    q.queue.queueMessage (stepEdit (0));
    q.clock.advance (2);
    ASSERT_EQ (q.log.sent.size(), 1u);

    // At 7 ms the queue is empty, but the wait after the step edit would last until 22. Queueing
    // into it cuts that wait short, so the controller leaves at 7 + 2 = 9.
    q.clock.advance (5);
    q.queue.queueMessage (juce::MidiMessage::controllerEvent (1, 79, 3));
    q.clock.advance (100);
    EXPECT_EQ (timesOf (q.log.sent), (std::vector<double> { 2, 9 }));
}

TEST (SequencerInterface, TheTimerStopsAtTheFirstTickThatFindsTheQueueEmpty)
{
    Queue q;
    EXPECT_EQ (q.clock.countRunningTimers(), 0);

    q.queue.queueMessage (juce::MidiMessage::controllerEvent (1, 70, 127));
    EXPECT_EQ (q.clock.countRunningTimers(), 1);

    q.clock.advance (2);
    EXPECT_EQ (q.log.sent.size(), 1u);
    EXPECT_EQ (q.clock.countRunningTimers(), 1) << "it runs on until a tick finds nothing to send";

    // The tick at 2 sent the only message and left the timer on. The tick at 4 finds nothing,
    // stops the timer and sends nothing, so the log stays at one.
    q.clock.advance (2);
    EXPECT_EQ (q.clock.countRunningTimers(), 0);
    EXPECT_EQ (q.log.sent.size(), 1u);
}

TEST (SequencerInterface, MoreThanFiveUnsentStepEditsAreBracketedAsABulkTransfer)
{
    struct Case
    {
        const char* what;
        int edits;
        // Edit n, counted from 0, leaves at 2 + 20n. The opening message has time 0 because
        // queueMessage sends it directly, and the closing one shares the last edit's tick: with
        // six edits that is 2 + 20 x 5 = 102, twice.
        std::vector<double> times; // of every message sent, bracket included
        bool bracketed;
    };

    for (const auto& c : { Case { "five", 5, { 2, 22, 42, 62, 82 }, false },
                           Case { "six", 6, { 0, 2, 22, 42, 62, 82, 102, 102 }, true },
                           Case { "eight", 8, { 0, 2, 22, 42, 62, 82, 102, 122, 142, 142 }, true } })
    {
        SCOPED_TRACE (c.what);
        Queue q;
        q.queueAll (stepEdits (c.edits));

        if (c.bracketed)
        {
            // Exactly one message: the sixth edit opens the bracket, and a seventh and eighth add
            // no second opening.
            ASSERT_EQ (q.log.sent.size(), 1u);
            EXPECT_EQ (q.log.sent[0].bytes, bulkStart) << "the bracket opens at once, ahead of the queue";
        }

        // Well past 142, the last time in the longest case, so a stray late message would show up
        // in the comparisons too.
        q.clock.advance (500);
        EXPECT_EQ (timesOf (q.log.sent), c.times);

        std::vector<std::vector<int>> expected;
        if (c.bracketed)
            expected.push_back (bulkStart);
        for (const auto& edit : stepEdits (c.edits))
            expected.push_back (bytesOf (edit));
        if (c.bracketed)
            expected.push_back (bulkEnd);

        std::vector<std::vector<int>> bytes;
        for (const auto& sent : q.log.sent)
            bytes.push_back (sent.bytes);
        EXPECT_EQ (bytes, expected);
    }
}

TEST (SequencerInterface, OnlyStepEditsCountForTheBracketWhichClosesRightAfterTheLastOne)
{
    Queue q;
    const auto nrpn = SequenceMessages::laneParameter (0, 34);

    for (int i = 0; i < 8; ++i)
    {
        q.queue.queueMessage (stepEdit (i));
        q.queueAll ({ nrpn.begin(), nrpn.end() });
    }

    // Each edit with its NRPN takes 28 ms: 20 of waiting, then the four messages and the next edit
    // 2 ms apart. The eighth edit leaves at 2 + 7 x 28 = 198 and the last NRPN message at 224, so
    // the queue is empty by now.
    q.clock.advance (1000);
    ASSERT_EQ (q.log.sent.size(), 1u + 8u * 5u + 1u);
    EXPECT_EQ (q.log.sent.front().bytes, bulkStart);

    // The eighth step edit is message 8 x 5 - 4 of the queue: the bracket closes in its tick, and
    // its NRPN follows outside.
    const auto lastEdit = q.log.sent.begin() + 1 + 7 * 5;
    EXPECT_EQ (lastEdit->bytes, bytesOf (stepEdit (7)));
    EXPECT_EQ ((lastEdit + 1)->bytes, bulkEnd);
    EXPECT_EQ ((lastEdit + 1)->timeMs, lastEdit->timeMs);
    EXPECT_EQ ((lastEdit + 2)->bytes, bytesOf (nrpn[0]));
    // Ending on the NRPN shows that the bracket does not wait for the whole queue to drain.
    EXPECT_EQ (q.log.sent.back().bytes, bytesOf (nrpn[3]));
}

TEST (SequencerInterface, ABracketReopensForTheNextBurst)
{
    Queue q;
    q.queueAll (stepEdits (6));
    q.clock.advance (500);
    ASSERT_EQ (q.log.sent.back().bytes, bulkEnd);
    q.log.sent.clear();

    q.queueAll (stepEdits (5));
    // The six edits of the first burst no longer count. If they did, this burst would have opened
    // a bracket already.
    EXPECT_TRUE (q.log.sent.empty());
    q.queue.queueMessage (stepEdit (9));
    ASSERT_EQ (q.log.sent.size(), 1u);
    EXPECT_EQ (q.log.sent[0].bytes, bulkStart);

    // Edits queued while the bracket is open join it.
    q.clock.advance (30);
    // By now the edits of ticks 2 and 22 have left and four wait. These two make six, enough for a
    // new bracket if the first were not still open; a second opening would make the total 11
    // instead of 10.
    q.queueAll (stepEdits (2));
    q.clock.advance (500);
    EXPECT_EQ (q.log.sent.size(), 1u + 8u + 1u);
    EXPECT_EQ (q.log.sent.back().bytes, bulkEnd);
}

TEST (SequencerInterface, WithoutAListenerMessagesArePacedAndDroppedAndTheBracketStillCloses)
{
    Queue q;
    q.queue.setSequencerListener (nullptr);
    // Seven edits open a bracket that nobody hears. The ticks still take them off the queue, the
    // last at 2 + 20 x 6 = 122, and the next tick finds it empty and stops the timer.
    q.queueAll (stepEdits (7));
    q.clock.advance (500);
    EXPECT_EQ (q.clock.countRunningTimers(), 0);

    // Nothing was left pending: the next burst of five opens no bracket, a sixth opens one.
    q.queue.setSequencerListener (&q.log);
    q.queueAll (stepEdits (5));
    EXPECT_TRUE (q.log.sent.empty());
    q.clock.advance (500);
    EXPECT_EQ (q.log.sent.size(), 5u);
    q.queueAll (stepEdits (6));
    // The clock has not moved since the six edits were queued, so the opening is the newest entry.
    // Had the unheard bracket stayed open, nothing would be sent here and the last entry would be
    // a step edit.
    EXPECT_EQ (q.log.sent.back().bytes, bulkStart);
}

TEST (SequencerInterface, DestroyingItWithMessagesQueuedSendsNone)
{
    ManualClock clock;
    SendLog log { clock };
    auto queue = std::make_unique<SequencerInterface> (clock);
    queue->setSequencerListener (&log);

    for (int i = 0; i < 3; ++i)
        queue->queueMessage (stepEdit (i));
    clock.advance (2);
    ASSERT_EQ (log.sent.size(), 1u);

    // The clock and the log outlive the queue, so time can move on without it. Its timer has to
    // leave the clock on destruction, or the next tick would call into a deleted object. The two
    // edits still waiting are dropped.
    queue.reset();
    EXPECT_EQ (clock.countRunningTimers(), 0);
    clock.advance (500);
    EXPECT_EQ (log.sent.size(), 1u);
}

TEST (SequencerInterface, PassesTheSequenceNameToTheInputListenerWhenThereIsOne)
{
    struct Names final : SequencerInterface::InputListener
    {
        void noteBlockReceived (const juce::Array<juce::uint8>&) override {}
        void settingsBlockReceived (const juce::Array<juce::uint8>&) override {}
        void midiMessageReceived (const juce::MidiMessage&) override {}
        void nrpnReceived (const juce::MidiRPNMessage&) override {}
        void setViewMode (int) override {}
        void sequenceNameReceived (const juce::String& name, int bank, int slot) override
        {
            heard.push_back (name + " " + juce::String (bank) + "/" + juce::String (slot));
        }
        void recordStateChanged (bool) override {}

        std::vector<juce::String> heard;
    };

    ManualClock clock;
    SequencerInterface queue (clock);
    // With no input listener set, the name is dropped and not kept for later, which is why only
    // the second name is heard.
    queue.handleSequenceName ("Lost", 0, 1);

    Names names;
    queue.setInputListener (&names);
    EXPECT_EQ (queue.getInputListener(), &names);
    queue.handleSequenceName ("Arp Walk", 0, 42);
    EXPECT_EQ (names.heard, (std::vector<juce::String> { "Arp Walk 0/42" }));
}
