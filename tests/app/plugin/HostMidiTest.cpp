// Host MIDI, tempo and transport handed to the plug-in's block callback on a thread standing in for
// the host's audio thread, arriving at a simulated instrument through the eight host MIDI filters.

#include "PluginRig.h"

#include <thread>

using namespace plugin_test;

namespace
{
// Until set is called the optional stays empty, which is how a JUCE play head says that no
// position is known.
struct TestPlayHead final : juce::AudioPlayHead
{
    juce::Optional<PositionInfo> position;
    juce::Optional<PositionInfo> getPosition() const override { return position; }

    void set (double bpm, bool playing)
    {
        // Built afresh on each call, so nothing lingers from an earlier position; fields other
        // than tempo and play state stay unset.
        PositionInfo info;
        info.setBpm (bpm);
        info.setIsPlaying (playing);
        position = info;
    }
};

using Bytes = std::vector<int>;

// One of each kind, on the Dravik's channel 16.
const Bytes noteOn { 0x9f, 60, 100 }, noteOff { 0x8f, 60, 0 }, patchCC { 0xbf, 34, 10 }, nrpnCC { 0xbf, 99, 1 },
    performanceCC { 0xbf, 1, 20 }, program { 0xcf, 5 }, polyPressure { 0xaf, 60, 30 }, channelPressure { 0xdf, 40 },
    bend { 0xef, 0, 64 };
// The order counts: the filter test expects the surviving messages to arrive in this sequence.
const std::vector<Bytes> hostBlock { noteOn,  noteOff,      patchCC,         nrpnCC, performanceCC,
                                     program, polyPressure, channelPressure, bend };

/** Runs one block through the processor on a thread of its own, as a host's audio thread would. */
void playBlock (ProcessorOnVirtualPorts& processor, const std::vector<Bytes>& messages)
{
    // The lambda borrows this function's arguments by reference, so the thread has to be joined
    // before the function returns.
    std::thread audioThread (
        [&]
        {
            juce::MidiBuffer midi;
            // Successive sample positions keep the messages in order: the nine of hostBlock take
            // samples 0 to 8 and the clock sample 9, well inside the 64-sample block.
            int position = 0;
            for (const auto& bytes : messages)
            {
                const std::vector<juce::uint8> raw (bytes.begin(), bytes.end());
                midi.addEvent (raw.data(), (int) raw.size(), position++);
            }
            // Goes into empty blocks too. Its status byte is 0xf8, so channelMessagesSince would
            // leave it out even if it reached the instrument.
            midi.addEvent (juce::MidiMessage::midiClock(), position);

            juce::AudioBuffer<float> audio (2, 64);
            audio.clear();
            processor.processBlock (audio, midi);
        });
    audioThread.join();
}

// Takes the count read before a block as its start, so earlier traffic such as the handshake is
// skipped. Status bytes from 0xf0 up are system messages and are left out.
std::vector<Bytes> channelMessagesSince (const SimulatedInstrument& instrument, size_t from)
{
    std::vector<Bytes> result;
    const auto all = DeviceProbe::receivedBytes (instrument);
    for (auto i = from; i < all.size(); ++i)
        if (all[i].front() < 0xf0)
            result.push_back (all[i]);
    return result;
}

struct FilterCase
{
    const char* blockingFilter; // set "True"; nullptr keeps the defaults
    std::vector<Bytes> dropped;
};
} // namespace

using HostMidiTest = PluginRig;

TEST_F (HostMidiTest, HostMidiReachesTheInstrumentExceptWhatABlockingFilterNames)
{
    const FilterCase cases[] = {
        { nullptr, {} }, // "Clock" blocks by default, and a clock is never forwarded anyway
        { "Notes", { noteOn, noteOff } },
        { "PatchCCs", { patchCC, nrpnCC } },
        { "PerformanceCCs", { performanceCC } },
        { "Program", { program } },
        { "Aftertouch", { polyPressure } }, // channel pressure still passes
        { "Pitchbend", { bend } },
        { "Transport", {} },
    };

    auto processor = makeProcessor();
    auto dravik = plugIn (25);
    scan();
    ASSERT_TRUE (choose (*processor, stubs (*processor).getChild (0)));
    filters (*processor).setProperty ("Clock", "False", nullptr);

    for (const auto& c : cases)
    {
        const auto name = juce::String (c.blockingFilter != nullptr ? c.blockingFilter : "defaults");
        // Opens all the filters, "Clock" included, so that a case does not inherit the block set
        // by the one before it. The first case therefore runs with nothing blocked.
        for (int i = 0; i < filters (*processor).getNumProperties(); ++i)
            filters (*processor).setProperty (filters (*processor).getPropertyName (i), "False", nullptr);
        if (c.blockingFilter != nullptr)
            filters (*processor).setProperty (c.blockingFilter, "True", nullptr);

        // The host block without the dropped messages, order kept: "Notes" removes two of the nine
        // and leaves seven, while "Transport" leaves all nine.
        std::vector<Bytes> expected;
        for (const auto& bytes : hostBlock)
            if (std::find (c.dropped.begin(), c.dropped.end(), bytes) == c.dropped.end())
                expected.push_back (bytes);

        const auto before = dravik->getReceived().size();
        playBlock (*processor, hostBlock);
        // The block only queues its messages; they go out when the queue's drain interval passes
        // on the rig's clock, which moves by hand.
        rig.clock.advance (QVT_Host_Midi_Queue::drainIntervalMs);
        ASSERT_TRUE (dravik->waitForReceived (before + expected.size())) << name;
        pumpPendingMessages();

        // Whole lists are compared, so a message that slipped through a filter or arrived out of
        // order fails just as a missing one does.
        EXPECT_EQ (channelMessagesSince (*dravik, before), expected) << name;
    }
}

TEST_F (HostMidiTest, HostTempoReachesTheInstrumentUnlessTransportBlocksAndThePlayStateFollows)
{
    auto processor = makeProcessor();
    auto dravik = plugIn (25);
    scan();
    ASSERT_TRUE (choose (*processor, stubs (*processor).getChild (0)));
    const auto device = devices (*processor).getChild (0);

    TestPlayHead playHead;
    processor->setPlayHead (&playHead);
    playHead.set (121.0, true);

    const auto before = dravik->getReceived().size();
    // Without channel messages in the block, the tempo can come only from the play head.
    playBlock (*processor, {});
    rig.clock.advance (QVT_Host_Midi_Queue::drainIntervalMs);
    EXPECT_EQ ((int) parameter (device, "TempoMSB")["Value"], 40);
    EXPECT_EQ ((int) parameter (device, "TempoLSB")["Value"], 63);
    EXPECT_TRUE (processor->manager->isHostPlaying());
    ASSERT_TRUE (dravik->waitForReceived (before + 1));
    // Controller 76 on channel 16 carries the same 40 that the TempoMSB node now holds, so the
    // node's change went on to the instrument.
    EXPECT_EQ (channelMessagesSince (*dravik, before).front(), (Bytes { 0xbf, 76, 40 }));

    // The second block changes both tempo and play state. Blocking "Transport" holds back the
    // tempo, yet the manager still learns that the host has stopped.
    filters (*processor).setProperty ("Transport", "True", nullptr);
    playHead.set (200.0, false);
    playBlock (*processor, {});
    rig.clock.advance (QVT_Host_Midi_Queue::drainIntervalMs);
    EXPECT_EQ ((int) parameter (device, "TempoMSB")["Value"], 40) << "the Transport filter keeps the tempo out";
    EXPECT_FALSE (processor->manager->isHostPlaying());
    // The play head was declared after the processor and is destroyed before it, so the processor
    // must let go of the pointer first.
    processor->setPlayHead (nullptr);
}
