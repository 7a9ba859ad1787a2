/*
 * Drives the shared display rules against a synthetic device tree. A value reaches a parameter
 * node, set directly or as a MIDI controller; the rule page for that parameter then stores a text
 * function on the node, and the tests call that function to compare its text. Each test builds its
 * own device, since the attached functions stay in the tree. Further rules or replaced functions
 * must be in place before the value is set, because the text function is attached at that moment.
 */
#include "core/rules/QVT_Display_Rules.h"
#include "core/values/QVTV2_Value_IO.h"
#include "core/values/QVT_Parameter_Tag.h"

#include "core/values/TestDeviceTrees.h"

#include <gtest/gtest.h>

#include <set>

namespace
{
const juce::Identifier namedValueFunction ("NamedValueFunction");

/** A Zelka/Dravik-like device: one node per common parameter (controllers from 20 up), except those
    left out, with its value mapping and display functions wired as the device wires them. */
struct CommonRuleBookDevice
{
    // The members are built before this body runs, so the nodes join a tree that `functions` and
    // `valueIO` already received.
    explicit CommonRuleBookDevice (std::set<juce::String> missing = {})
    {
        // Advances only for rows that are kept: 48 rows use 20 to 67, and leaving one out moves
        // every later parameter down by one.
        int controller = 20;
        for (const auto& row : QVT_Display_Rules::zelkaDravikCommonRows())
            if (missing.count (row.parameter) == 0)
                TestDeviceTrees::addNode (tree, TestDeviceTrees::makeParameterNode (
                                                    row.parameter, ("C:" + juce::String (controller++)).toRawUTF8()));

        QVT_Display_Rules::addZelkaDravikCommonRuleBookPages (*valueIO.getRuleBook(), functions);
    }

    // Returns a handle to the shared node, so setting a property on the result changes the
    // device's tree; an absent name gives an invalid tree.
    juce::ValueTree node (const juce::String& id) { return tree.getChildWithName ("Properties").getChildWithName (id); }

    // Needs a value set on the node first, as no function is attached before that. `value` goes
    // straight to the function and is not stored.
    juce::String hostText (const juce::String& id, int value)
    {
        return QVT_Display::textFor (node (id)[namedValueFunction].getNativeFunction(), value);
    }

    // Must stay the first member: the two below are initialised from it, in order of declaration.
    juce::ValueTree tree = TestDeviceTrees::makeDeviceTree();
    QVT_Display_Functions functions { tree.getChildWithName ("Discovery") };
    QVTV2_Value_IO valueIO { tree, nullptr };
};

// A ValueTree reports a property only when its new value differs from the old one, so each notice
// counted here stands for a different function object.
struct NoticeCounter : juce::ValueTree::Listener
{
    int notices = 0;
    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& p) override
    {
        notices += p == namedValueFunction ? 1 : 0;
    }
};
} // namespace

TEST (ZelkaDravikRuleBook, OnePagePerCommonParameter)
{
    const auto& rows = QVT_Display_Rules::zelkaDravikCommonRows();
    std::set<juce::String> names;
    for (const auto& row : rows)
        names.insert (row.parameter);

    EXPECT_EQ (rows.size(), 48u);
    // The set drops duplicates, so 48 rows with a repeated name would give 47 here.
    EXPECT_EQ (names.size(), 48u);
    EXPECT_STREQ (rows.front().parameter, "Osc1Tune");
    EXPECT_STREQ (rows.back().parameter, "PatchGain");
}

TEST (ZelkaDravikRuleBook, EveryParameterGetsItsHostTextWithItsFirstValue)
{
    CommonRuleBookDevice device;

    // Registering the pages attaches nothing by itself.
    for (const auto& row : QVT_Display_Rules::zelkaDravikCommonRows())
        EXPECT_FALSE (device.node (row.parameter).hasProperty (namedValueFunction)) << row.parameter;

    for (const auto& row : QVT_Display_Rules::zelkaDravikCommonRows())
    {
        device.node (row.parameter).setProperty ("Value", 1, nullptr);
        EXPECT_TRUE (device.node (row.parameter)[namedValueFunction].isMethod()) << row.parameter;
    }

    // One parameter per kind of text.
    const std::tuple<const char*, int, const char*> cases[] = {
        { "Osc1Tune", 4, "-23" },          { "OscMix", 51, "-12" },       { "FEGType", 3, "Lin" },
        { "LFO2Mode", 30, "Retrig" },      { "DelayMode", 1, "Clean" },   { "VoiceMode", 50, "Unison-4" },
        { "KeybOctave", 0, "-3" },         { "Transpose", 1, "-23" },     { "Sustain", 64, "On" },
        { "ChordInvert", 1, "Oct 1 : 1" }, { "ArpState", 1, "On" },       { "ArpDivision", 8, "1/4" },
        { "ArpDirection", 4, "Random" },   { "ArpOctave", 1, "2 Oct" },   { "ArpGate", 63, "50 %" },
        { "ModDepth8", 127, "64" },        { "AudioIntoFX", 100, "Off" }, { "PatchGain", 127, "200" },
    };

    // Every node still holds 1 from the loop above, so these texts depend on the argument alone:
    // OscMix 51 gives "-12" although its node says 1.
    for (const auto& [parameter, value, text] : cases)
        EXPECT_EQ (device.hostText (parameter, value), text) << parameter;
}

TEST (ZelkaDravikRuleBook, AModelRuleAddedAfterwardsDecidesTheText)
{
    CommonRuleBookDevice eight;
    CommonRuleBookDevice fiveS;
    // Names the same parameter as a common page, and is added before any value arrives so that it
    // takes part in the first run.
    QVT_Display_Rules::addRules (*fiveS.valueIO.getRuleBook(), fiveS.functions,
                                 { { "VoiceMode", &QVT_Display_Functions::displayVoiceMode5S } });

    eight.node ("VoiceMode").setProperty ("Value", 60, nullptr);
    fiveS.node ("VoiceMode").setProperty ("Value", 60, nullptr);

    EXPECT_EQ (eight.hostText ("VoiceMode", 60), "Unison-4");
    EXPECT_EQ (fiveS.hostText ("VoiceMode", 60), "Stack-2");
}

TEST (ZelkaDravikRuleBook, RulesReadTheFunctionWhenTheyRun)
{
    CommonRuleBookDevice device;
    // The pages were registered in the constructor, so this assignment shows only if a rule looks
    // up the member when it runs; a copy taken at registration would still give "Retrig".
    device.functions.displayLfoMode = device.functions.displayLfoModeShort; // as a model may do in its constructor

    device.node ("LFO1Mode").setProperty ("Value", 30, nullptr);
    EXPECT_EQ (device.hostText ("LFO1Mode", 30), "RTRG");
}

TEST (ZelkaDravikRuleBook, PagesWithoutANodeStayInert)
{
    // The 5S trees have no DelayMode, ChordInvert, JStoPBend or AudioIntoFX.
    CommonRuleBookDevice fiveS ({ "DelayMode", "ChordInvert", "JStoPBend", "AudioIntoFX" });

    juce::var value (1);
    // True although the tree has no DelayMode node: the result does not tell whether a text was
    // attached. The next line checks that the rule made no node either.
    EXPECT_TRUE (fiveS.valueIO.getRuleBook()->applyRules (nullptr, "DelayMode", value));
    EXPECT_FALSE (fiveS.node ("DelayMode").isValid());
    EXPECT_FALSE (fiveS.valueIO.getRuleBook()->applyRules (nullptr, "FilterType", value));
}

TEST (ZelkaDravikRuleBook, EachValueFromTheInstrumentAttachesAFreshCopy)
{
    CommonRuleBookDevice device;
    NoticeCounter counter;
    // Kept in a variable because a listener belongs to this one handle; added to the temporary
    // that node() returns, it would be gone at once.
    auto lfo1Mode = device.node ("LFO1Mode");
    lfo1Mode.addListener (&counter);

    const auto tag = lfo1Mode.getChildWithName ("Versions").getChild (0)["Tag"].toString();
    // Read from the node's own tag, since the number depends on the parameter's place among the
    // rows.
    const auto controller = QVT_Parameter_Tag::parse (tag).numbers[0];
    device.valueIO.processIncoming (juce::MidiMessage::controllerEvent (1, controller, 30));
    // The value is 30 already, yet a second notice is expected: an equal value from the instrument
    // must run the rule again.
    device.valueIO.processIncoming (juce::MidiMessage::controllerEvent (1, controller, 30));

    EXPECT_EQ (counter.notices, 2);
    EXPECT_EQ ((int) lfo1Mode["Value"], 30);
    EXPECT_EQ (device.hostText ("LFO1Mode", 30), "Retrig");
}
