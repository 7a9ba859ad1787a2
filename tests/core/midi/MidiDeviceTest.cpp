// The device base on a simulated instrument: its tree names the ports, its bus feeds the send
// thread, `Connected` "False" silences it for good, and two devices can exchange their ports.

#include <gtest/gtest.h>

#include "core/midi/QVT_Midi_Device.h"
#include "core/trees/QVT_Tree_Templates.h"
#include "support/MessagePump.h"
#include "support/NumberedMessage.h"
#include "support/SimulatedInstrument.h"
#include "support/VirtualMidiRig.h"

namespace
{
juce::ValueTree deviceTreeFor (const juce::String& input, const juce::String& output)
{
    auto tree = QVT_Tree_Templates::createDeviceTemplate();
    // The child is a handle to shared data, so the properties set on it end up in the tree that is
    // returned.
    auto discovery = tree.getChildWithName ("Discovery");
    discovery.setProperty ("InputUUID", input, nullptr);
    discovery.setProperty ("OutputUUID", output, nullptr);
    return tree;
}

// Takes the identifiers as the host sees them: the device's input is the port the instrument sends
// on, and its output the one the instrument listens to.
juce::ValueTree deviceTreeFor (const SimulatedInstrument& instrument)
{
    return deviceTreeFor (instrument.getHostInput().identifier, instrument.getHostOutput().identifier);
}

/** The least a subclass does: listen to the tree, and keep what arrives. */
struct RecordingDevice : QVT_Midi_Device
{
    RecordingDevice (juce::ValueTree tree, const QVT_Midi_Context& context)
        : QVT_Midi_Device (std::move (tree), context)
    {
        // Without this the device would not notice a change of `Connected`, as the tree reports
        // changes only to its listeners.
        state.addListener (this);
    }

    // Keeps only the controller value, which is the number given to `numbered`, so a list of
    // integers shows which messages arrived and in what order.
    void handleMidiMessage (const juce::MidiMessage& message) override { received.add (message.getControllerValue()); }

    void setConnected (const char* value)
    {
        state.getChildWithName ("Discovery").setProperty ("Connected", value, nullptr);
    }

    juce::Array<int> received;
};

// The instruments are built on the rig's ports and clock, so the rig has to be declared before
// them and outlives them.
struct MidiDeviceTest : testing::Test
{
    MidiDeviceTest()
    {
        // Lets the numbered messages, which are controllers, count as expected without an answer.
        // Anything else without a reply row is still listed as unexpected.
        for (auto* instrument : { &first, &second })
            instrument->acceptSilently ([] (const juce::MidiMessage& m) { return m.isController(); });
    }

    VirtualMidiRig rig;
    SimulatedInstrument first { rig.ports, "First", rig.clock };
    SimulatedInstrument second { rig.ports, "Second", rig.clock };
};
} // namespace

TEST_F (MidiDeviceTest, ReceivesFromItsInputAndSendsEverythingOnItsBusExactlyOnce)
{
    RecordingDevice device (deviceTreeFor (first), rig.context());

    first.sendToHost (numbered (1));
    // Incoming messages are handed over by the message loop, so the test has to pump before it can
    // see them.
    ASSERT_TRUE (pumpMessagesUntil ([&] { return device.received.size() == 1; }));
    EXPECT_EQ (device.received[0], 1);

    // What another port puts on the bus leaves once; so does a direct send.
    QVT_Midi_Network::Port mapping, editor;
    juce::Array<int> heardByEditor;
    editor.callback = [&] (const juce::MidiMessage& m) { heardByEditor.add (m.getControllerValue()); };
    device.getNetwork().addPort (mapping);
    device.getNetwork().addPort (editor);

    // 2 goes on the bus, so it reaches both the editor and the instrument. 3 is sent by the device
    // itself and goes only to the instrument, which is why the editor hears 2 alone.
    mapping.send (numbered (2));
    device.send (numbered (3));
    // The send thread delivers in its own time, so the test waits for two messages before it
    // counts them. A count of exactly two rules out a message sent twice.
    ASSERT_TRUE (first.waitForReceived (2));
    ASSERT_EQ (first.getReceived().size(), 2u);
    EXPECT_EQ (first.getReceived()[0].message.getControllerValue(), 2);
    EXPECT_EQ (first.getReceived()[1].message.getControllerValue(), 3);
    EXPECT_EQ (heardByEditor, juce::Array<int> ({ 2 }));
}

TEST_F (MidiDeviceTest, TreeWithoutPortsBuildsADeviceThatNeitherHearsNorFails)
{
    // "-" names no port, so nothing opens. Sending and broadcasting must then do nothing, with no
    // error.
    RecordingDevice device (deviceTreeFor ("-", "-"), rig.context());
    device.send (numbered (1));
    device.getNetwork().broadcast (nullptr, numbered (2));

    // Goes one step further: the tree has no `Discovery` child to read identifiers from.
    RecordingDevice noDiscovery (juce::ValueTree ("Bare"), rig.context());
    noDiscovery.send (numbered (3));
    pumpPendingMessages();

    EXPECT_TRUE (first.getReceived().empty());
    EXPECT_TRUE (device.received.isEmpty());
}

TEST_F (MidiDeviceTest, ConnectedFalseClosesThePortsForGood)
{
    RecordingDevice device (deviceTreeFor (first), rig.context());

    // "True", or `Connected` on another node, changes nothing.
    device.setConnected ("True");
    // Carries the same property name on a node other than `Discovery`. The send below shows that
    // the ports are still open afterwards.
    auto parameter = juce::ValueTree ("Osc1Bank");
    device.getState().appendChild (parameter, nullptr);
    parameter.setProperty ("Connected", "False", nullptr);

    device.send (numbered (1));
    ASSERT_TRUE (first.waitForReceived (1));

    // Buffered but not yet delivered when the tree says disconnected: never delivered.
    first.sendToHost (numbered (2));
    // Makes sure message 2 has left the instrument. Nothing is pumped here, so it is still waiting
    // for delivery when the device is disconnected.
    ASSERT_TRUE (first.waitUntilRepliesSent());
    device.setConnected ("False");
    // A repeated "False" has to be harmless, because the ports are already closed.
    device.setConnected ("False");
    device.setConnected ("True"); // never reopens

    first.sendToHost (numbered (3));
    ASSERT_TRUE (first.waitUntilRepliesSent());
    device.send (numbered (4));
    device.getNetwork().broadcast (nullptr, numbered (5));
    // Gives any message still pending its chance to arrive, so the empty list below means that 2
    // and 3 were dropped and not just late.
    pumpPendingMessages();

    EXPECT_TRUE (device.received.isEmpty());
    // The one message is number 1, from before the disconnect. Neither the direct send of 4 nor
    // the broadcast of 5 got out.
    EXPECT_EQ (first.getReceived().size(), 1u);
}

TEST_F (MidiDeviceTest, SwapPortsExchangesWhoHearsAndWhereSendsGo)
{
    RecordingDevice a (deviceTreeFor (first), rig.context());
    RecordingDevice b (deviceTreeFor (second), rig.context());

    // From here on `a` works on the second instrument and `b` on the first, though their trees
    // were built the other way round.
    a.swapPorts (b);

    second.sendToHost (numbered (1));
    first.sendToHost (numbered (2));
    ASSERT_TRUE (pumpMessagesUntil ([&] { return a.received.size() == 1 && b.received.size() == 1; }));
    EXPECT_EQ (a.received, juce::Array<int> ({ 1 }));
    EXPECT_EQ (b.received, juce::Array<int> ({ 2 }));

    // Each bus stays with its device, and now feeds the other port pair.
    QVT_Midi_Network::Port mapping;
    // Joined to the bus of `a`, so 3 has to reach the second instrument, while 4 from `b` reaches
    // the first.
    a.getNetwork().addPort (mapping);
    mapping.send (numbered (3));
    b.send (numbered (4));
    ASSERT_TRUE (second.waitForReceived (1));
    ASSERT_TRUE (first.waitForReceived (1));
    EXPECT_EQ (second.getReceived()[0].message.getControllerValue(), 3);
    EXPECT_EQ (first.getReceived()[0].message.getControllerValue(), 4);
}

TEST_F (MidiDeviceTest, DeviceDestroyedFromItsOwnHandlerMidBatch)
{
    // A bystander on the first instrument, used at the end to show that the removal disturbed
    // nothing else.
    auto device = std::make_unique<RecordingDevice> (deviceTreeFor (first), rig.context());
    struct SelfRemoving : RecordingDevice
    {
        using RecordingDevice::RecordingDevice;
        // The device may be gone when this call returns, so nothing after it may touch a member.
        void handleMidiMessage (const juce::MidiMessage&) override { onMessage(); }
        std::function<void()> onMessage;
    };

    int handled = 0;
    auto removing = std::make_unique<SelfRemoving> (deviceTreeFor (second), rig.context());
    removing->onMessage = [&]
    {
        // Counted before the reset, because the reset destroys the device together with this
        // function and its captures.
        ++handled;
        removing.reset(); // as a manager removing the device while it handles a message
    };

    for (int n = 0; n < 3; ++n)
        second.sendToHost (numbered (n));
    // All three messages have to be waiting before the first is handled; otherwise the device
    // would not vanish in the middle of a batch.
    ASSERT_TRUE (second.waitUntilRepliesSent());
    ASSERT_TRUE (pumpMessagesUntil ([&] { return removing == nullptr; }));
    // A second pump lets the other two messages come up. The count stays at 1 because they must be
    // dropped with their device.
    pumpPendingMessages();
    EXPECT_EQ (handled, 1);

    // The other device is unaffected.
    first.sendToHost (numbered (9));
    ASSERT_TRUE (pumpMessagesUntil ([&] { return device->received.size() == 1; }));
}

TEST_F (MidiDeviceTest, InstrumentAnswersFromItsReplyTableAndReportsWhatItDidNotExpect)
{
    struct SysExDevice : RecordingDevice
    {
        using RecordingDevice::RecordingDevice;
        // Keeps whole messages instead of controller values, since the SysEx reply has no
        // controller value to record.
        void handleMidiMessage (const juce::MidiMessage& message) override { replies.add (message); }
        juce::Array<juce::MidiMessage> replies;
    };

    const juce::uint8 question[] { 0x7d, 0x01, 0x01 };
    const juce::uint8 answer[] { 0x7d, 0x01, 0x02, 0x05 };
    const auto request = juce::MidiMessage::createSysExMessage (question, (int) sizeof (question));
    const auto reply = juce::MidiMessage::createSysExMessage (answer, (int) sizeof (answer));
    // One request can have several replies, which are sent in the order given here: the SysEx
    // first, then the controller.
    first.addReply (request, { reply, numbered (1) });

    SysExDevice device (deviceTreeFor (first), rig.context());
    device.send (request);
    device.send (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100)); // no row takes notes
    ASSERT_TRUE (pumpMessagesUntil ([&] { return device.replies.size() == 2; }));

    EXPECT_TRUE (device.replies[0].isSysEx());
    // JUCE adds the framing bytes F0 and F7 when it builds the message and leaves them out of this
    // size, so it equals the four bytes of `answer`.
    EXPECT_EQ (device.replies[0].getSysExDataSize(), (int) sizeof (answer));
    EXPECT_EQ (device.replies[1].getControllerValue(), 1);

    // Both replies belong to the request, so their arrival says nothing about the note sent after
    // it. Wait for both messages before asking what was unexpected.
    ASSERT_TRUE (first.waitForReceived (2));
    const auto unexpected = first.takeUnexpected();
    // Only the note is listed, because the request found its row in the reply table.
    ASSERT_EQ (unexpected.size(), 1u);
    EXPECT_TRUE (unexpected[0].isNoteOn());
}
