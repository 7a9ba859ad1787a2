/*
 * Checks a text box bound to one property of a value tree, from typed text to stored value and
 * back to the display. A commit in integer mode parses the text, clamps it to the range in force,
 * and passes it through the rules of the value mapping, which may alter it before it reaches the
 * tree; the box then shows what the tree holds. With directWrite the mapping is bypassed, and with
 * neither a mapping nor directWrite the write is dropped. The helpers build a fresh device tree,
 * point the settings at its "Cutoff" node, and refresh the editor before a test reads it.
 */
#include "editor/controls/QVTV2_Text_Editor.h"
#include "core/trees/QVT_Tree_Ids.h"
#include "core/values/QVTV2_Value_IO.h"
#include "support/MessagePump.h"
#include "support/gui/FrameworkLook.h"

#include <gtest/gtest.h>

namespace
{
/** A device tree as the tree factories build it: Discovery with the firmware version, and one
    parameter node "Cutoff" whose only version entry, from firmware 1.0, maps it to CC 74. */
juce::ValueTree makeDeviceTree (const juce::var& firmwareVersion, int value = 10)
{
    juce::ValueTree device ("Z8");
    juce::ValueTree discovery ("Discovery");

    // A void version leaves the property out altogether, which is a different case from a present
    // but unusable text such as "-".
    if (!firmwareVersion.isVoid())
        discovery.setProperty ("Version", firmwareVersion, nullptr);

    device.appendChild (discovery, nullptr);

    juce::ValueTree cutoff ("Cutoff");
    cutoff.setProperty ("Name", "Cutoff", nullptr);
    cutoff.setProperty (QVT_Tree_Ids::value, value, nullptr);
    cutoff.setProperty ("HostIndex", -1, nullptr);
    cutoff.setProperty ("AppCount", 0, nullptr);
    cutoff.setProperty ("SynthCount", 0, nullptr);

    // The range lives in this version entry and not on the "Cutoff" node itself, so it takes
    // effect only when the firmware version selects the entry.
    juce::ValueTree entry ("M1m0");
    entry.setProperty ("Tag", "C:74", nullptr);
    entry.setProperty ("Min", 0, nullptr);
    entry.setProperty ("Max", 127, nullptr);
    juce::ValueTree versions ("Versions");
    versions.appendChild (entry, nullptr);
    cutoff.appendChild (versions, nullptr);

    juce::ValueTree properties ("Properties");
    properties.appendChild (cutoff, nullptr);
    device.appendChild (properties, nullptr);
    return device;
}

juce::ValueTree cutoffOf (const juce::ValueTree& device)
{
    // A ValueTree is a handle to shared data, so what this returns shows later writes made through
    // the editor.
    return device.getChildWithName ("Properties").getChildWithName ("Cutoff");
}

QVTV2_Component::Settings parameterSettings (juce::ValueTree device, std::shared_ptr<QVTV2_Value_IO> valueIO)
{
    QVTV2_Component::Settings settings;
    settings.root = device;
    settings.ruleBookOwner = std::move (valueIO);
    settings.path = "Properties/Cutoff";
    return settings;
}

/** The device's value mapping with one rule on "Cutoff" that records what it was given. */
struct RuledDevice
{
    explicit RuledDevice (const juce::var& firmwareVersion = "1.0")
        : tree (makeDeviceTree (firmwareVersion))
        , valueIO (std::make_shared<QVTV2_Value_IO> (tree, nullptr))
    {
        // The rule captures this, so a RuledDevice must stay where it was constructed; a copy or
        // move would leave the rule recording into the old object.
        valueIO->getRuleBook()->addRule ("Cutoff", [this] (juce::ValueTree&, juce::var& value) { ruled.add (value); });
    }

    juce::ValueTree tree;
    std::shared_ptr<QVTV2_Value_IO> valueIO;
    juce::Array<juce::var> ruled;
};

std::unique_ptr<QVTV2_Text_Editor> makeEditor (const QVTV2_Component::Settings& settings,
                                               QVTV2_Text_Editor::Mode mode = QVTV2_Text_Editor::Mode::integer)
{
    // The mode is set before the refresh, so the first text and range a test sees are already
    // those of the requested mode.
    auto editor = std::make_unique<QVTV2_Text_Editor> (settings);
    editor->setMode (mode);
    editor->refreshAll();
    return editor;
}
} // namespace

TEST (QVTV2_Text_Editor, IntegerModeClampsToTheVersionEntryRangeAndWritesThroughTheRuleBook)
{
    struct Case
    {
        const char* typed;
        int stored;
    };

    // Parsing comes before clamping. "12abc" stops at the first letter, "abc" yields 0, and the
    // fourteen nines are first held at the largest int and then brought down to 127.
    for (const auto& c : { Case { "200", 127 }, Case { "-5", 0 }, Case { "12abc", 12 }, Case { "  +7", 7 },
                           Case { "abc", 0 }, Case { "99999999999999", 127 } })
    {
        RuledDevice device;
        auto editor = makeEditor (parameterSettings (device.tree, device.valueIO));
        ASSERT_TRUE (editor->isEnabled());
        ASSERT_EQ (editor->getText(), "10");
        ASSERT_EQ (editor->getMaximum(), 127);

        // Passing false suppresses the text-change message, so the write under test comes from
        // commitText alone.
        editor->setText (c.typed, false);
        editor->commitText();

        EXPECT_EQ ((int) cutoffOf (device.tree)[QVT_Tree_Ids::value], c.stored) << c.typed;
        EXPECT_EQ (editor->getText(), juce::String (c.stored)) << c.typed;
        // The rules saw the clamped number, once.
        ASSERT_EQ (device.ruled.size(), 1) << c.typed;
        EXPECT_EQ ((int) device.ruled[0], c.stored) << c.typed;
    }
}

TEST (QVTV2_Text_Editor, RulesDecideWhatIsStoredAndTheDisplayShowsTheTree)
{
    RuledDevice device;
    device.valueIO->getRuleBook()->addRule ("Cutoff",
                                            [] (juce::ValueTree&, juce::var& value)
                                            {
                                                value = juce::jmin (
                                                    100, (int) value); // a model rule that keeps the top 27 values free
                                            });
    auto editor = makeEditor (parameterSettings (device.tree, device.valueIO));

    // 120 lies within 0 to 127, so clamping leaves it alone. The rule then lowers it to 100
    // through its reference argument, and the box has to drop the typed 120 for the stored 100.
    editor->setText ("120", false);
    editor->commitText();

    EXPECT_EQ ((int) cutoffOf (device.tree)[QVT_Tree_Ids::value], 100);
    EXPECT_EQ (editor->getText(), "100");
}

TEST (QVTV2_Text_Editor, WritesWithoutAValueMappingAreDroppedAndTheDisplayReturns)
{
    auto withoutOwner = makeDeviceTree ("1.0");
    // There is no rule book owner here and directWrite is left unset, so the commit has no route
    // into the tree. The typed 55 gives way to the stored 10.
    auto editor = makeEditor (parameterSettings (withoutOwner, nullptr));
    editor->setText ("55", false);
    editor->commitText();

    EXPECT_EQ ((int) cutoffOf (withoutOwner)[QVT_Tree_Ids::value], 10);
    EXPECT_EQ (editor->getText(), "10");
}

TEST (QVTV2_Text_Editor, FirmwareVersionDecidesAvailabilityAndRange)
{
    struct Case
    {
        juce::var firmwareVersion;
        bool directWrite;
        bool enabled;
        int maximum;
    };

    // The entry applies from 1.0 upwards, so 2.3 gets it and 0.9 does not. Without a usable entry
    // the maximum falls to 1. directWrite enables the box regardless but adds no range, since
    // "Cutoff" has no Min or Max of its own.
    for (const auto& c : { Case { "1.0", false, true, 127 }, Case { "2.3", false, true, 127 },
                           Case { "0.9", false, false, 1 }, Case { "-", false, false, 1 }, Case { {}, false, false, 1 },
                           Case { "-", true, true, 1 }, Case { {}, true, true, 1 } })
    {
        auto tree = makeDeviceTree (c.firmwareVersion);
        auto settings = parameterSettings (tree, nullptr);
        settings.directWrite = c.directWrite;
        auto editor = makeEditor (settings);

        const auto label = c.firmwareVersion.toString() + (c.directWrite ? " direct" : "");
        EXPECT_EQ (editor->isEnabled(), c.enabled) << label;
        EXPECT_EQ (editor->getMaximum(), c.maximum) << label;
        EXPECT_EQ (editor->getText(), "10") << label; // the value shows either way
    }
}

TEST (QVTV2_Text_Editor, DirectWriteStoresTheTextUnchangedAndTakesTheNodesOwnRange)
{
    juce::ValueTree node ("Discovery");
    node.setProperty ("State", "Waiting", nullptr);
    node.setProperty ("Min", 3, nullptr);
    node.setProperty ("Max", 9, nullptr);

    QVTV2_Component::Settings settings;
    settings.root = node;
    // With this off, the last path token names a property. "State" is thus read from the root node
    // itself, and Min and Max come from that same node.
    settings.pathNamesNodesOnly = false;
    settings.path = "State";
    settings.directWrite = true;
    auto editor = makeEditor (settings, QVTV2_Text_Editor::Mode::string);

    EXPECT_EQ (editor->getText(), "Waiting");
    EXPECT_EQ (editor->getMinimum(), 3);
    EXPECT_EQ (editor->getMaximum(), 9);

    // The range of 3 to 9 is not applied to text: string mode with directWrite stores the words as
    // typed.
    editor->setText ("Running 2", false);
    editor->commitText();
    EXPECT_EQ (node["State"].toString(), "Running 2");
}

TEST (QVTV2_Text_Editor, ReturnCommitsEscapeRevertsAndFocusLossCommits)
{
    RuledDevice device;
    auto editor = makeEditor (parameterSettings (device.tree, device.valueIO));
    const auto storedValue = [&device] { return (int) cutoffOf (device.tree)[QVT_Tree_Ids::value]; };

    editor->setText ("33", false);
    editor->keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    // The effect of a key press may arrive through the message queue, so the test pumps messages
    // until the value appears or the wait runs out.
    EXPECT_TRUE (pumpMessagesUntil ([&] { return storedValue() == 33; }, 1000));
    EXPECT_EQ (editor->getText(), "33"); // Return commits; it does not start a new line

    editor->setText ("44", false);
    editor->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));
    EXPECT_TRUE (pumpMessagesUntil ([&] { return editor->getText() == "33"; }, 1000));
    // The typed 44 must not have been stored on its way out; the tree still holds the 33 committed
    // with Return.
    EXPECT_EQ (storedValue(), 33);

    editor->setText ("66", false);
    // The handler is called directly, so the test does not depend on a window holding real
    // keyboard focus.
    editor->focusLost (juce::Component::focusChangedByMouseClick);
    EXPECT_TRUE (pumpMessagesUntil ([&] { return storedValue() == 66; }, 1000));
}

TEST (QVTV2_Text_Editor, ConversionsApplyOnlyWhenBothAreGiven)
{
    auto tree = makeDeviceTree ("1.0", 20);
    auto settings = parameterSettings (tree, nullptr);
    settings.directWrite = true;
    // With no fromDisplay to turn a typed 200 back into 20, this function is ignored and the raw
    // 20 is shown.
    settings.toDisplay = [] (const juce::var& v) { return (int) v * 10; };

    const auto string = QVTV2_Text_Editor::Mode::string;
    auto onlyOne = makeEditor (settings, string);
    EXPECT_EQ (onlyOne->getText(), "20");

    // This affects the second editor alone. The first keeps the settings it was built with and
    // goes on showing raw values.
    settings.fromDisplay = [] (const juce::var& v) { return (int) v / 10; };
    auto both = makeEditor (settings, string);
    EXPECT_EQ (both->getText(), "200");

    // fromDisplay turns 450 into 45 for the tree, and toDisplay turns it back into 450 for this
    // box.
    both->setText ("450", false);
    both->commitText();
    EXPECT_EQ ((int) cutoffOf (tree)[QVT_Tree_Ids::value], 45);
    EXPECT_EQ (both->getText(), "450");
    EXPECT_EQ (onlyOne->getText(), "45"); // every binding of the node follows it
}

TEST (QVTV2_Text_Editor, MissingNodeShowsNothingWritesNothingAndCreatesNothing)
{
    auto tree = makeDeviceTree ("1.0");
    auto settings = parameterSettings (tree, nullptr);
    // The tree has no such node. Even with directWrite on, a commit must not add it, and the typed
    // text is cleared again.
    settings.path = "Properties/Resonance";
    settings.directWrite = true;
    auto editor = makeEditor (settings, QVTV2_Text_Editor::Mode::string);

    EXPECT_EQ (editor->getText(), "");
    editor->setText ("5", false);
    editor->commitText();

    EXPECT_FALSE (tree.getChildWithName ("Properties").getChildWithName ("Resonance").isValid());
    EXPECT_EQ (editor->getText(), "");
}

TEST (QVTV2_Text_Editor, ParsesIntegersAsTyped)
{
    struct Case
    {
        const char* text;
        int value;
    };

    // Leading blanks, tabs included, are skipped, then one optional sign is read, then digits up
    // to the first other character. No digits gives 0, and values beyond int stop at its limits.
    for (const auto& c : { Case { "42", 42 }, Case { "\t -17x", -17 }, Case { "+", 0 }, Case { "", 0 },
                           Case { "4 2", 4 }, Case { "99999999999", std::numeric_limits<int>::max() },
                           Case { "-99999999999", std::numeric_limits<int>::min() } })
        EXPECT_EQ (QVTV2_Text_Editor::parseInteger (c.text), c.value) << c.text;
}

TEST (QVTV2_Text_Editor, TakesFontAndTextColourFromANewLookAndFeel)
{
    // The box takes its font from the look's popup menu font. The override gives it a distinctive
    // height to test for.
    struct BigMenus : FrameworkLook<>
    {
        juce::Font getPopupMenuFont() override { return juce::Font (23.0f); }
    } lookAndFeel;
    lookAndFeel.setColour (juce::TextEditor::textColourId, juce::Colours::orange);

    auto tree = makeDeviceTree ("1.0");
    auto editor = makeEditor (parameterSettings (tree, nullptr));
    // The editor already exists under the default look, so font and colour have to be picked up
    // again when the look changes.
    editor->setLookAndFeel (&lookAndFeel);

    EXPECT_FLOAT_EQ (editor->getFont().getHeight(), 23.0f);
    EXPECT_EQ (editor->findColour (juce::TextEditor::textColourId), juce::Colours::orange);
    editor->setLookAndFeel (nullptr);
}
