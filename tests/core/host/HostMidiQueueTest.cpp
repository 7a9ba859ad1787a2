// Host MIDI and the host's tempo and play state cross from the audio thread to the message thread
// through the lock-free queue: in order, each block's tempo after that block's messages, only
// channel messages, and tempos that are not finite positive numbers ignored.

#include <gtest/gtest.h>

#include "core/host/QVT_Host_Midi_Queue.h"
#include "core/host/QVT_Host_Tempo.h"
#include "support/TestPlayHead.h"

#include <cmath>
#include <juce_events/juce_events.h>
#include <thread>

namespace
{
/** Writes down what the queue hands over, as text: "cc:<controller>=<value>@<time>", "tempo:<bpm>",
    "play:<0|1>". */
struct Recorder final : QVT_Host_Midi_Queue::Consumer
{
    void hostMidiMessage (const juce::MidiMessage& message) override
    {
        // The consumer is called from inside drain(), so this holds as long as the test drains on
        // the message thread.
        EXPECT_TRUE (juce::MessageManager::getInstance()->isThisTheMessageThread());
        // Anything but a controller is written as its raw bytes in hex without spaces: note-on for
        // channel 3, note 60, velocity 100 gives "923c64". A controller's time is its sample
        // position in the block.
        events.add (message.isController()
                        ? "cc:" + juce::String (message.getControllerNumber()) + "=" +
                              juce::String (message.getControllerValue()) + "@" +
                              juce::String ((int) message.getTimeStamp())
                        : juce::String::toHexString (message.getRawData(), message.getRawDataSize(), 0));
    }

    void hostTempoChanged (double bpm) override { events.add ("tempo:" + juce::String (bpm)); }
    void hostTransportChanged (bool isPlaying) override { events.add ("play:" + juce::String ((int) isPlaying)); }

    juce::StringArray events;
};

// Builds a block of controller 20 messages on channel 1. Each value's position is its index, so
// the "@" part of a recorded event shows its place within the block.
juce::MidiBuffer controllers (std::initializer_list<int> values)
{
    juce::MidiBuffer buffer;
    int position = 0;

    for (auto value : values)
        buffer.addEvent (juce::MidiMessage::controllerEvent (1, 20, value), position++);

    return buffer;
}
} // namespace

TEST (HostMidiQueue, AnAudioThreadsBlocksArriveInOrderWithEachBlocksTempoAfterItsMessages)
{
    constexpr int numBlocks = 2000;
    QVT_Host_Midi_Queue queue;
    Recorder recorder;
    // Set after the last push, so a true value tells the draining loop that nothing more will
    // come.
    std::atomic<bool> done { false };

    std::thread audio (
        [&]
        {
            TestPlayHead playHead;
            // Tempo and play state both differ from one block to the next, so each block after the
            // first has both to report. The modulo keeps controller values within 0 to 127: block
            // 127 sends 127, 0, 1.
            for (int block = 0; block < numBlocks; ++block)
                queue.pushBlock (controllers ({ block % 128, (block + 1) % 128, (block + 2) % 128 }),
                                 &playHead.at (100.0 + block, block % 2 == 1));
            done = true;
        });

    // Draining while the other thread pushes makes the two ends of the queue overlap, and it makes
    // room for later blocks.
    while (!done)
        queue.drain (recorder);

    audio.join();
    // Blocks pushed between the loop's last drain and the moment it saw the flag are still queued.
    // This drain, after the join, collects them.
    queue.drain (recorder);

    juce::StringArray expected;
    for (int block = 0; block < numBlocks; ++block)
    {
        for (int i = 0; i < 3; ++i)
            expected.add ("cc:20=" + juce::String ((block + i) % 128) + "@" + juce::String (i));

        expected.add ("tempo:" + juce::String (100.0 + block));
        // Block 0 is stopped, which is also the queue's starting state, so it reports no play
        // event. The total is 2000 * 4 + 1999 = 9999 events.
        if (block > 0)
            expected.add ("play:" + juce::String (block % 2));
    }

    // The size must match before the events are compared by index, and the loop stops at the first
    // mismatch instead of printing thousands.
    ASSERT_EQ (recorder.events.size(), expected.size());
    for (int i = 0; i < expected.size(); ++i)
        ASSERT_EQ (recorder.events[i], expected[i]) << "at " << i;
}

TEST (HostMidiQueue, OnlyValidTemposThatChangeAreApplied)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();

    struct Case
    {
        juce::Optional<double> bpm; // nullopt: the host leaves the tempo out
        bool playing;
        const char* expected; // what the block hands over, "" for nothing
    };

    // The rows run through one queue in order, so each expectation depends on the rows before it.
    // The invalid tempos leave 121 in force, which is why the missing tempo then shows up as a
    // change to 120.
    const Case blocks[] = {
        { 120.0, false, "tempo:120" },         // the first tempo always counts
        { 120.0, false, "" },                  // unchanged
        { 121.0, true, "tempo:121 play:1" },   //
        { nan, true, "" },                     // not a number: ignored, not repeated each block
        { nan, true, "" },                     //
        { inf, true, "" },                     //
        { -5.0, false, "play:0" },             // the play state still counts
        { 0.0, false, "" },                    //
        { juce::nullopt, false, "tempo:120" }, // the host's default
        { 130.5, false, "tempo:130.5" },       //
    };

    QVT_Host_Midi_Queue queue;
    Recorder recorder;
    TestPlayHead playHead;

    for (const auto& block : blocks)
    {
        recorder.events.clear();
        // The block holds no messages, so whatever is recorded comes from the play head alone.
        queue.pushBlock ({}, &playHead.at (block.bpm, block.playing));
        queue.drain (recorder);
        EXPECT_EQ (recorder.events.joinIntoString (" "), block.expected);
    }

    // The getters keep the last accepted values, here those of the table's final row.
    EXPECT_EQ (queue.getTempo(), 130.5);
    EXPECT_FALSE (queue.isPlaying());

    recorder.events.clear();
    // A play head without a position and no play head at all are treated alike: messages pass, and
    // the tempo and play state stay untouched. Both blocks wait in the queue and come out of one
    // drain in order.
    playHead.position = juce::nullopt;
    queue.pushBlock (controllers ({ 1 }), &playHead);
    queue.pushBlock (controllers ({ 2 }), nullptr);
    queue.drain (recorder);
    EXPECT_EQ (recorder.events.joinIntoString (" "), "cc:20=1@0 cc:20=2@0") << "no play head, no transport";
}

TEST (HostMidiQueue, OnlyCompleteChannelMessagesAreQueued)
{
    juce::MidiBuffer block;
    const juce::uint8 sysEx[] = { 0xf0, 0x7e, 0x7f, 0x06, 0x01, 0xf7 };
    // The third byte has its top bit set, so it cannot be a data byte and the message is not
    // complete.
    const juce::uint8 noteOnWithStatusForData[] = { 0x90, 0x3c, 0x90 };
    block.addEvent (sysEx, sizeof (sysEx), 0);
    block.addEvent (juce::MidiMessage::midiClock(), 1);
    block.addEvent (juce::MidiMessage::midiStart(), 2);
    block.addEvent (noteOnWithStatusForData, sizeof (noteOnWithStatusForData), 3);
    block.addEvent (juce::MidiMessage::noteOn (3, 60, (juce::uint8) 100), 4);
    block.addEvent (juce::MidiMessage::programChange (16, 5), 5);
    block.addEvent (juce::MidiMessage::pitchWheel (2, 8192), 6);

    QVT_Host_Midi_Queue queue;
    Recorder recorder;
    queue.pushBlock (block, nullptr);
    queue.drain (recorder);

    // Three of the seven events remain: the note-on (0x92 is channel 3), the two-byte program
    // change (0xcf is channel 16) and the pitch wheel, whose centre 8192 splits into the 7-bit
    // halves 00 and 40.
    EXPECT_EQ (recorder.events, juce::StringArray ({ "923c64", "cf05", "e10040" }));
}

TEST (HostMidiQueue, WhatDoesNotFitIsDroppedAndTheQueueCarriesOn)
{
    QVT_Host_Midi_Queue queue (4);
    Recorder recorder;
    TestPlayHead playHead;

    queue.pushBlock (controllers ({ 1, 2, 3, 4, 5, 6 }), &playHead.at (90.0, false));
    queue.drain (recorder);
    // With room for four entries, messages 5 and 6 and the tempo that follows them are lost.
    EXPECT_EQ (recorder.events.joinIntoString (" "), "cc:20=1@0 cc:20=2@1 cc:20=3@2 cc:20=4@3");

    recorder.events.clear();
    queue.pushBlock (controllers ({ 7 }), &playHead);
    queue.drain (recorder);
    // The tempo is still 90, yet it is reported now: a tempo that found no room does not count as
    // handed over, so the next block offers it again.
    EXPECT_EQ (recorder.events.joinIntoString (" "), "cc:20=7@0 tempo:90");
}

TEST (HostTempo, TempoBecomesTheTwoTempoParameters)
{
    struct Case
    {
        double bpm;
        int msb;
        int lsb;
    };

    // The rows fit one rule: round to a whole tempo, halves to the even number, limit it to 40 to
    // 295, then msb is (tempo - 40) / 2 and lsb is 63 for an odd tempo, else 0. So 121 gives 81 /
    // 2 = 40 and 63, while 80.5 becomes 80 and gives 20 and 0. Huge values end at the top, and
    // not-a-number gives the bottom.
    const Case cases[] = {
        { 120.0, 40, 0 }, { 121.0, 40, 63 }, { 30.0, 0, 0 },   { 400.0, 127, 63 },   { 295.0, 127, 63 },
        { 80.5, 20, 0 },  { 81.5, 21, 0 },   { 120.4, 40, 0 }, { 1.0e300, 127, 63 }, { std::nan (""), 0, 0 },
    };

    for (const auto& c : cases)
    {
        const auto values = QVT_Host_Tempo::toParameterValues (c.bpm);
        EXPECT_EQ (values.msb, c.msb) << c.bpm;
        EXPECT_EQ (values.lsb, c.lsb) << c.bpm;
    }
}
