// The instrument device base on a simulated instrument, with a model whose verdicts the test
// scripts: what it accepts, how the handshake reads replies, how it finishes connecting, the
// commands written into Discovery, and taking over the ports of a rebooted instrument.

#include "core/devices/QVT_Velto_Device.h"
#include "core/shared/QVT_Sysex_Constants.h"
#include "core/trees/QVT_Synth_Tree_Factory.h"
#include "core/trees/QVT_Tree_Templates.h"
#include "support/DeviceBusTap.h"
#include "support/VirtualMidiRig.h"
#include "support/models/DeviceProbe.h"
#include "support/models/SimulatedModels.h"

#include <gtest/gtest.h>

using namespace DeviceProbe;
using SimulatedModels::frame;

namespace
{
constexpr int sampleModel = 24; // the base treats every model alike
const auto& makerId = QVT_Sysex::manufacturerId;
// The two requests of the handshake, written out from F0 to F7 so that the tests compare bytes as
// sent. They differ in byte 6 alone: 1 asks for the identity, 3 for the sync that follows the
// identity reply.
const std::vector<int> identityRequest { 0xF0, makerId[0], makerId[1], makerId[2], 0x64, 0x01, 0x01, 0xF7 };
const std::vector<int> syncRequest { 0xF0, makerId[0], makerId[1], makerId[2], 0x64, 0x01, 0x03, 0xF7 };

// Keeps the messages routed to the updater and merely counts version lookups. The using
// declarations take over the constructors and let the tests call sendToDevice directly.
struct RecordingUpdater : QVT_Updater
{
    using QVT_Updater::QVT_Updater;
    using QVT_Updater::sendToDevice;

    void handleIncomingMidi (const juce::MidiMessage& message) override { handled.add (message); }
    void updateVersionFileUrl() override { ++versionLookups; }

    juce::Array<juce::MidiMessage> handled;
    int versionLookups = 0;
};

/** A model whose `identify` answers what the test says, and a last SysEx handler that records
    what the earlier ones let through, with the state it arrived in. */
struct ScriptedDevice : QVT_Velto_Device
{
    // The base is built first and gets its updater from updaterOf<RecordingUpdater>, which is what
    // makes the cast in the next initialiser valid.
    ScriptedDevice (juce::ValueTree tree, const QVT_Midi_Context& context, bool silentToUse = false)
        : QVT_Velto_Device (tree, updaterOf<RecordingUpdater>(), context)
        , recorder (static_cast<RecordingUpdater&> (*getUpdater()))
        , silent (silentToUse)
    {
        // Added once the base constructor has run, so it stands behind the handlers registered
        // there. The captured Discovery is a handle to the same node, not a copy, so it shows
        // later changes.
        getValueIO().addComplexMessageHandler (
            [this, discovery = tree.getChildWithName ("Discovery")] (const juce::uint8* data, int size)
            {
                passedHandlers.add (juce::MidiMessage (data, size));
                // Read during the call, because a replay runs inside a property write and State
                // has moved on by the time that write returns.
                statesAtHandlers.add (discovery["State"].toString());
                return false;
            });
    }

    // The verdicts used here are 0 for undecided, 1 for Application and 2 for Bootloader. A
    // message goes into `collected` for the handshake and into `identified` for the test; the
    // latter is not emptied when a second handshake begins.
    int identify (const juce::MidiMessage& message, juce::Array<juce::MidiMessage>& collected) override
    {
        collected.add (message);
        identified.add (message);
        // Without a script the answer is 0, so the device stays in "Identifying".
        return verdict ? verdict (message) : 0;
    }

    bool silentInBootloader() override { return silent; }

    RecordingUpdater& recorder;
    const bool silent;
    std::function<int (const juce::MidiMessage&)> verdict;
    juce::Array<juce::MidiMessage> identified;
    juce::Array<juce::MidiMessage> passedHandlers;
    juce::StringArray statesAtHandlers;
};

// Fills the device template with what the tests need: the model and both port identifiers in
// Discovery, and one parameter under Properties.
juce::ValueTree makeTree (const juce::String& input, const juce::String& output, int modelId = sampleModel)
{
    auto tree = QVT_Tree_Templates::createDeviceTemplate();
    auto discovery = tree.getChildWithName ("Discovery");
    discovery.setProperty ("ModelId", modelId, nullptr);
    discovery.setProperty ("InputUUID", input, nullptr);
    discovery.setProperty ("OutputUUID", output, nullptr);

    juce::ValueTree properties ("Properties");
    // The parameter follows control change 20: the tests send controller 20 on channel 1 and read
    // the result with probeValue. Controller 21 leaves it alone.
    properties.appendChild (QVT_Synth_Tree_Factory::addParameterNode ("Probe", "Probe", 0, "C", "20", 0, 127), nullptr);
    tree.appendChild (properties, nullptr);
    return tree;
}

juce::ValueTree makeTree (const SimulatedInstrument& instrument, int modelId = sampleModel)
{
    return makeTree (instrument.getHostInput().identifier, instrument.getHostOutput().identifier, modelId);
}

// Takes the bytes as they are, which is how broken messages get to the device. In contrast,
// frame() adds F0, the maker id, the model and F7 itself.
juce::MidiMessage raw (std::initializer_list<int> bytes)
{
    std::vector<juce::uint8> data;
    for (const auto byte : bytes)
        data.push_back ((juce::uint8) byte);
    return juce::MidiMessage (data.data(), (int) data.size());
}

// Relies on the probe being the first child of Properties, as makeTree builds it.
int probeValue (const juce::ValueTree& tree) { return tree.getChildWithName ("Properties").getChild (0)["Value"]; }

// Reduces messages to their bytes, so that timestamps play no part in a comparison.
std::vector<std::vector<int>> bytesOfAll (const juce::Array<juce::MidiMessage>& messages)
{
    std::vector<std::vector<int>> result;
    for (const auto& message : messages)
        result.push_back (bytesOf (message));
    return result;
}

/** Every announcement of `MidiMessage` on a device's Discovery, with the value it then holds. */
struct MidiMessageAnnouncements final : juce::ValueTree::Listener
{
    explicit MidiMessageAnnouncements (juce::ValueTree discoveryToWatch)
        : discovery (std::move (discoveryToWatch))
    {
        // JUCE keeps listeners with the ValueTree object they were added to, not with the node.
        // The handle is therefore a member, and the destructor removes the listener from that same
        // handle.
        discovery.addListener (this);
    }

    ~MidiMessageAnnouncements() override { discovery.removeListener (this); }

    void valueTreePropertyChanged (juce::ValueTree& node, const juce::Identifier& property) override
    {
        if (property.toString() == "MidiMessage")
            values.push_back ((bool) node[property]);
    }

    juce::ValueTree discovery;
    std::vector<bool> values;
};

struct VeltoDeviceTest : testing::Test
{
    // Scripts both halves of the handshake: an identity reply with session 21, then the given
    // answers to the sync request. The answers are copied into the lambda, which is called long
    // after this function has returned.
    void answerHandshake (SimulatedInstrument& target, std::vector<juce::MidiMessage> syncAnswers)
    {
        target.addReply (SimulatedModels::isIdentityRequest,
                         [] (const juce::MidiMessage&) {
                             return std::vector<juce::MidiMessage> { frame (sampleModel, { 0x01, 0x02, 21, 0 }) };
                         });
        target.addReply (SimulatedModels::isSyncRequest,
                         [syncAnswers] (const juce::MidiMessage&) { return syncAnswers; });
    }

    void runToApplication (ScriptedDevice& device, const juce::ValueTree& deviceTree)
    {
        // Byte 5 is the first one after F0, three bytes of maker id and the model. The size is
        // checked first because channel messages of three bytes come here too. The target's sync
        // answers must hold a frame starting with 0x40, or the wait below runs out.
        device.verdict = [] (const juce::MidiMessage& m)
        { return m.getRawDataSize() > 5 && m.getRawData()[5] == 0x40 ? 1 : 0; };
        device.connect();
        ASSERT_TRUE (pumpUntilDiscovery (deviceTree, "FirmwareType", "Application"));
    }

    /** Puts the device's tree where the application keeps it, under the manager's tree that holds
        the MIDI tab switch setting; the caller keeps the returned manager tree. */
    juce::ValueTree underManagerWithTabSwitch (const juce::var& setting)
    {
        juce::ValueTree manager ("VeltoDeviceManager");
        manager.setProperty ("MidiTabSwitch", setting, nullptr);
        juce::ValueTree devices ("Device");
        manager.appendChild (devices, nullptr);
        // A JUCE child points back to its parent without keeping it alive, so once the returned
        // handle is gone the device's tree has no manager above it and the setting can no longer
        // be found.
        devices.appendChild (tree, nullptr);
        return manager;
    }

    // The order of these members matters: the instrument needs the rig's ports and clock, and the
    // tree needs the instrument's identifiers. The last two are handles to children of `tree`, so
    // a write through them is seen by the device.
    VirtualMidiRig rig;
    SimulatedInstrument instrument { rig.ports, "ZELKA8", rig.clock };
    juce::ValueTree tree = makeTree (instrument);
    juce::ValueTree discovery = tree.getChildWithName ("Discovery");
    juce::ValueTree updaterTree = tree.getChildWithName ("Updater");
};
} // namespace

// A SysEx passes only as a whole frame: F0, the maker id, the model in the tree, no status byte
// inside, and F7 at the end. The shortest one has 1 + 3 + 1 + 1 = 6 bytes; with five there is no
// room for the model.
TEST_F (VeltoDeviceTest, AcceptsWholeChannelMessagesAndWholeFramesOfTheMakerAndItsModel)
{
    ScriptedDevice device (tree, rig.context());
    DeviceBusTap observer (device);

    struct Case
    {
        const char* what;
        juce::MidiMessage message;
        bool accepted;
    };

    const Case cases[] = {
        { "control change", juce::MidiMessage::controllerEvent (1, 20, 5), true },
        { "note on", juce::MidiMessage::noteOn (3, 60, (juce::uint8) 90), true },
        { "clock", raw ({ 0xF8 }), true },
        { "maker frame of its model", frame (sampleModel, { 0x40, 1 }), true },
        { "frame of six bytes", frame (sampleModel, {}), true },
        { "frame of five bytes", raw ({ 0xF0, makerId[0], makerId[1], makerId[2], 0xF7 }), false },
        { "another model", frame (25, { 0x40, 1 }), false },
        { "another maker", raw ({ 0xF0, 0x00, 0x20, 0x29, sampleModel, 0x40, 0x01, 0xF7 }), false },
        { "no closing F7", raw ({ 0xF0, makerId[0], makerId[1], makerId[2], sampleModel, 0x40, 0x01 }), false },
        { "status byte inside", raw ({ 0xF0, makerId[0], makerId[1], makerId[2], sampleModel, 0x40, 0x90, 0xF7 }),
          false },
        { "control change cut short", raw ({ 0xB0, 0x14 }), false },
        { "data byte first", raw ({ 0x14, 0x05 }), false },
    };

    // While the MIDI tab switch is on, each accepted message is announced once, whether it changes
    // what `MidiMessage` says or not: the tab switch follows the announcements.
    const auto manager = underManagerWithTabSwitch ("All");
    // Created after the tree has its manager and before the first message, so the list starts
    // empty and misses nothing.
    const MidiMessageAnnouncements announced (discovery);
    std::vector<bool> expectedAnnouncements;

    juce::Array<juce::MidiMessage> expected;
    for (const auto& c : cases)
    {
        instrument.sendToHost (c.message);
        if (c.accepted)
        {
            expected.add (c.message);
            // `MidiMessage` tells whether the latest accepted message was a control change: true
            // for the controller, false for the note, the clock and the frames.
            expectedAnnouncements.push_back (c.message.isController());
        }
    }

    // Sent last and sure to be accepted, so the refused messages before it have had their turn
    // when it is heard. It uses controller 21 to leave the probe at 5.
    const auto sentinel = juce::MidiMessage::controllerEvent (1, 21, 99);
    instrument.sendToHost (sentinel);
    expected.add (sentinel);
    expectedAnnouncements.push_back (true);

    ASSERT_TRUE (pumpMessagesUntil ([&] { return observer.heard.size() == expected.size(); }));
    // Gives a message that should have been refused the chance to turn up late.
    pumpPendingMessages();
    EXPECT_EQ (bytesOfAll (observer.heard), bytesOfAll (expected));
    EXPECT_EQ (probeValue (tree), 5); // the accepted control change reached its node
    EXPECT_EQ (discovery["MidiMessage"], juce::var (true));
    EXPECT_EQ (announced.values, expectedAnnouncements);
}

// JUCE's setProperty is silent when the value stays the same, so an announcement for every message
// takes more than a plain write. With the switch off, the plain behaviour is what is wanted.
TEST_F (VeltoDeviceTest, TheTabSwitchOnAnnouncesEveryMessageAndOffOnlyAChangeOfMessageKind)
{
    // An instrument streaming control changes must not cost the tree's listeners a call per message
    // while nothing follows them; what `MidiMessage` holds stays exact. The tab strip follows "All"
    // and "CC" and ignores any other setting, an unset or non-text one included.
    const std::vector<bool> everyMessage { true, true, true, false, false, true };
    // The stream is three control changes, two notes and a control change. Starting from no value,
    // it turns true at the first message, false at the note on and true at the last: three changes
    // for six messages.
    const std::vector<bool> changesOnly { true, false, true };
    const struct
    {
        const char* what;
        juce::var setting;
        std::vector<bool> announced;
    } cases[] = {
        { "All", "All", everyMessage }, { "CC", "CC", everyMessage }, { "Off", "Off", changesOnly },
        { "empty", "", changesOnly },   { "On", "On", changesOnly },  { "unset", {}, changesOnly },
        { "a number", 1, changesOnly },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const auto manager = underManagerWithTabSwitch (c.setting);
        ScriptedDevice device (tree, rig.context());
        DeviceBusTap observer (device);
        // The round before ended with true, which would swallow the first change of this one. It
        // is removed before the listener is attached, as a removal is announced too.
        discovery.removeProperty ("MidiMessage", nullptr);
        const MidiMessageAnnouncements announced (discovery);

        const juce::MidiMessage stream[] = {
            juce::MidiMessage::controllerEvent (1, 20, 1),
            juce::MidiMessage::controllerEvent (1, 20, 2),
            juce::MidiMessage::controllerEvent (1, 21, 3),
            juce::MidiMessage::noteOn (1, 60, (juce::uint8) 90),
            juce::MidiMessage::noteOff (1, 60),
            juce::MidiMessage::controllerEvent (1, 20, 4),
        };
        for (const auto& message : stream)
            instrument.sendToHost (message);

        ASSERT_TRUE (pumpMessagesUntil ([&] { return observer.heard.size() == (int) std::size (stream); }));
        pumpPendingMessages();
        EXPECT_EQ (announced.values, c.announced);
        // Holds for every setting: the switch decides what is announced, not what is stored.
        EXPECT_EQ (discovery["MidiMessage"], juce::var (true));
        // A tree has one parent at a time, so it has to leave this round's manager before the next
        // round puts it under a new one.
        manager.getChildWithName ("Device").removeChild (tree, nullptr);
    }
}

TEST_F (VeltoDeviceTest, ModelIdMinusOneLetsFramesOfEveryModelOfTheMakerThrough)
{
    // With -1 as ModelId the model byte is not compared, but the maker id still is.
    ScriptedDevice device (makeTree (instrument, -1), rig.context());
    DeviceBusTap observer (device);

    instrument.sendToHost (frame (25, { 0x40 }));
    instrument.sendToHost (frame (120, { 0x40 }));
    // Model 25 has just been let through, so the maker id alone keeps this frame out. Another
    // accepted frame follows it, so the wait for three cannot end before this one's turn.
    instrument.sendToHost (raw ({ 0xF0, 0x00, 0x20, 0x29, 25, 0x40, 0xF7 })); // another maker stays out
    instrument.sendToHost (frame (99, { 0x40 }));

    ASSERT_TRUE (pumpMessagesUntil ([&] { return observer.heard.size() == 3; }));
    pumpPendingMessages();
    EXPECT_EQ (observer.heard.size(), 3);
}

TEST_F (VeltoDeviceTest, IdentityReplySetsTheSessionOnlyWhenItCarriesOne)
{
    // A reply of 8 bytes ends where the session byte would be: its byte 7 is F7.
    struct Case
    {
        std::vector<int> reply;
        const char* sessionId;
    };

    // The frame puts five bytes in front, so the third number lands in byte 7. { 0x01, 0x02, 21, 4
    // } makes 10 bytes with 21 there, while { 0x01, 0x02 } makes 8 with F7 there, and the session
    // stays "-1".
    const Case cases[] = { { { 0x01, 0x02, 21, 4 }, "21" }, { { 0x01, 0x02, 33 }, "33" }, { { 0x01, 0x02 }, "-1" } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.sessionId);
        SimulatedInstrument target (rig.ports, "ZELKA8", rig.clock);
        const auto reply = frame (sampleModel, c.reply);
        target.addReply (SimulatedModels::isIdentityRequest,
                         [reply] (const juce::MidiMessage&) { return std::vector<juce::MidiMessage> { reply }; });
        // Leaving the sync request unanswered holds the device in "Identifying", where the test
        // can look at it.
        target.acceptSilently (SimulatedModels::isSyncRequest);

        const auto deviceTree = makeTree (target);
        ScriptedDevice device (deviceTree, rig.context());
        device.connect();

        ASSERT_TRUE (pumpUntilDiscovery (deviceTree, "State", "Identifying"));
        EXPECT_EQ (discoveryText (deviceTree, "SessionId"), c.sessionId);
        EXPECT_EQ (discoveryText (deviceTree, "Connected"), "True");
        ASSERT_TRUE (target.waitForReceived (2));
        EXPECT_EQ (receivedBytes (target), (std::vector<std::vector<int>> { identityRequest, syncRequest }));
        // The identity reply itself is already shown to identify, as its first message.
        EXPECT_EQ (bytesOfAll (device.identified), bytesOfAll ({ reply }));
    }
}

TEST_F (VeltoDeviceTest, WhileIdentifyingEverythingButAnApplicationReplyGoesToIdentifyUntilItDecides)
{
    const auto bootloaderReply = frame (sampleModel, { 0x01, 0x7D, 0, 0 });
    const auto control = juce::MidiMessage::controllerEvent (1, 20, 7);
    // The first sync answer repeats the identity reply, yet `identified` holds that frame once:
    // the repeat arrives while the device is identifying and is left out.
    answerHandshake (instrument, { frame (sampleModel, { 0x01, 0x02, 21, 0 }), control, bootloaderReply });

    ScriptedDevice device (tree, rig.context());
    // The bootloader reply has 0x7D in byte 6, where the application's has 0x02.
    device.verdict = [] (const juce::MidiMessage& m)
    { return m.getRawDataSize() > 6 && m.getRawData()[6] == 0x7D ? 2 : 0; };
    device.connect();

    ASSERT_TRUE (pumpUntilDiscovery (tree, "FirmwareType", "Bootloader"));
    EXPECT_EQ (bytesOfAll (device.identified),
               bytesOfAll ({ frame (sampleModel, { 0x01, 0x02, 21, 0 }), control, bootloaderReply }));
    EXPECT_EQ (discoveryText (tree, "State"), "Identifying"); // the decision keeps the state
    EXPECT_EQ (probeValue (tree), 0);                         // nothing reached the value mapping yet

    // Both timers stopped: no request follows.
    rig.clock.advance (20000);
    pumpPendingMessages();
    // These are the identity and the sync request; a timer still running would have added more in
    // the 20000 ms.
    EXPECT_EQ (instrument.getReceived().size(), 2u);
}

TEST_F (VeltoDeviceTest, StableReplaysWhatTheHandshakeCollectedThenRuns)
{
    answerHandshake (instrument, { juce::MidiMessage::controllerEvent (1, 20, 7), frame (sampleModel, { 0x40, 3 }) });
    ScriptedDevice device (tree, rig.context());
    runToApplication (device, tree);
    // Reaching "Application" does not release the collected messages; they wait for `Stable`.
    EXPECT_TRUE (device.passedHandlers.isEmpty());

    // Listeners run inside setProperty, so the replay is over when this line returns and nothing
    // has to be pumped.
    discovery.setProperty ("Stable", "True", nullptr);

    EXPECT_EQ (discoveryText (tree, "State"), "Running");
    EXPECT_EQ (probeValue (tree), 7);
    // The control change was replayed as well, as the probe shows, but it is no SysEx and so does
    // not come to this handler.
    ASSERT_EQ (device.passedHandlers.size(), 2); // the identity reply and the identifying frame
    // The replay comes before the change to "Running", so handlers can tell collected messages
    // from live ones.
    EXPECT_EQ (device.statesAtHandlers, juce::StringArray ({ "Presyncing To Host", "Presyncing To Host" }));
    EXPECT_EQ (device.recorder.versionLookups, 1);

    // Written again with the same value, it changes nothing.
    discovery.setProperty ("Stable", "True", nullptr);
    EXPECT_EQ (device.passedHandlers.size(), 2);
    EXPECT_EQ (device.recorder.versionLookups, 1);
}

TEST_F (VeltoDeviceTest, ASecondConnectStartsAHandshakeThatKeepsNothingOfTheFirst)
{
    // The instrument accepts the requests but does not answer. The replies are handed in through
    // handleMidiMessage instead, so the test alone sets when they arrive.
    instrument.acceptSilently (SimulatedModels::isIdentityRequest);
    instrument.acceptSilently (SimulatedModels::isSyncRequest);
    ScriptedDevice device (tree, rig.context());
    device.verdict = [] (const juce::MidiMessage& m)
    { return m.getRawDataSize() > 5 && m.getRawData()[5] == 0x40 ? 1 : 0; };
    const auto reply = frame (sampleModel, { 0x01, 0x02, 21, 0 });

    device.connect();
    device.handleMidiMessage (reply);
    device.handleMidiMessage (juce::MidiMessage::controllerEvent (1, 20, 7)); // collected, undecided
    rig.clock.advance (9500); // after three resends the first handshake gives up at 11000 ms

    device.connect();
    // 9500 + 2000 = 11500 ms is past the first handshake's limit of 11000, but only 2000 ms into
    // the second.
    rig.clock.advance (2000);
    EXPECT_EQ (discoveryText (tree, "State"), "Connecting") << "the first handshake's give-up did not fire";

    // The second handshake needs an identity reply of its own; the one given to the first no
    // longer counts.
    device.handleMidiMessage (reply);
    device.handleMidiMessage (frame (sampleModel, { 0x40, 3 }));
    ASSERT_EQ (discoveryText (tree, "FirmwareType"), "Application");

    discovery.setProperty ("Stable", "True", nullptr);
    EXPECT_EQ (discoveryText (tree, "State"), "Running");
    EXPECT_EQ (probeValue (tree), 0) << "the first handshake's control change is not replayed";
    EXPECT_EQ (device.passedHandlers.size(), 2); // this handshake's identity reply and identifying frame
}

// The updater's state decides first: with "Holding" the device goes to "Updating", whatever the
// firmware. With "Waiting" and no application it goes to "Running", with `Reflash` and `Error`
// set.
TEST_F (VeltoDeviceTest, StableWithoutApplicationPrimesAReflashUnlessAnUpdateRuns)
{
    struct Case
    {
        const char* firmwareType;
        const char* updaterState;
        const char* state;
        const char* reflash;
        const char* error;
    };

    const Case cases[] = {
        { "Bootloader", "Waiting", "Running", "True", QVT_Updater::unreachableServerText },
        { "Unidentified", "Waiting", "Running", "True", QVT_Updater::unreachableServerText },
        { "Bootloader", "Holding", "Updating", "False", "-" },
        { "Application", "Holding", "Updating", "False", "-" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.firmwareType) + " / " + c.updaterState);
        const auto deviceTree = makeTree (instrument);
        auto d = deviceTree.getChildWithName ("Discovery");
        auto u = deviceTree.getChildWithName ("Updater");
        ScriptedDevice device (deviceTree, rig.context());

        // Written before `Stable`, because the device reads the updater's state and the firmware
        // type at the moment `Stable` turns true. No port traffic is needed.
        u.setProperty ("State", c.updaterState, nullptr);
        d.setProperty ("FirmwareType", c.firmwareType, nullptr);
        d.setProperty ("Stable", "True", nullptr);

        EXPECT_EQ (d["State"].toString(), c.state);
        EXPECT_EQ (u["Reflash"].toString(), c.reflash);
        EXPECT_EQ (u["Error"].toString(), c.error);
        EXPECT_EQ (u["State"].toString(), c.updaterState); // an unreachable server leaves it waiting
        // No lookup is made on either path, unlike for an application that becomes stable with no
        // update running.
        EXPECT_EQ (device.recorder.versionLookups, 0);
    }
}

TEST_F (VeltoDeviceTest, DuringAnUpdateMessagesAlsoReachTheUpdaterWhichSendsOnlyThen)
{
    // Accepts whatever comes, so that a message sent by mistake would appear in the received list
    // below.
    instrument.acceptSilently ([] (const juce::MidiMessage&) { return true; });
    ScriptedDevice device (tree, rig.context());
    // Together with the two writes below this brings the device to "Updating" without a handshake.
    updaterTree.setProperty ("State", "Holding", nullptr);
    discovery.setProperty ("FirmwareType", "Bootloader", nullptr);
    discovery.setProperty ("Stable", "True", nullptr);
    ASSERT_EQ (discoveryText (tree, "State"), "Updating");

    const auto request = frame (sampleModel, { 0x70, 1 });
    instrument.sendToHost (request);
    ASSERT_TRUE (pumpMessagesUntil ([&] { return device.recorder.handled.size() == 1; }));
    EXPECT_EQ (bytesOf (device.recorder.handled[0]), bytesOf (request));
    EXPECT_EQ (device.passedHandlers.size(), 1); // and the value mapping as usual

    const auto block = frame (sampleModel, { 0x71, 2 });
    device.recorder.sendToDevice (block);
    ASSERT_TRUE (instrument.waitForReceived (1));

    // Ends the update by hand; the same block and the same request are then tried again.
    discovery.setProperty ("State", "Running", nullptr);
    device.recorder.sendToDevice (block);
    instrument.sendToHost (request);
    // The second request still gets to the value mapping. Waiting for that shows it has been
    // handled, so the updater's count of 1 below means it was passed by.
    ASSERT_TRUE (pumpMessagesUntil ([&] { return device.passedHandlers.size() == 2; }));

    // The block was sent twice but received once, as the second attempt came after the update.
    EXPECT_EQ (receivedBytes (instrument), (std::vector<std::vector<int>> { bytesOf (block) }));
    EXPECT_EQ (device.recorder.handled.size(), 1);
}

TEST_F (VeltoDeviceTest, TreeWithoutPortsStartsInRecoveryAndDoesNotConnect)
{
    // "-" in place of both identifiers stands for no ports. The fixture's instrument is there, but
    // this tree does not name it.
    const auto portless = makeTree ("-", "-");
    ScriptedDevice device (portless, rig.context());
    device.connect();

    const auto d = portless.getChildWithName ("Discovery");
    const auto u = portless.getChildWithName ("Updater");
    // "Running" while not connected: the tree gets the same `Reflash` and `Error` as a stable
    // instrument without an application, although no message was exchanged.
    EXPECT_EQ (d["State"].toString(), "Running");
    EXPECT_EQ (d["Connected"].toString(), "False");
    EXPECT_EQ (u["Reflash"].toString(), "True");
    EXPECT_EQ (u["Error"].toString(), QVT_Updater::unreachableServerText);
}

TEST_F (VeltoDeviceTest, FirmwareVersionNeedsBothNumbersAndIsConsumedFirst)
{
    ScriptedDevice device (tree, rig.context());

    struct Case
    {
        juce::MidiMessage message;
        const char* version;
        bool passedOn;
    };

    // The numbers are bytes 6 and 7: { 0x09, 1, 12 } gives "1.12". The second case expects the
    // version left by the first, so the order of the cases matters.
    const Case cases[] = {
        { frame (sampleModel, { 0x09, 1, 12 }), "1.12", false },
        { frame (sampleModel, { 0x09, 3 }), "1.12", true }, // 8 bytes: byte 7 is the closing F7
        { frame (sampleModel, { 0x09, 2, 6, 0 }), "2.6", false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.version);
        const auto passedBefore = device.passedHandlers.size();
        // This frame is let through every time, so its arrival shows that the message before it
        // has been dealt with. It counts as one itself: a consumed version adds 1 in all, one
        // passed on adds 2.
        const auto sentinel = frame (sampleModel, { 0x40 });
        instrument.sendToHost (c.message);
        instrument.sendToHost (sentinel);

        ASSERT_TRUE (pumpMessagesUntil (
            [&]
            {
                return device.passedHandlers.size() > passedBefore &&
                       bytesOf (device.passedHandlers.getLast()) == bytesOf (sentinel);
            }));
        EXPECT_EQ (discoveryText (tree, "Version"), c.version);
        EXPECT_EQ (device.passedHandlers.size() - passedBefore, c.passedOn ? 2 : 1);
    }
}

TEST_F (VeltoDeviceTest, CommandsSendTheirFramesAndResetForEveryoneElse)
{
    SimulatedModels::acceptCommands (instrument, sampleModel);
    instrument.acceptSilently (SimulatedModels::isSyncRequest);
    ScriptedDevice device (tree, rig.context());

    juce::StringArray seenByOthers;
    struct Listener : juce::ValueTree::Listener
    {
        explicit Listener (juce::StringArray& s)
            : seen (s)
        {
        }
        void valueTreePropertyChanged (juce::ValueTree& t, const juce::Identifier& p) override
        {
            // Reads the value at the time of the call, not the one that was written. That is how a
            // reset already made by the device shows up here as "Resync=-".
            seen.add (p.toString() + "=" + t[p].toString());
        }
        juce::StringArray& seen;
    } listener (seenByOthers);
    discovery.addListener (&listener);

    discovery.setProperty ("Resync", "True", nullptr);
    discovery.setProperty ("FactoryReset", "True", nullptr);
    discovery.setProperty ("FactoryReset", "-", nullptr); // already "-": nothing to do
    // The codes and the following `Opened` together give one frame: 29,27,3 becomes 0x1D, 0x1B,
    // 0x03 after the command byte 0x06.
    discovery.setProperty ("LedAnimCode", "29,27,3", nullptr);
    discovery.setProperty ("Opened", "True", nullptr);
    // Text that is no number becomes 0, 200 is limited to 127 and -3 to 0, which gives 0x05, 0x00,
    // 0x7F, 0x00. A larger byte would break the SysEx frame.
    discovery.setProperty ("LedAnimCode", " 5,x,200,-3", nullptr); // codes stay seven-bit
    // A change only because the device has set `Opened` back to "False"; otherwise JUCE would
    // announce nothing and no second frame would follow.
    discovery.setProperty ("Opened", "True", nullptr);
    // The listener is a local object while the tree belongs to the fixture, so it has to be
    // removed before the test ends.
    discovery.removeListener (&listener);

    const auto& id = makerId;
    // Four frames for seven writes: the "-" written to `FactoryReset` adds none, and each pair of
    // code list and `Opened` adds one.
    const std::vector<std::vector<int>> expected {
        syncRequest,
        { 0xF0, id[0], id[1], id[2], sampleModel, 0x7E, 0xF7 },
        { 0xF0, id[0], id[1], id[2], sampleModel, 0x06, 0x1D, 0x1B, 0x03, 0xF7 },
        { 0xF0, id[0], id[1], id[2], sampleModel, 0x06, 0x05, 0x00, 0x7F, 0x00, 0xF7 },
    };
    ASSERT_TRUE (instrument.waitForReceived (expected.size()));
    pumpPendingMessages();
    EXPECT_EQ (receivedBytes (instrument), expected);

    // The device acts first and resets; the listeners after it are told of the reset.
    for (const auto* reset : { "Resync=-", "FactoryReset=-", "Opened=False" })
        EXPECT_TRUE (seenByOthers.contains (reset)) << reset;
    EXPECT_EQ (discoveryText (tree, "Opened"), "False");
}

TEST_F (VeltoDeviceTest, PanicSendsAllNotesOffOnTheChannelPacedByTheThrottle)
{
    SimulatedModels::acceptCommands (instrument, sampleModel);
    ScriptedDevice device (tree, rig.context());
    discovery.setProperty ("MillisecondSendThrottle", "20", nullptr);

    struct Case
    {
        int midiChannel;
        int status;
    };

    // Channels count from 1 and are limited to 1 to 16, so 0 gives status 0x80, 5 gives 0x84 and
    // 17 gives 0x8F.
    const Case cases[] = { { 0, 0x80 }, { 5, 0x84 }, { 17, 0x8F } };
    size_t offset = 0;

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.midiChannel);
        discovery.setProperty ("MidiChannel", c.midiChannel, nullptr);
        discovery.setProperty ("Panic", "True", nullptr);
        // The command is reset within the write itself, so the next case can write "True" again
        // and have it noticed.
        EXPECT_EQ (discoveryText (tree, "Panic"), "-");

        ASSERT_TRUE (instrument.waitForReceived (offset + 128));
        const auto received = receivedBytes (instrument);
        const auto times = receivedTimes (instrument);

        for (int note = 0; note < 128; ++note)
        {
            const auto i = offset + (size_t) note;
            EXPECT_EQ (received[i], (std::vector<int> { c.status, note, 0 }));
            // Tested on the running index, not on the note, so the gap between the last note of
            // one panic and the first of the next is checked as well. The limit of 18 leaves 2 ms
            // below the throttle of 20.
            if (i > 0)
            {
                EXPECT_GE (times[i] - times[i - 1], 18.0);
            }
        }

        offset += 128;
    }
}

TEST_F (VeltoDeviceTest, TakeOverContinuesOnTheRebootedInstrumentsPorts)
{
    answerHandshake (instrument, { frame (sampleModel, { 0x40 }) });
    ScriptedDevice old (tree, rig.context());
    runToApplication (old, tree);
    discovery.setProperty ("Stable", "True", nullptr);
    // Set on the old tree alone; the fresh one does not get it, so the spacing measured at the end
    // must come from the old device's settings.
    discovery.setProperty ("MillisecondSendThrottle", "20", nullptr);

    // The instrument reboots: its ports vanish while an update expects it back.
    discovery.setProperty ("ExpectingFirmwareType", "Application", nullptr);
    discovery.setProperty ("Stable", "False", nullptr);
    discovery.setProperty ("Connected", "False", nullptr);

    SimulatedInstrument rebooted (rig.ports, "ZELKA8", rig.clock);
    // The version frame comes before the one that decides, so the fresh device still collects it
    // while identifying.
    answerHandshake (rebooted, { frame (sampleModel, { 0x09, 1, 12 }), frame (sampleModel, { 0x40 }) });
    SimulatedModels::acceptCommands (rebooted, sampleModel);
    const auto freshTree = makeTree (rebooted);
    auto fresh = std::make_unique<ScriptedDevice> (freshTree, rig.context());
    // The fresh device is identified but not made stable, so the replies it collected are still
    // waiting to be replayed.
    runToApplication (*fresh, freshTree);

    old.takeOverConnection (*fresh);
    // Deleted at once, so what follows has to work through the old device alone, with nothing left
    // that leans on the fresh one.
    fresh.reset();

    EXPECT_EQ (discoveryText (tree, "InputUUID"), rebooted.getHostInput().identifier);
    EXPECT_EQ (discoveryText (tree, "OutputUUID"), rebooted.getHostOutput().identifier);
    EXPECT_EQ (discoveryText (tree, "Connected"), "True");
    EXPECT_EQ (discoveryText (tree, "FirmwareType"), "Application");
    EXPECT_EQ (discoveryText (tree, "ExpectingFirmwareType"), "-");
    EXPECT_EQ (discoveryText (tree, "State"), "Running");
    EXPECT_EQ (discoveryText (tree, "Version"), "1.12"); // from the replies the fresh device collected

    // Both ways through the new ports, at this instrument's spacing.
    rebooted.sendToHost (juce::MidiMessage::controllerEvent (1, 20, 9));
    // Checks the way in: a control change from the new port ends up in the old device's tree.
    ASSERT_TRUE (pumpMessagesUntil ([&] { return probeValue (tree) == 9; }));

    // The rebooted instrument has already received its handshake requests, so the notes start at
    // this index.
    const auto before = rebooted.getReceived().size();
    discovery.setProperty ("Panic", "True", nullptr);
    ASSERT_TRUE (rebooted.waitForReceived (before + 128));
    const auto times = receivedTimes (rebooted);
    // 128 notes have 127 gaps of at least 18 ms each, 2286 ms from first to last.
    EXPECT_GE (times.back() - times[before], 127 * 18.0);
    // These two are the identity and sync requests of the first handshake.
    EXPECT_EQ (instrument.getReceived().size(), 2u); // the old ports stay silent
}
