// The editors' handle on a real device's bus: what leaves gets the instrument's channel (or the
// MPE master channel), is mirrored into the tree and reaches the bus; what arrives goes to the
// editor frame with its source tag, or to the poly chain, or nowhere.

#include "core/handle/MidiDevice.h"
#include "core/manager/QVT_Velto_Device_Factory.h"
#include "support/MessagePump.h"
#include "support/SimulatedInstrument.h"
#include "support/VirtualMidiRig.h"
#include "support/models/DeviceProbe.h"
#include "support/models/SimulatedModels.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using DeviceProbe::bytesOf;

namespace
{
struct RecordingTab final : DeviceUiTab
{
    void receiveMidi (const juce::MidiMessage& message, int source) override
    {
        received.push_back ({ source, bytesOf (message) });
    }
    void setMidiDevice (juce::WeakReference<MidiDevice> newDevice) override { device = newDevice; }
    void storeInPatchImage (const juce::MidiMessage&) override {}

    std::vector<std::pair<int, std::vector<int>>> received;
    juce::WeakReference<MidiDevice> device;
};

struct RecordingChain final : MidiDevicePolyChain
{
    bool isPolyMode() const override { return polyMode; }
    void handleMidiMessage (MidiDevice* device, const juce::MidiMessage& message) override
    {
        EXPECT_EQ (device, nullptr);
        received.push_back (bytesOf (message));
    }
    bool polyMode = true;
    std::vector<std::vector<int>> received;
};

/** A port-less device of a model with a handle on its bus, and a probe port standing in for the
    device's own traffic. */
struct HandleOnBus
{
    HandleOnBus (VirtualMidiRig& rig, int modelId, int handleModelId)
        : device (QVT_Velto_Device_Factory (rig.context()).createDevice (modelId))
        , handle (handleModelId, "DRAVIK8", "DRAVIK8", device->getValueIO(), juce::ValueTree ("-"))
    {
        device->getNetwork().addPort (handle.getPort());
        device->getNetwork().addPort (probe);
        probe.callback = [this] (const juce::MidiMessage& message) { sent.push_back (bytesOf (message)); };
    }

    std::unique_ptr<QVT_Velto_Device> device;
    MidiDevice handle;
    QVT_Midi_Network::Port probe;
    std::vector<std::vector<int>> sent;
};
} // namespace

struct EditorHandleTest : testing::Test
{
    VirtualMidiRig rig;
};

TEST_F (EditorHandleTest, SendingGivesTheChannelOrTheMpeMasterChannelAndLeavesSystemMessagesAlone)
{
    struct Case
    {
        bool mpe;
        juce::MidiMessage message;
        std::vector<int> expected;
    };
    const juce::uint8 sysex[] = { 0xF0, 0x00, 0x20, 0x30, 25, 0x01, 0xF7 };
    const Case cases[] = {
        { false, juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), { 0x94, 60, 100 } },
        { false, juce::MidiMessage (sysex, (int) sizeof (sysex)), { 0xF0, 0x00, 0x20, 0x30, 25, 0x01, 0xF7 } },
        { false, juce::MidiMessage::midiClock(), { 0xF8 } },
        { true, juce::MidiMessage::controllerEvent (3, 1, 9), { 0xBF, 1, 9 } },
        { true, juce::MidiMessage::controllerEvent (3, 74, 9), { 0xB2, 74, 9 } },
        { true, juce::MidiMessage::noteOn (3, 61, (juce::uint8) 90), { 0x92, 61, 90 } },
        { true, juce::MidiMessage::programChange (3, 4), { 0xCF, 4 } },
        { true, juce::MidiMessage::pitchWheel (3, 8192), { 0xE2, 0x00, 0x40 } },
    };

    for (const auto& c : cases)
    {
        HandleOnBus bus (rig, 25, 25);
        bus.handle.midiChannel = 5;
        bus.handle.mpeEnabled = c.mpe;
        bus.handle.mpeMasterChannel = 16;
        bus.handle.send (c.message);
        ASSERT_EQ (bus.sent.size(), 1u) << c.message.getDescription();
        EXPECT_EQ (bus.sent.front(), c.expected) << c.message.getDescription();
    }

    // What is sent is mirrored into the device tree as if the instrument had sent it.
    HandleOnBus bus (rig, 25, 25);
    bus.handle.send (juce::MidiMessage::controllerEvent (9, 76, 30));
    EXPECT_EQ ((int) bus.device->getState().getChildWithName ("Properties").getChildWithName ("TempoMSB")["Value"], 30);
}

// An editor's sequences only mean something in order: a bank select then a program change, a program
// change then a name write, an NRPN's four controllers. Whether the device tree knows a message (and
// runs its rules) or not, it must take its turn behind what was sent before it, even on a paced send
// thread and without the message loop running in between.
TEST_F (EditorHandleTest, WhatTheEditorSendsReachesTheInstrumentInCallOrder)
{
    constexpr int zelka5S = 27;
    SimulatedInstrument instrument (rig.ports, "ZELKA 5S", rig.clock);
    instrument.acceptSilently ([] (const juce::MidiMessage&) { return true; });
    auto device =
        QVT_Velto_Device_Factory (rig.context())
            .createDevice (zelka5S, instrument.getHostInput().identifier, instrument.getHostOutput().identifier);
    device->getState().getChildWithName ("Discovery").setProperty ("MillisecondSendThrottle", 20, nullptr);
    MidiDevice handle (zelka5S, "ZELKA 5S", "ZELKA 5S", device->getValueIO(), juce::ValueTree ("-"));
    device->getNetwork().addPort (handle.getPort());

    const auto cc = [] (int controller, int value)
    { return juce::MidiMessage::controllerEvent (1, controller, value); };
    const std::vector<juce::MidiMessage> messages {
        cc (14, 70),                                   // Osc1Tune: known, with a rule
        SimulatedModels::frame (zelka5S, { 0x7E, 1 }), // SysEx the tree does not know
        cc (0, 2),                                     // bank select: not in the tree
        juce::MidiMessage::programChange (1, 42),
        SimulatedModels::frame (zelka5S, { 0x7E, 2 }),
        cc (99, 34),
        cc (98, 2),
        cc (38, 5),
        cc (6, 0),  // DelayType's NRPN: known, with a rule
        cc (5, 33), // Glide: known, without a rule
        SimulatedModels::frame (zelka5S, { 0x7E, 3 }),
        cc (99, 34),
        cc (98, 1),
        cc (38, 9),
        cc (6, 1), // FX1A's NRPN
        juce::MidiMessage::programChange (1, 43),
        SimulatedModels::frame (zelka5S, { 0x7E, 4 }),
    };

    for (const auto& message : messages)
        handle.send (message);

    ASSERT_TRUE (instrument.waitForReceived (messages.size()));
    std::vector<std::vector<int>> expected;
    for (const auto& message : messages)
        expected.push_back (bytesOf (message));
    EXPECT_EQ (DeviceProbe::receivedBytes (instrument), expected);
    const auto properties = device->getState().getChildWithName ("Properties");
    EXPECT_EQ ((int) properties.getChildWithName ("Osc1Tune")["Value"], 70);
    EXPECT_EQ ((int) properties.getChildWithName ("DelayType")["Value"], 5);
    EXPECT_EQ ((int) properties.getChildWithName ("FX1A")["Value"], 9);
}

TEST_F (EditorHandleTest, IncomingMessagesReachTheEditorByKindWithTheirSourceTag)
{
    const juce::uint8 sysex[] = { 0xF0, 0x00, 0x20, 0x30, 25, 0x01, 0xF7 };
    struct Case
    {
        juce::MidiMessage message;
        int source; // 0: dropped
    };
    const Case cases[] = {
        { juce::MidiMessage::controllerEvent (1, 99, 3), 3 },
        { juce::MidiMessage::controllerEvent (1, 7, 3), 3 },
        { juce::MidiMessage::noteOn (1, 60, (juce::uint8) 1), 3 },
        { juce::MidiMessage::noteOn (1, 60, (juce::uint8) 0), 3 },
        { juce::MidiMessage::noteOff (1, 60), 3 },
        { juce::MidiMessage::pitchWheel (1, 100), 3 },
        { juce::MidiMessage::midiStart(), 1 },
        { juce::MidiMessage::midiStop(), 1 },
        { juce::MidiMessage::programChange (1, 2), 0 },
        { juce::MidiMessage::channelPressureChange (1, 2), 0 },
        { juce::MidiMessage::midiContinue(), 0 },
        { juce::MidiMessage::midiClock(), 0 },
        { juce::MidiMessage (sysex, (int) sizeof (sysex)), 0 },
    };

    HandleOnBus bus (rig, 25, 25);
    RecordingTab tab;
    bus.handle.setUiListener (&tab);
    EXPECT_EQ (tab.device.get(), &bus.handle);

    for (const auto& c : cases)
    {
        tab.received.clear();
        bus.probe.send (c.message);
        if (c.source == 0)
            EXPECT_TRUE (tab.received.empty()) << c.message.getDescription();
        else
            EXPECT_EQ (tab.received, (decltype (tab.received) { { c.source, bytesOf (c.message) } }))
                << c.message.getDescription();
    }

    // A handle of a model without a state object drops control changes but still passes notes.
    HandleOnBus unknown (rig, 25, 7);
    RecordingTab other;
    unknown.handle.setUiListener (&other);
    unknown.probe.send (juce::MidiMessage::controllerEvent (1, 7, 3));
    unknown.probe.send (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 1));
    ASSERT_EQ (other.received.size(), 1u);
    EXPECT_EQ (other.received.front().second, (std::vector<int> { 0x90, 60, 1 }));
}

TEST_F (EditorHandleTest, FirstTovinSynthInPolyModeFeedsTheChainAndADeletedEditorIsNoLongerCalled)
{
    HandleOnBus bus (rig, 100, 100);
    RecordingChain chain;
    MidiDevicePolyChain::set (&chain);
    auto tab = std::make_unique<RecordingTab>();
    bus.handle.setUiListener (tab.get());

    const auto cc = juce::MidiMessage::controllerEvent (1, 99, 3);
    const auto note = juce::MidiMessage::noteOn (1, 60, (juce::uint8) 1);
    bus.probe.send (cc);
    bus.probe.send (note);
    bus.probe.send (juce::MidiMessage::midiStart());
    EXPECT_EQ (chain.received, (std::vector<std::vector<int>> { bytesOf (cc), bytesOf (note), { 0xFA } }));
    EXPECT_TRUE (tab->received.empty());

    chain.polyMode = false;
    bus.probe.send (cc);
    EXPECT_EQ (tab->received.size(), 1u);
    MidiDevicePolyChain::set (nullptr);

    tab.reset();
    bus.probe.send (note); // nobody to tell: dropped without harm
    SUCCEED();
}

TEST_F (EditorHandleTest, WeakReferencesToADestroyedHandleReadEmpty)
{
    auto device = QVT_Velto_Device_Factory (rig.context()).createDevice (25);
    RecordingTab tab;
    {
        MidiDevice handle (25, "DRAVIK8", "DRAVIK8", device->getValueIO(), {});
        device->getNetwork().addPort (handle.getPort());
        handle.setUiListener (&tab);
        ASSERT_NE (tab.device.get(), nullptr);
    }
    EXPECT_EQ (tab.device.get(), nullptr);
    device->getNetwork().broadcast (nullptr, juce::MidiMessage::noteOn (1, 60, (juce::uint8) 1));
}

TEST_F (EditorHandleTest, ANoticeUnderTheLockReachesTheEditorWithTheMessageThreadHeldFromAnyThread)
{
    struct LockCheckingTab final : DeviceUiTab
    {
        void receiveMidi (const juce::MidiMessage&, int) override
        {
            heldLock.push_back (juce::MessageManager::getInstance()->currentThreadHasLockedMessageManager());
        }
        void setMidiDevice (juce::WeakReference<MidiDevice>) override {}
        void storeInPatchImage (const juce::MidiMessage&) override {}

        std::vector<bool> heldLock;
    };

    HandleOnBus bus (rig, 25, 25);
    LockCheckingTab tab;
    bus.handle.setUiListener (&tab);
    const auto nrpn = juce::MidiMessage::controllerEvent (1, 99, 3);

    // From the message thread, from a thread that has the lock already, and from one that has not.
    bus.handle.notifyUiListener (nrpn, 3, true);
    std::atomic<bool> done { false };
    std::thread worker (
        [&]
        {
            {
                const juce::MessageManagerLock held;
                bus.handle.notifyUiListener (nrpn, 3, true);
            }
            bus.handle.notifyUiListener (nrpn, 3, true);
            done = true;
        });
    EXPECT_TRUE (pumpMessagesUntil ([&] { return done.load(); }));
    worker.join();

    EXPECT_EQ (tab.heldLock, (std::vector<bool> { true, true, true }));
}
