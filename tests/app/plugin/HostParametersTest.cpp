// The 300 host parameters: placeholders in a fresh plug-in, bound to the chosen instrument's nodes,
// values travelling host -> node -> instrument and instrument -> node -> host inside gestures, and
// the text a host shows and reads back.

#include "PluginRig.h"

#include <thread>

using namespace plugin_test;

namespace
{
// Builds the least a node needs to be bound: a name, a value, its slot in the bank as HostIndex,
// and a version entry with the range. The value starts at the minimum, so a bound parameter starts
// at 0 of its 0 to 1 range.
juce::ValueTree makeNode (const char* id, int hostIndex, int min, int max)
{
    juce::ValueTree entry ("M1m0");
    entry.setProperty ("Tag", "C:20", nullptr);
    entry.setProperty ("Min", min, nullptr);
    entry.setProperty ("Max", max, nullptr);
    juce::ValueTree versions ("Versions");
    versions.appendChild (entry, nullptr);

    juce::ValueTree node (id);
    node.setProperty ("Name", juce::String (id) + " name", nullptr);
    node.setProperty ("Value", min, nullptr);
    node.setProperty ("HostIndex", hostIndex, nullptr);
    node.appendChild (versions, nullptr);
    return node;
}

/** Shows 0 as "Off" and every other value one higher, as program numbers are shown. */
juce::var programNumberText (const juce::var::NativeFunctionArgs& args)
{
    const auto value = (int) args.arguments[0];
    // 63 becomes "64" and 1 becomes "2", so no value is ever shown as "1"; the typed-text test
    // relies on that gap.
    return value == 0 ? juce::String ("Off") : juce::String (value + 1);
}
} // namespace

using HostParametersTest = PluginRig;

TEST_F (HostParametersTest, AFreshPluginDeclaresThreeHundredPlaceholders)
{
    auto processor = makeProcessor();
    // Asserted rather than expected, because the loop below indexes up to 299.
    ASSERT_EQ (processor->getParameters().size(), 300);

    for (int i = 0; i < 300; ++i)
    {
        auto* parameter = dynamic_cast<QVT_Plugin_Param*> (processor->getParameters()[i]);
        ASSERT_NE (parameter, nullptr);
        const auto name = juce::String::formatted ("#%03d", i);
        EXPECT_EQ (parameter->getParameterID(), name);
        // "#007" has four characters although three are asked for: a placeholder's name is not cut
        // to the requested length.
        EXPECT_EQ (parameter->getName (3), name);
        EXPECT_EQ (parameter->getNumSteps(), 128);
        EXPECT_EQ (parameter->getValue(), 0.0f);
        EXPECT_EQ (parameter->getText (parameter->getValue(), 10), "0");
    }
}

TEST_F (HostParametersTest, ValuesTravelBetweenHostAndInstrumentInsideGestures)
{
    auto processor = makeProcessor();
    HostLog host;
    processor->addListener (&host);
    auto dravik = plugIn (25);
    scan();
    ASSERT_TRUE (choose (*processor, stubs (*processor).getChild (0)));
    // Binding opens a gesture that closes after this interval. Without the step the log below
    // would lack its "end 11", and later changes would fall into the same gesture.
    rig.clock.advance (QVT_Plugin_Param::gestureCloseMs);

    auto& cutoff = processor->manager->getParamBank().getParameter (11);
    auto node = parameter (devices (*processor).getChild (0), "FilterCutoff");
    // Trees compare equal only when they share the same underlying node, so this proves the
    // binding and not merely matching contents.
    ASSERT_EQ (cutoff.getNode(), node);
    EXPECT_EQ (host.about (11), (std::vector<juce::String> { "begin 11", "info", "end 11" }))
        << "binding shows the node inside a gesture";

    // Host automation on the audio thread reaches the instrument as its control change (63.5 -> 64).
    const auto before = dravik->getReceived().size();
    std::thread audioThread ([&] { cutoff.setValueNotifyingHost (0.5f); });
    audioThread.join();
    // The audio thread has already ended here; the node takes the value while the message loop is
    // pumped, hence a wait instead of a direct check.
    ASSERT_TRUE (pumpMessagesUntil ([&] { return (int) node["Value"] == 64; }));
    ASSERT_TRUE (dravik->waitForReceived (before + 1));
    EXPECT_EQ (DeviceProbe::bytesOf (dravik->getReceived().back().message), (std::vector<int> { 0xbf, 34, 64 }));

    // A burst of changes on the instrument is one gesture for the host, and nothing echoes back.
    host.events.clear();
    // Remembered so that the end of the gesture can show that nothing was sent back.
    const auto sent = dravik->getReceived().size();
    dravik->sendToHost (juce::MidiMessage::controllerEvent (16, 34, 70));
    dravik->sendToHost (juce::MidiMessage::controllerEvent (16, 34, 71));
    ASSERT_TRUE (pumpMessagesUntil ([&] { return (int) node["Value"] == 71; }));
    EXPECT_FLOAT_EQ (cutoff.getValue(), 71.0f / 127.0f);
    EXPECT_EQ (cutoff.getText (cutoff.getValue(), 10), "71");
    // 70 / 127 is 0.5512 and 71 / 127 is 0.5591. The second change joins the open gesture, so
    // there is one "begin", and no "end" until the clock moves.
    EXPECT_EQ (host.about (11), (std::vector<juce::String> { "begin 11", "value 11 0.5512", "value 11 0.5591" }));

    // One millisecond short of the limit the gesture must still be open; the next millisecond
    // closes it.
    rig.clock.advance (QVT_Plugin_Param::gestureCloseMs - 1);
    EXPECT_TRUE (cutoff.isGestureOpen());
    rig.clock.advance (1);
    EXPECT_EQ (host.about (11).back(), "end 11");
    // An echo might still be waiting in the message queue, so the queue is emptied before the
    // count is compared.
    pumpPendingMessages();
    EXPECT_EQ (dravik->getReceived().size(), sent) << "the host's echo went back to the instrument";

    // Letting go of the instrument returns every parameter to its placeholder, at 0.
    host.events.clear();
    stubs (*processor).getChild (0).setProperty ("Selected", "False", nullptr);
    EXPECT_EQ (cutoff.getName (100), "#011");
    EXPECT_EQ (cutoff.getValue(), 0.0f);
    // The value drops to 0 before the host is told of the new name. The gesture is still open
    // because the clock has not moved since.
    EXPECT_EQ (host.about (11), (std::vector<juce::String> { "begin 11", "value 11 0.0000", "info" }));
    // The log is destroyed before the processor, being declared later, so it has to be
    // unregistered here.
    processor->removeListener (&host);
}

TEST_F (HostParametersTest, TypedTextIsReadAsTheHostDisplaysItAndTextThatIsNoNumberSetsZero)
{
    auto processor = makeProcessor();
    auto& bank = processor->manager->getParamBank();

    // A device tree built by hand goes straight to the bank, so the text rules are tested without
    // an instrument or a handshake.
    auto withNames = makeNode ("Program", 0, 0, 127);
    withNames.setProperty ("NamedValueFunction", juce::var (juce::var::NativeFunction (programNumberText)), nullptr);
    juce::ValueTree properties ("Properties");
    properties.appendChild (withNames, nullptr);
    properties.appendChild (makeNode ("Cutoff", 1, 0, 127), nullptr);
    properties.appendChild (makeNode ("Detune", 2, -64, 63), nullptr);
    juce::ValueTree device ("D8");
    device.appendChild (properties, nullptr);
    bank.bindDevice (device);

    auto& named = bank.getParameter (0);
    auto& plain = bank.getParameter (1);
    auto& bipolar = bank.getParameter (2);

    struct Case
    {
        QVT_Plugin_Param& parameter;
        const char* typed;
        float realValue; // in the node's units
    };
    // Displayed texts first, then numbers in the node's units; anything else is 0, the range's start.
    const Case cases[] = {
        { plain, "64", 64.0f },     { plain, " 12 ", 12.0f }, { plain, "200", 127.0f },   { plain, "-5", 0.0f },
        { plain, "63.6", 64.0f },   { plain, "abc", 0.0f },   { plain, "loud", 0.0f },    { plain, "", 0.0f },
        { named, "64", 63.0f },     { named, "off", 0.0f },   { named, "1", 1.0f },       { named, "abc", 0.0f },
        { bipolar, "-64", -64.0f }, { bipolar, "0", 0.0f },   { bipolar, "abc", -64.0f },
    };

    for (const auto& c : cases)
    {
        c.parameter.setValue (0.25f); // where the parameter was must not matter
        // Expected values are given in node units and converted by the parameter's own range: 0 on
        // the bipolar one is 64 / 127, about 0.504. On the named one "64" is the displayed text of
        // 63, while "1" is no displayed text and is read as the number 1.
        const auto expected = c.parameter.getNormalisableRange().convertTo0to1 (c.realValue);
        EXPECT_FLOAT_EQ (c.parameter.getValueForText (c.typed), expected)
            << c.parameter.getName (100) << " \"" << c.typed << "\"";
    }

    // The opposite direction of the typed "64" above: the text shown for 63 must be one that reads
    // back as 63.
    EXPECT_EQ (named.getText (named.getNormalisableRange().convertTo0to1 (63.0f), 10), "64");
    EXPECT_EQ (bipolar.getText (0.0f, 10), "-64");
    EXPECT_EQ (bipolar.getText (1.0f, 10), "63");
}

TEST_F (HostParametersTest, OddNodesNeitherIndexPastTheBankNorDivideByZero)
{
    auto processor = makeProcessor();
    auto& bank = processor->manager->getParamBank();

    juce::ValueTree device ("D8");
    juce::ValueTree properties ("Properties");
    // The bank's last slot is 299, so 300 is the first index past it.
    properties.appendChild (makeNode ("Beyond", 300, 0, 127), nullptr);
    properties.appendChild (makeNode ("Unlisted", -1, 0, 127), nullptr);
    // Minimum and maximum are equal, so scaling a value to 0 to 1 would divide by a range of zero.
    properties.appendChild (makeNode ("Fixed", 7, 5, 5), nullptr);
    auto noIndex = makeNode ("NoIndex", 0, 0, 127);
    // A missing property converts to the integer 0, so a careless read would bind this node to
    // slot 0; the check after binding looks there.
    noIndex.removeProperty ("HostIndex", nullptr);
    properties.appendChild (noIndex, nullptr);
    device.appendChild (properties, nullptr);

    bank.bindDevice (device);
    EXPECT_EQ (bank.getParameter (0).getName (100), "#000") << "a node without an index binds nothing";

    auto& fixed = bank.getParameter (7);
    EXPECT_EQ (fixed.getName (100), "Fixed name");
    EXPECT_EQ (fixed.getValue(), 0.0f);
    EXPECT_EQ (fixed.getText (1.0f, 10), "5");
    // Worked out plainly, this would be (5 - 5) / 0, which is not a number.
    EXPECT_TRUE (std::isfinite (fixed.getValueForText ("5")));

    // A value outside the range is shown at the range's end; a host change writes only that.
    rig.clock.advance (QVT_Plugin_Param::gestureCloseMs);
    fixed.getNode().setProperty ("Value", 9, nullptr);
    // Closes the gesture that the node's own change may have opened, so the host's change that
    // follows starts with none pending.
    rig.clock.advance (QVT_Plugin_Param::gestureCloseMs);
    fixed.setValueNotifyingHost (1.0f);
    EXPECT_EQ ((double) fixed.getNode()["Value"], 5.0) << "a host change keeps the node inside its range";
}
