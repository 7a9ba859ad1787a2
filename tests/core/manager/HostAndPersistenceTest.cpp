// What reaches the manager from outside the instruments: host MIDI pushed from an audio thread,
// the host's tempo, the settings file across two runs and a plug-in state restored when the same
// model connects.

#include "core/state/QVT_State_Handler.h"
#include "core/trees/QVT_Tree_Templates.h"
#include "support/ManagerRig.h"
#include "support/TestPlayHead.h"
#include "support/TreeProbe.h"

#include <cmath>
#include <thread>

using TreeProbe::parameter;

using DeviceProbe::discoveryText;

using HostAndPersistenceTest = ManagerRig;

// The clock only moves when the test advances it, so the block pushed by the audio thread sits in
// the queue until the test asks for a drain. Of five events, two should come out: the note meets
// the filter, and the controller on channel 3 is not for an instrument on channel 16.
TEST_F (HostAndPersistenceTest, HostMidiFromTheAudioThreadReachesTheInstrumentInOrderThroughTheFilters)
{
    auto manager = makeManager();
    auto dravik = plugIn (25); // MIDI channel 16
    ASSERT_TRUE (scanUntilRunning (*manager, 1));
    manager->getStateTree().setProperty ("MidiForwarding", "False", nullptr); // host MIDI bypasses it
    manager->getFilter().addFilter ({ "Notes", true, [] (const juce::MidiMessage& m) { return m.isNoteOnOrOff(); } });

    // The handshake has already left messages in the instrument, so both counts are baselines and
    // later checks look only at what came after them.
    const auto before = DeviceProbe::receivedChannelMessages (*dravik).size();
    const auto received = dravik->getReceived().size();
    std::thread audioThread (
        [&]
        {
            juce::MidiBuffer block;
            block.addEvent (juce::MidiMessage::controllerEvent (16, 1, 10), 0);
            block.addEvent (juce::MidiMessage::noteOn (16, 60, (juce::uint8) 100), 1);
            block.addEvent (juce::MidiMessage::midiClock(), 2);
            block.addEvent (juce::MidiMessage::controllerEvent (16, 1, 20), 3);
            block.addEvent (juce::MidiMessage::controllerEvent (3, 1, 30), 4); // another channel
            manager->pushHostBlock (block, nullptr);
        });
    // Joining before the clock moves guarantees that the whole block is queued when the drain
    // runs.
    audioThread.join();

    rig.clock.advance (QVT_Host_Midi_Queue::drainIntervalMs);
    ASSERT_TRUE (dravik->waitForReceived (received + 2));
    pumpPendingMessages();

    const auto got = DeviceProbe::receivedChannelMessages (*dravik);
    ASSERT_EQ (got.size(), before + 2);
    // 0xBF is a control change (0xB0) on channel 16, which is 15 counted from zero. The values 10
    // and 20 show that order is kept around the dropped events.
    EXPECT_EQ (got[before], (std::vector<int> { 0xBF, 1, 10 }));
    EXPECT_EQ (got[before + 1], (std::vector<int> { 0xBF, 1, 20 }));
}

// The tempo travels from the play head through the drain into two parameters of the device tree.
// No instrument is needed, because the forced model alone creates the tree.
TEST_F (HostAndPersistenceTest, HostTempoIsWrittenAsTempoParametersUnlessTheTransportFilterBlocks)
{
    auto manager = makeManager (false);
    manager->getStateTree().setProperty ("ForcedDevicesToAdd", "25", nullptr);
    // Fetched after the property is set, since setting it is what puts the device under `Device`.
    const auto tree = manager->getStateTree().getChildWithName ("Device").getChild (0);

    struct Case
    {
        double bpm;
        int msb, lsb;
    };
    // The expected pairs fit 40 bpm plus 2 for each MSB step, with LSB 63 for one bpm more: 121 is
    // 40 + 2 * 40 + 1. 30 and 400 fall outside and stop at the ends, and 80.5 counts as 80. Row
    // order matters, because the last two rows expect what 80.5 left behind.
    const Case cases[] = {
        { 120.0, 40, 0 }, { 121.0, 40, 63 },        { 30.0, 0, 0 }, { 400.0, 127, 63 },
        { 80.5, 20, 0 },  { std::nan (""), 20, 0 }, { -5.0, 20, 0 }
    }; // not finite positive: ignored, the last one stays

    TestPlayHead playHead;
    for (const auto& c : cases)
    {
        playHead.at (c.bpm);
        manager->pushHostBlock ({}, &playHead);
        rig.clock.advance (QVT_Host_Midi_Queue::drainIntervalMs);
        EXPECT_EQ ((int) parameter (tree, "TempoMSB")["Value"], c.msb) << c.bpm;
        EXPECT_EQ ((int) parameter (tree, "TempoLSB")["Value"], c.lsb) << c.bpm;
    }

    manager->getStateTree().getChildWithName ("Filter").setProperty ("Transport", "True", nullptr);
    playHead.at (200.0);
    manager->pushHostBlock ({}, &playHead);
    rig.clock.advance (QVT_Host_Midi_Queue::drainIntervalMs);
    // 200 bpm would give MSB 80, so the 20 left by the table shows that nothing was written. The
    // manager still reports the new tempo, so the filter stops the write and not the reading.
    EXPECT_EQ ((int) parameter (tree, "TempoMSB")["Value"], 20) << "the Transport filter keeps the tempo out";
    EXPECT_EQ (manager->getHostTempo(), 200.0);
}

TEST_F (HostAndPersistenceTest, SettingsSurviveARestartAndTheFirstStartWritesNothingBroken)
{
    {
        auto manager = makeManager (false);
        manager->getStateTree().setProperty ("MidiForwarding", "False", nullptr);
        manager->getStateTree().setProperty ("MidiTabSwitch", "CC", nullptr);
        // Saving is delayed after a change, so the clock must pass the delay while this manager is
        // still alive.
        rig.clock.advance (QVT_Settings_Manager::saveDelayMs);
    }
    ASSERT_TRUE (folder.getChildFile ("VAZIRura.settings").existsAsFile());

    // The second manager shares nothing with the first but the folder, so both values must come
    // from the file.
    auto restarted = makeManager (false);
    EXPECT_EQ (restarted->getStateTree()["MidiForwarding"].toString(), "False");
    EXPECT_EQ (restarted->getStateTree()["MidiTabSwitch"].toString(), "CC");
}

TEST_F (HostAndPersistenceTest, PluginStateRestoresIntoAFreshManagerWhenTheSameModelConnects)
{
    juce::MemoryBlock saved;
    {
        auto manager = makeManager (false);
        // A ValueTree is a handle to shared data, so edits through `state` are seen by the manager
        // and by the handler alike.
        auto state = manager->getStateTree();
        state.appendChild (QVT_Tree_Templates::createPluginTree(), nullptr);
        QVT_State_Handler handler (state, rig.ports);
        state.setProperty ("ForcedDevicesToAdd", "25", nullptr);
        parameter (state.getChildWithName ("Device").getChild (0), "FilterCutoff").setProperty ("Value", 77, nullptr);
        handler.save (saved);
    }

    auto manager = makeManager();
    auto state = manager->getStateTree();
    state.appendChild (QVT_Tree_Templates::createPluginTree(), nullptr);
    QVT_State_Handler handler (state, rig.ports);
    ASSERT_TRUE (handler.load (saved.getData(), (int) saved.getSize()));
    // Loading succeeds with no instrument present. The handler then waits for the model, which
    // becomes visible only once messages are pumped.
    ASSERT_TRUE (pumpMessagesUntil ([&] { return handler.isWaitingForDevice(); }));

    auto dravik = plugIn (25);
    ASSERT_TRUE (scanUntilRunning (*manager, 1));
    // 77 was set only in the first manager's tree, so here it can only come from the saved block.
    EXPECT_EQ ((int) parameter (state.getChildWithName ("Device").getChild (0), "FilterCutoff")["Value"], 77);
    EXPECT_FALSE (handler.isWaitingForDevice());

    const juce::uint8 garbage[] = { 0x01, 0x02, 0x03 };
    EXPECT_FALSE (handler.load (garbage, (int) sizeof (garbage)));
}
