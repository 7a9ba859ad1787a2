/*
 * Checks the value mapping between a device's parameter tree and its MIDI traffic in both
 * directions. A write to a node's "Value" must leave as the bytes its tag describes, and an
 * incoming message must find its node by tag without being echoed to the instrument.
 * ValueMappingRig wires tree, mapping and two recording ports to one network, and most tests
 * compare what the ports heard with what the tree holds. The rest cover version entries, rules,
 * gestures with undo, and the handlers that see SysEx before the nodes do.
 */
#include "core/values/QVTV2_Value_IO.h"
#include "core/values/QVT_Version_Entries.h"

#include "core/shared/QVT_Sysex_Constants.h"
#include "core/values/TestDeviceTrees.h"
#include "support/ManualClock.h"
#include "support/models/DeviceProbe.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using Bytes = std::vector<juce::uint8>;
using TestDeviceTrees::makeParameterNode;

/** A parameter SysEx of `size` bytes for model 24: F0, maker, model, type, value, filler, F7. */
juce::MidiMessage parameterSysEx (int type, int value, int size = 8)
{
    Bytes bytes { 0xF0, QVT_Sysex::manufacturerId[0], QVT_Sysex::manufacturerId[1], QVT_Sysex::manufacturerId[2],
                  24,   (juce::uint8) type,           (juce::uint8) value };
    // The last place is kept for F7, so size 8 leaves the seven bytes above as they are, and size
    // 20 adds twelve zeros. Size 7 cuts back to six bytes and drops the value, which gives the
    // message without a value that one case needs.
    bytes.resize ((size_t) size - 1, 0x00);
    bytes.push_back (0xF7);
    return juce::MidiMessage (bytes.data(), (int) bytes.size());
}

juce::MidiMessage cc (int controller, int value, int channel = 1)
{
    return juce::MidiMessage::controllerEvent (channel, controller, value);
}

/** One device's bus as the device builds it: its own port (towards the instrument), the value
    mapping's port and the editors' port, each recording what reaches it. */
struct ValueMappingRig
{
    // The members are initialised before this body runs, so the mapping already exists when the
    // nodes are added and must pick them up afterwards. The device port joins the network first,
    // then the mapping, then the editors' port.
    ValueMappingRig()
    {
        // Each node stands for one case: Detune and DetuneFine differ only in the last part of
        // their tag, Balance and ModDest1 have signed ranges, "C:075" has a leading zero, and
        // Morph has two version entries with different controllers.
        for (auto node : { makeParameterNode ("Cutoff", "C:74"), makeParameterNode ("Detune", "N:34:1:0"),
                           makeParameterNode ("DetuneFine", "N:34:1:2"), makeParameterNode ("Shape", "S:16"),
                           makeParameterNode ("Balance", "S:17", -63, 63), makeParameterNode ("DataEntry", "C:6"),
                           makeParameterNode ("RpnSelect", "C:100"), makeParameterNode ("ModDest1", "C:109", -63, 63),
                           makeParameterNode ("Leading", "C:075"),
                           makeParameterNode ("Morph", { { "M1m0", "C:20" }, { "M1m8", "C:21" } }) })
            TestDeviceTrees::addNode (tree, node);

        devicePort.callback = [this] (const juce::MidiMessage& m)
        { toDevice.push_back (DeviceProbe::bytesOf<juce::uint8> (m)); };
        editorPort.callback = [this] (const juce::MidiMessage& m)
        { toEditor.push_back (DeviceProbe::bytesOf<juce::uint8> (m)); };
        network.addPort (devicePort);
        valueIO.setNetwork (network);
        network.addPort (editorPort);
    }

    // The returned tree is a handle to the node itself, so setting a property on it changes the
    // device tree.
    juce::ValueTree node (const juce::String& id) { return tree.getChildWithName ("Properties").getChildWithName (id); }
    int value (const juce::String& id) { return node (id)["Value"]; }
    void setDiscovery (const char* property, const juce::var& v)
    {
        tree.getChildWithName ("Discovery").setProperty (property, v, nullptr);
    }

    /** Writes a value as an editor or the host does, and returns what reached the instrument. */
    std::vector<Bytes> write (const juce::String& id, int newValue)
    {
        // Both logs are emptied first, so that afterwards they hold the traffic of this write
        // alone. Writing the value the node already has sends nothing, as JUCE reports a property
        // only when it changes.
        toDevice.clear();
        toEditor.clear();
        node (id).setProperty ("Value", newValue, nullptr);
        return toDevice;
    }

    // The clock and the tree are declared before valueIO because its constructor takes them. Being
    // last, valueIO is also destroyed first, while the network, the ports and the logs still
    // exist.
    ManualClock clock;
    juce::ValueTree tree = TestDeviceTrees::makeDeviceTree ("Z8", 24);
    QVT_Midi_Network network;
    QVT_Midi_Network::Port devicePort, editorPort;
    std::vector<Bytes> toDevice, toEditor;
    QVTV2_Value_IO valueIO { tree, nullptr, clock };
};
} // namespace

TEST (ValueMapping, OutgoingBytesForEachTagKind)
{
    // 0x18 is 24, the ModelId the rig gives its Discovery node.
    const Bytes sysExHead { 0xF0, QVT_Sysex::manufacturerId[0], QVT_Sysex::manufacturerId[1],
                            QVT_Sysex::manufacturerId[2], 0x18 };
    const auto sysEx = [&] (juce::uint8 type, juce::uint8 value)
    {
        auto bytes = sysExHead;
        bytes.insert (bytes.end(), { type, value, 0xF7 });
        return bytes;
    };

    struct Case
    {
        const char* what;
        const char* node;
        int value;
        const char* channel;
        std::vector<Bytes> sent;
    };

    // The status byte is 0xB0 plus channel - 1, so channel 3 gives 0xB2. Control changes keep the
    // low seven bits (200 becomes 72), whereas SysEx values are limited to the node's range first
    // (200 becomes 127, -5 becomes 0). Negative values travel as value + 128: -1 is sent as 127,
    // and -100 is limited to -63 and sent as 65. An NRPN carries its value in CC 38 and the last
    // part of the tag in CC 6.
    const Case cases[] = {
        { "control change", "Cutoff", 5, "3", { { 0xB2, 74, 5 } } },
        { "control change masks to seven bits", "Cutoff", 200, "3", { { 0xB2, 74, 72 } } },
        { "channel 0 is limited to 1", "Cutoff", 5, "0", { { 0xB0, 74, 5 } } },
        { "channel 17 is limited to 16", "Cutoff", 5, "17", { { 0xBF, 74, 5 } } },
        { "unset channel", "Cutoff", 5, "-", { { 0xB0, 74, 5 } } },
        { "NRPN", "Detune", 9, "1", { { 0xB0, 99, 34 }, { 0xB0, 98, 1 }, { 0xB0, 38, 9 }, { 0xB0, 6, 0 } } },
        { "NRPN with sub",
          "DetuneFine",
          9,
          "2",
          { { 0xB1, 99, 34 }, { 0xB1, 98, 1 }, { 0xB1, 38, 9 }, { 0xB1, 6, 2 } } },
        { "SysEx", "Shape", 100, "1", { sysEx (16, 100) } },
        { "SysEx value above the range stays a data byte", "Shape", 200, "1", { sysEx (16, 127) } },
        { "SysEx value below the range", "Shape", -5, "1", { sysEx (16, 0) } },
        { "signed SysEx value", "Balance", -1, "1", { sysEx (17, 127) } },
        { "signed SysEx value beyond its range", "Balance", -100, "1", { sysEx (17, 65) } },
        { "signed control change", "ModDest1", -1, "1", { { 0xB0, 109, 127 } } },
        { "leading zero in the tag", "Leading", 1, "1", { { 0xB0, 75, 1 } } },
        { "controller 6 node", "DataEntry", 3, "1", { { 0xB0, 6, 3 } } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // A new rig for each case keeps values, channel and NRPN bytes of one case out of the
        // next.
        ValueMappingRig rig;
        rig.setDiscovery ("MidiChannel", c.channel);

        EXPECT_EQ (rig.write (c.node, c.value), c.sent);
        EXPECT_EQ (rig.toEditor, c.sent); // the editors' handle hears every outgoing message too
        // Limiting and masking affect the bytes only: after writing 200 to Cutoff the wire carries
        // 72, but the node still holds 200.
        EXPECT_EQ (rig.value (c.node), c.value);
    }
}

TEST (ValueMapping, IncomingMessagesFindTheirNode)
{
    struct Case
    {
        const char* what;
        std::vector<juce::MidiMessage> messages;
        // The result of the final message alone; the results of earlier ones in the list are
        // overwritten in the loop.
        bool lastMatched;
        const char* node;
        int value;
    };

    // NRPN parts report no match until CC 6 arrives. With a CC 38 before it, CC 6 selects the
    // sub-parameter (2 leads to DetuneFine); without one, CC 6 is itself the value, here 57 for
    // Detune. For signed nodes 64 and above stand for value - 128: 127 is -1, 65 is -63, and 64
    // would be -64, so it is limited to -63. The tag "C:075" sends controller 75 in the test
    // above, yet an incoming controller 75 does not find it.
    const Case cases[] = {
        { "control change on any channel", { cc (74, 33, 5) }, true, "Cutoff", 33 },
        { "NRPN with CC 38", { cc (99, 34), cc (98, 1), cc (38, 9), cc (6, 0) }, true, "Detune", 9 },
        { "NRPN with a sub", { cc (99, 34), cc (98, 1), cc (38, 9), cc (6, 2) }, true, "DetuneFine", 9 },
        { "NRPN without CC 38", { cc (99, 34), cc (98, 1), cc (6, 57) }, true, "Detune", 57 },
        { "NRPN parts alone", { cc (99, 34), cc (98, 1), cc (38, 9) }, false, "Detune", 0 },
        { "CC 100 between NRPN parts",
          { cc (99, 34), cc (98, 1), cc (100, 4), cc (38, 9), cc (6, 0) },
          true,
          "Detune",
          9 },
        { "CC 100 has a tag of its own", { cc (100, 4) }, true, "RpnSelect", 4 },
        { "controller 6 always goes to the NRPN detector", { cc (6, 3) }, false, "DataEntry", 0 },
        { "SysEx", { parameterSysEx (16, 42) }, true, "Shape", 42 },
        { "long SysEx of a parameter type", { parameterSysEx (16, 42, 20) }, true, "Shape", 42 },
        { "seven-byte SysEx carries no value", { parameterSysEx (16, 42, 7) }, false, "Shape", 0 },
        { "tag with a leading zero never matches", { cc (75, 9) }, false, "Leading", 0 },
        { "unknown controller", { cc (1, 9) }, false, "Cutoff", 0 },
        { "note", { juce::MidiMessage::noteOn (1, 74, (juce::uint8) 9) }, false, "Cutoff", 0 },
        { "signed node reads 127 as -1", { cc (109, 127) }, true, "ModDest1", -1 },
        { "signed node limits 64 to -63", { cc (109, 64) }, true, "ModDest1", -63 },
        { "signed node reads 65 as -63", { cc (109, 65) }, true, "ModDest1", -63 },
        { "signed node keeps 37", { cc (109, 37) }, true, "ModDest1", 37 },
        { "signed SysEx node", { parameterSysEx (17, 127) }, true, "Balance", -1 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        ValueMappingRig rig;
        bool matched = false;
        for (const auto& m : c.messages)
            matched = rig.valueIO.processIncoming (m);

        EXPECT_EQ (matched, c.lastMatched);
        EXPECT_EQ (rig.value (c.node), c.value);
        EXPECT_TRUE (rig.toDevice.empty()); // nothing goes back to the instrument
    }
}

TEST (ValueMapping, NrpnDetectorKeepsItsBytesAfterCompleting)
{
    ValueMappingRig rig;
    // Completes one NRPN for Detune and leaves its four bytes in the detector for the checks
    // below.
    for (const auto& m : { cc (99, 34), cc (98, 1), cc (38, 9), cc (6, 0) })
        rig.valueIO.processIncoming (m);

    // A new CC 6 alone completes another message for the same parameter, with the earlier CC 38.
    EXPECT_TRUE (rig.valueIO.processIncoming (cc (6, 2)));
    // The new CC 6 brings sub-parameter 2, which together with the kept 34 and 1 makes the tag of
    // DetuneFine. The 9 comes from the kept CC 38.
    EXPECT_EQ (rig.value ("DetuneFine"), 9);

    // Channels are assembled separately.
    EXPECT_FALSE (rig.valueIO.processIncoming (cc (6, 0, 2)));
}

TEST (ValueMapping, AValueFromTheInstrumentIsNeverSentBack)
{
    ValueMappingRig rig;
    const auto message = cc (74, 33);

    // The port handed over marks where the message came from. The mapping passes the message on to
    // the editors and leaves that port out.
    EXPECT_TRUE (rig.valueIO.handleIncomingFromDevice (message, &rig.devicePort));
    EXPECT_EQ (rig.value ("Cutoff"), 33);
    EXPECT_TRUE (rig.toDevice.empty());
    EXPECT_EQ (rig.toEditor, std::vector<Bytes> { DeviceProbe::bytesOf<juce::uint8> (message) });

    // An unmatched message still reaches the editors.
    EXPECT_FALSE (rig.valueIO.handleIncomingFromDevice (cc (1, 2), &rig.devicePort));
    // The log isn't cleared in between, so the count includes the matched message from above.
    EXPECT_EQ (rig.toEditor.size(), 2u);
    EXPECT_TRUE (rig.toDevice.empty());
}

TEST (ValueMapping, MessagesFromOtherPortsAreMirroredIntoTheTree)
{
    ValueMappingRig rig;
    // The network carries this send to the device port directly, and the mapping hears it as well.
    // A mapping that sent its own tree change out again would leave a second entry in toDevice.
    rig.editorPort.send (cc (74, 7));

    EXPECT_EQ (rig.value ("Cutoff"), 7);
    EXPECT_EQ (rig.toDevice, std::vector<Bytes> { DeviceProbe::bytesOf<juce::uint8> (
                                 cc (74, 7)) }); // the editor's own send, not an echo
}

TEST (ValueMapping, RulesRunOnceEachWayAndMayChangeTheValue)
{
    ValueMappingRig rig;
    int runs = 0;
    // The rule gets the value by reference, and whatever it leaves there is what is stored and
    // sent.
    rig.valueIO.getRuleBook()->addRule ("Cutoff",
                                        [&] (juce::ValueTree& node, juce::var& value)
                                        {
                                            ++runs;
                                            EXPECT_EQ (node.getType().toString(), "Cutoff");
                                            value = juce::jmin (100, (int) value * 2);
                                        });

    // 10 goes in, and the doubled 20 is both sent and written back to the node. That write-back
    // must not run the rule again: a second run would make 40 and raise `runs` to 2.
    EXPECT_EQ (rig.write ("Cutoff", 10), (std::vector<Bytes> { { 0xB0, 74, 20 } }));
    EXPECT_EQ (rig.value ("Cutoff"), 20);
    EXPECT_EQ (runs, 1);

    rig.toDevice.clear();
    // On the way in the rule also runs once, turning 30 into 60. The tree changes without anything
    // being sent.
    EXPECT_TRUE (rig.valueIO.processIncoming (cc (74, 30)));
    EXPECT_EQ (rig.value ("Cutoff"), 60);
    EXPECT_EQ (runs, 2);
    EXPECT_TRUE (rig.toDevice.empty());
}

TEST (ValueMapping, VersionEntrySelection)
{
    const auto twoEntries = makeParameterNode ("Morph", { { "M1m0", "C:20" }, { "M1m8", "C:21" } });
    const auto noEntries = makeParameterNode ("Empty", {});

    struct Case
    {
        const char* version;
        // Refers to one of the two trees declared above, which outlive the table.
        const juce::ValueTree& node;
        bool result;
        const char* entry; // "" for invalid
    };

    // The entry picked is the newest one not above the version: 1.5 falls back to M1m0, 1.8
    // reaches M1m8, and "2.10b" is still readable as a version. With 0.9 the result is false, yet
    // the first entry is handed out. "-" selects the last entry and gives true even when there are
    // no entries, so a caller must check the entry itself and not just the result.
    const Case cases[] = {
        { "-", twoEntries, true, "M1m8" },    { "1.5", twoEntries, true, "M1m0" },
        { "1.8", twoEntries, true, "M1m8" },  { "2.10b", twoEntries, true, "M1m8" },
        { "0.9", twoEntries, false, "M1m0" }, { "1", twoEntries, true, "M1m0" },
        { "-", noEntries, true, "" },         { "1.0", noEntries, false, "" },
    };

    for (const auto& c : cases)
    {
        juce::ValueTree entry;
        EXPECT_EQ (selectVersionEntry (entry, c.node, c.version), c.result) << c.version;
        EXPECT_EQ (entry.isValid() ? entry.getType().toString() : juce::String(), c.entry) << c.version;
    }

    juce::ValueTree latest;
    EXPECT_TRUE (applyLatestVersionEntry (latest, twoEntries));
    EXPECT_EQ (latest.getType().toString(), "M1m8");
    // Unlike selectVersionEntry with "-", this one reports false when the node has no entries.
    EXPECT_FALSE (applyLatestVersionEntry (latest, noEntries));

    const auto device = TestDeviceTrees::makeDeviceTree();
    EXPECT_EQ ((int) getDiscoveryProperty (device, "ModelId"), 24);
    // A property that Discovery lacks reads as "-", the same text that stands for an unset version
    // or channel.
    EXPECT_EQ (getDiscoveryProperty (device, "Nothing").toString(), "-");
}

TEST (ValueMapping, FirmwareVersionPicksTheTagBothWays)
{
    ValueMappingRig rig;

    // For one reported version: the controller a write must use, the one that must match on the
    // way in, and the one that must not.
    struct Step
    {
        const char* version;
        int sentController;
        int matchingController;
        int ignoredController; // -1: none
    };

    const Step steps[] = {
        { "-", 21, 21, 20 },   // not reported yet: the newest entry
        { "1.5", 20, 20, 21 }, // the index follows a version reported later
        { "1.9", 21, 21, 20 },
        { "0.9", 20, -1, 20 }, // too old for any entry: sends by the first, matches nothing
        { "1.9", 21, 21, 20 }, // back to the version before
        { "0.9", 20, -1, 20 },
        { "2.0", 21, 21, 20 }, // more versions than the mapping keeps indexes of, each matched
                               // by its own
        { "-", 21, 21, 20 },
        { "1.5", 20, 20, 21 },
        { "0.9", 20, -1, 20 },
    };

    int value = 0;
    for (const auto& s : steps)
    {
        SCOPED_TRACE (s.version);
        rig.setDiscovery ("Version", s.version);
        // Counts from 1 to 10 and so differs from what the node holds, be it the previous count or
        // the 100 received in the step before. An equal value would send nothing.
        ++value;
        EXPECT_EQ (rig.write ("Morph", value),
                   (std::vector<Bytes> { { 0xB0, (juce::uint8) s.sentController, (juce::uint8) value } }));

        if (s.matchingController >= 0)
        {
            EXPECT_TRUE (rig.valueIO.processIncoming (cc (s.matchingController, 100)));
            EXPECT_EQ (rig.value ("Morph"), 100);
        }
        EXPECT_FALSE (rig.valueIO.processIncoming (cc (s.ignoredController, 101)));
    }

    // A changed tag is matched at once, also under the version matched before the change.
    rig.setDiscovery ("Version", "1.5");
    EXPECT_TRUE (rig.valueIO.processIncoming (cc (20, 4)));
    rig.setDiscovery ("Version", "1.9");
    EXPECT_TRUE (rig.valueIO.processIncoming (cc (21, 4)));
    // Child 0 is the M1m0 entry, which 1.5 selects. It is edited while 1.9 is in force, so
    // anything remembered for 1.5 has to be dropped although that version isn't the current one.
    rig.node ("Morph").getChildWithName ("Versions").getChild (0).setProperty ("Tag", "C:22", nullptr);
    rig.setDiscovery ("Version", "1.5");
    EXPECT_TRUE (rig.valueIO.processIncoming (cc (22, 5)));
    // The old tag must be gone as well; an index that merely gained the new one would still match
    // controller 20.
    EXPECT_FALSE (rig.valueIO.processIncoming (cc (20, 5)));

    // So is a node added later; the first node of a tag wins.
    TestDeviceTrees::addNode (rig.tree, makeParameterNode ("Late", "C:23"));
    // Shares C:74 with Cutoff but comes later in the tree, so the value 8 below goes to Cutoff and
    // the twin stays at 0.
    TestDeviceTrees::addNode (rig.tree, makeParameterNode ("CutoffTwin", "C:74"));
    EXPECT_TRUE (rig.valueIO.processIncoming (cc (23, 6)));
    EXPECT_EQ (rig.value ("Late"), 6);
    EXPECT_TRUE (rig.valueIO.processIncoming (cc (74, 8)));
    EXPECT_EQ (rig.value ("Cutoff"), 8);
    EXPECT_EQ (rig.value ("CutoffTwin"), 0);
}

TEST (ValueMapping, GesturesAreBurstsSeparatedByMoreThan333Ms)
{
    // The rig passes no undo manager, and the counts rise all the same; QVT_Value_IO in the filter
    // tests counts only with one.
    ValueMappingRig rig;

    struct Step
    {
        double advanceMs;
        juce::MidiMessage message;
        int cutoffGestures;
        int modDestGestures;
    };

    // One window is shared by all nodes. ModDest1 therefore gets no count for a value 10 ms after
    // a Cutoff value, and its first one after a pause of 400 ms. The unmatched CC 1 leaves the
    // window where it was, so the last step measures 300 + 100 = 400 ms and begins a new gesture.
    const Step steps[] = {
        { 0, cc (74, 1), 1, 0 },    // the first value begins a gesture
        { 100, cc (74, 2), 1, 0 },  //
        { 333, cc (74, 3), 1, 0 },  // exactly the gap: same gesture
        { 334, cc (74, 4), 2, 0 },  //
        { 10, cc (109, 4), 2, 0 },  // within the gap, even on another node
        { 400, cc (109, 5), 2, 1 }, //
        { 300, cc (1, 0), 2, 1 },   // unmatched messages do not move the window
        { 100, cc (74, 5), 3, 1 },  // 400 ms after the last matched value
    };

    for (const auto& s : steps)
    {
        rig.clock.advance (s.advanceMs);
        rig.valueIO.processIncoming (s.message);
        EXPECT_EQ ((int) rig.node ("Cutoff")["SynthCount"], s.cutoffGestures) << rig.clock.nowMs();
        EXPECT_EQ ((int) rig.node ("ModDest1")["SynthCount"], s.modDestGestures) << rig.clock.nowMs();
    }
}

TEST (ValueMapping, EachGestureIsOneUndoStep)
{
    ManualClock clock;
    auto tree = TestDeviceTrees::makeDeviceTree();
    // Nodes are added without the undo manager, so setting up the tree is no step in its history.
    TestDeviceTrees::addNode (tree, makeParameterNode ("Cutoff", "C:74"));
    juce::UndoManager undo;
    QVTV2_Value_IO valueIO (tree, &undo, clock);
    const auto cutoff = [&] { return (int) tree.getChildWithName ("Properties").getChild (0)["Value"]; };

    valueIO.processIncoming (cc (74, 10));
    clock.advance (100);
    valueIO.processIncoming (cc (74, 20));
    // 500 ms is more than the 333 ms gap, so 30 and 40 form a second undo step.
    clock.advance (500);
    valueIO.processIncoming (cc (74, 30));
    clock.advance (100);
    valueIO.processIncoming (cc (74, 40));

    // The first undo takes back 40 and 30 together and returns to 20. The second takes back 20 and
    // 10 and returns to the initial 0.
    ASSERT_TRUE (undo.undo());
    EXPECT_EQ (cutoff(), 20);
    ASSERT_TRUE (undo.undo());
    EXPECT_EQ (cutoff(), 0);
}

TEST (ValueMapping, ComplexHandlersSeeTheWholeMessageInOrder)
{
    ValueMappingRig rig;
    std::vector<int> seenLengths;
    int laterCalls = 0;

    // Returning false lets the message travel on to the next handler, so this one can look at each
    // message without consuming it.
    rig.valueIO.addComplexMessageHandler (
        [&] (const juce::uint8* data, int size)
        {
            EXPECT_EQ (data[0], 0xF0);
            EXPECT_EQ (data[size - 1], 0xF7);
            seenLengths.push_back (size);
            return false;
        });
    // Consumes parameter type 16. The type is the byte at index 5, and the size check comes first
    // so that short messages are never read past their end.
    rig.valueIO.addComplexMessageHandler ([] (const juce::uint8* data, int size) { return size > 6 && data[5] == 16; });
    // The handler above stops type 16, so this one first runs for the type 17 message further
    // down. It then registers a fourth handler, which is offered that same message, raises the
    // counter to 2 and returns false, as 2 is not below 0.
    rig.valueIO.addComplexMessageHandler (
        [&] (const juce::uint8*, int)
        {
            // Registering from inside a handler leaves the one running in place.
            if (++laterCalls == 1)
                rig.valueIO.addComplexMessageHandler ([&] (const juce::uint8*, int) { return ++laterCalls < 0; });

            return false;
        });

    // A long dump reaches the handlers with its real length.
    EXPECT_TRUE (rig.valueIO.processIncoming (parameterSysEx (16, 1, 3512)));

    // A consumed message updates no node but still reaches the editors.
    EXPECT_TRUE (rig.valueIO.handleIncomingFromDevice (parameterSysEx (16, 42), &rig.devicePort));
    // Type 16 is Shape's own tag, so without the consuming handler the node would now hold 42.
    EXPECT_EQ (rig.value ("Shape"), 0);
    EXPECT_EQ (rig.toEditor.size(), 1u);

    // One nobody consumes goes on to the nodes.
    EXPECT_TRUE (rig.valueIO.processIncoming (parameterSysEx (17, 5)));
    EXPECT_EQ (rig.value ("Balance"), 5);

    // The dump and the two short messages, in order of arrival. The first handler sees those
    // consumed by the second one too, because it is registered before it.
    EXPECT_EQ (seenLengths, (std::vector<int> { 3512, 8, 8 }));
    EXPECT_EQ (laterCalls, 2) << "the handler registered meanwhile is offered the same message";

    // Control changes never reach the handlers.
    rig.valueIO.processIncoming (cc (74, 1));
    EXPECT_EQ (seenLengths.size(), 3u);
}

TEST (ValueMapping, WendraDestinationsRoundTripByteForByte)
{
    // Destinations travel as 0..37, and 127 for none; the node's range is -63..63.
    std::vector<int> wire;
    // These values lie below 64 and are stored as they are. 127 is stored as -1 and has to become
    // 127 again on the way out.
    for (int w = 0; w <= 37; ++w)
        wire.push_back (w);
    wire.push_back (127);

    for (auto w : wire)
    {
        ValueMappingRig rig;
        ASSERT_TRUE (rig.valueIO.processIncoming (cc (109, w)));
        const auto stored = rig.value ("ModDest1");
        EXPECT_GE (stored, -63);
        EXPECT_LE (stored, 63);

        // The node already holds `stored`, and writing an equal value sends nothing. 50 is neither
        // in 0..37 nor -1, so the write after it is a real change for each wire value.
        rig.write ("ModDest1", 50);
        EXPECT_EQ (rig.write ("ModDest1", stored), (std::vector<Bytes> { { 0xB0, 109, (juce::uint8) w } })) << w;
    }
}

TEST (ValueMapping, TreesWithoutParameterNodesOnlyRunHandlers)
{
    for (const auto* type : { "TS1", "TR1" })
    {
        auto tree = TestDeviceTrees::makeDeviceTree (type, 100);
        // The node is there and its tag would match in a "Z8" tree; the type of the device tree
        // alone keeps it from being mapped.
        TestDeviceTrees::addNode (tree, makeParameterNode ("Cutoff", "C:74"));
        ManualClock clock;
        QVT_Midi_Network network;
        QVT_Midi_Network::Port devicePort;
        int sent = 0;
        devicePort.callback = [&] (const juce::MidiMessage&) { ++sent; };
        network.addPort (devicePort);
        QVTV2_Value_IO valueIO (tree, nullptr, clock);
        valueIO.setNetwork (network);
        valueIO.addComplexMessageHandler ([] (const juce::uint8*, int) { return true; });

        // There is no rule book for these types, so callers must check the pointer before adding
        // rules.
        EXPECT_EQ (valueIO.getRuleBook(), nullptr);
        EXPECT_FALSE (valueIO.processIncoming (cc (74, 3)));
        EXPECT_TRUE (valueIO.processIncoming (parameterSysEx (16, 1)));
        // A write to the node stays in the tree: no message reaches the device port, although the
        // mapping is connected to the network.
        tree.getChildWithName ("Properties").getChild (0).setProperty ("Value", 9, nullptr);
        EXPECT_EQ (sent, 0);
    }
}
