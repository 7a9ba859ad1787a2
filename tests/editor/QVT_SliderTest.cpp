/*
 * Checks a slider bound to one property of a value tree. Building the slider resolves the path,
 * creates missing nodes if the settings ask for standard properties, and takes the range from Min
 * and Max. The tree's value and the version check arrive with a first update that runs later from
 * the message queue, so tests pump messages before relying on either. From then on changes flow
 * both ways: tree changes move the widget, and widget changes are written back, through the undo
 * manager when one is given.
 */
#include "editor/controls/QVT_Slider.h"
#include "core/trees/QVT_Tree_Ids.h"
#include "support/MessagePump.h"
#include "support/gui/MouseEvents.h"

#include <gtest/gtest.h>

namespace
{
const juce::Identifier useCountId ("A-UseCount");

/** A filter page's own tree with a "Cutoff" node carrying a range. */
juce::ValueTree makePageTree (juce::var value, juce::var minimum, juce::var maximum)
{
    juce::ValueTree page ("FilterPage");
    juce::ValueTree cutoff ("Cutoff");
    cutoff.setProperty (QVT_Tree_Ids::value, value, nullptr);
    cutoff.setProperty ("Min", minimum, nullptr);
    cutoff.setProperty ("Max", maximum, nullptr);
    page.appendChild (cutoff, nullptr);
    return page;
}

QVT_Component::Settings pageSettings (juce::ValueTree root, const juce::String& path, juce::UndoManager* undo = nullptr)
{
    // Standard properties are off so that the tests see just what they put in the tree, and the
    // last path token names the property, as in "Cutoff/Value".
    QVT_Component::Settings settings;
    settings.root = root;
    settings.addStandardProperties = false;
    settings.pathNamesNodesOnly = false;
    settings.path = path;
    settings.undoManager = undo;
    return settings;
}
} // namespace

TEST (QVT_Slider, CreatesMissingNodesWithTheStandardProperties)
{
    juce::ValueTree root ("Page");
    QVT_Component::Settings settings;
    settings.root = root;
    settings.path = "Filter/Cutoff";
    // The default settings treat both tokens as nodes, so "Filter" and "Cutoff" are created and
    // the bound property falls back to the standard value property.
    QVT_Slider slider (settings);

    const auto node = root.getChildWithName ("Filter").getChildWithName ("Cutoff");
    ASSERT_TRUE (node.isValid());
    EXPECT_EQ (slider.getNode(), node);
    EXPECT_EQ (slider.getProperty(), QVT_Tree_Ids::value);
    EXPECT_EQ (slider.getName(), "Cutoff");
    ASSERT_EQ (node.getNumProperties(), 9);

    const char* names[] = { "Name", "Value",      "MessageType", "MessageID", "Min",
                            "Max",  "A-UseCount", "S-GestCount", "Version" };

    // The order of the properties is checked as well as their names, and each must be an int 0
    // rather than a double or a text.
    for (int i = 0; i < 9; ++i)
    {
        EXPECT_EQ (node.getPropertyName (i).toString(), names[i]);
        EXPECT_TRUE (node[names[i]].isInt());
        EXPECT_EQ ((int) node[names[i]], 0);
    }
}

TEST (QVT_Slider, LastTokenNamesThePropertyWhenPathIsNotNodesOnly)
{
    auto page = makePageTree (42, 0, 127);
    QVT_Slider slider (pageSettings (page, "Cutoff/Value"));

    EXPECT_EQ (slider.getNode(), page.getChildWithName ("Cutoff"));
    EXPECT_EQ (slider.getProperty(), QVT_Tree_Ids::value);
    EXPECT_EQ (slider.getName(), "Value");
    EXPECT_EQ (page.getChildWithName ("Cutoff").getNumProperties(), 3); // no standard properties added
}

TEST (QVT_Slider, RangeComesFromMinAndMaxOnlyWhenTheyDiffer)
{
    {
        // The stored 5 lies below Min, and the slider starts at 10 without having read it.
        QVT_Slider slider (pageSettings (makePageTree (5, 10, 90), "Cutoff/Value"));
        EXPECT_EQ (slider.getRange(), juce::Range<double> (10.0, 90.0));
        EXPECT_EQ (slider.getInterval(), 1.0);
        EXPECT_EQ (slider.getValue(), 10.0); // Min until the first update shows the tree's value
    }
    {
        // Min and Max are equal here, as they are on a node freshly filled with standard
        // properties, so they do not count as a range.
        QVT_Slider slider (pageSettings (makePageTree (0, 0, 0), "Cutoff/Value"));
        EXPECT_EQ (slider.getRange(), juce::Range<double> (0.0, 10.0)); // the slider's own default
    }
}

TEST (QVT_Slider, ShowsTheTreeValueAfterTheFirstUpdateAndWritesBackWhatItClamped)
{
    auto page = makePageTree (200, 0, 127);
    auto node = page.getChildWithName ("Cutoff");
    QVT_Slider slider (pageSettings (page, "Cutoff/Value"));

    // The stored type shows who wrote last: the test puts in an int, while the slider writes a
    // double. 200 is clamped to 127, and the clamped value goes back as 127.0.
    pumpMessagesUntil ([&] { return slider.getValue() == 127.0 && node[QVT_Tree_Ids::value].isDouble(); }, 1000);
    EXPECT_EQ (slider.getValue(), 127.0);
    EXPECT_TRUE (node[QVT_Tree_Ids::value].isDouble());
    EXPECT_EQ ((double) node[QVT_Tree_Ids::value], 127.0);

    // A value inside the range is shown and left as the tree holds it.
    node.setProperty (QVT_Tree_Ids::value, 64, nullptr);
    EXPECT_EQ (slider.getValue(), 64.0);
    // Any write-back still queued gets its chance here, so finding an int afterwards means that 64
    // was not written again.
    pumpPendingMessages();
    EXPECT_TRUE (node[QVT_Tree_Ids::value].isInt());
}

TEST (QVT_Slider, WidgetChangesAreWrittenThroughTheUndoManager)
{
    auto page = makePageTree (10, 0, 127);
    auto node = page.getChildWithName ("Cutoff");
    juce::UndoManager undo;
    QVT_Slider slider (pageSettings (page, "Cutoff/Value", &undo));
    // The first update has to be over before the edit. 10 is within the range and is not written
    // back, so the edit to 99 is the change that undo reverses.
    pumpMessagesUntil ([&] { return slider.getValue() == 10.0; }, 1000);

    slider.onDragStart();
    slider.setValue (99.0, juce::sendNotificationSync);
    EXPECT_EQ ((double) node[QVT_Tree_Ids::value], 99.0);

    undo.undo();
    EXPECT_EQ ((int) node[QVT_Tree_Ids::value], 10);
    EXPECT_EQ (slider.getValue(), 10.0); // the tree's change came back to the widget
}

TEST (QVT_Slider, EachDragStartCountsOneUseAndNeverCreatesTheCounter)
{
    auto page = makePageTree (10, 0, 127);
    auto node = page.getChildWithName ("Cutoff");
    QVT_Slider slider (pageSettings (page, "Cutoff/Value"));
    slider.setBounds (0, 0, 60, 60);

    const auto drag = [&slider]
    {
        // Pressing and releasing at the same point is enough; the count goes up when a drag
        // starts, without the mouse having to move.
        slider.mouseDown (mouseEventAt (slider, { 30.0f, 30.0f }));
        slider.mouseUp (mouseEventAt (slider, { 30.0f, 30.0f }));
    };

    drag();
    EXPECT_FALSE (node.hasProperty (useCountId));

    // The counter is added after the slider was built, so it must be looked up at the drag itself.
    // Two drags then take it from 4 to 6.
    node.setProperty (useCountId, 4, nullptr);
    drag();
    drag();
    EXPECT_EQ ((int) node[useCountId], 6);
}

TEST (QVT_Slider, NodeNeedingANewerVersionThanItsRootDisablesTheWidget)
{
    struct Case
    {
        juce::var nodeVersion, rootVersion;
        bool enabled;
    };

    // A node is enabled when its version is not above the root's. A missing version counts as 0,
    // so 1 under nothing is disabled while nothing under nothing is enabled, and the text "2"
    // compares as a number.
    for (const auto& c : { Case { 3, 2, false }, Case { 2, 2, true }, Case { {}, {}, true }, Case { 1, {}, false },
                           Case { "2", 3, true } })
    {
        auto page = makePageTree (1, 0, 127);
        page.getChildWithName ("Cutoff").setProperty ("Version", c.nodeVersion, nullptr);
        page.setProperty ("Version", c.rootVersion, nullptr);
        QVT_Slider slider (pageSettings (page, "Cutoff/Value"));

        EXPECT_TRUE (slider.isEnabled()); // checked on the first update only
        pumpPendingMessages();
        EXPECT_EQ (slider.isEnabled(), c.enabled) << c.nodeVersion.toString() << " under " << c.rootVersion.toString();
    }
}

TEST (QVT_Slider, InvalidRootBindsNothingAndWritesNothing)
{
    QVT_Component::Settings settings;
    settings.path = "Filter/Cutoff";
    QVT_Slider slider (settings);
    pumpPendingMessages();

    // With no node bound the slider still works as a plain widget, and 3 lies inside its default
    // range of 0 to 10.
    slider.setValue (3.0, juce::sendNotificationSync);
    EXPECT_FALSE (slider.getNode().isValid());
    EXPECT_EQ (slider.getValue(), 3.0);

    // A path that must name the property but is empty binds nothing either.
    juce::ValueTree page ("Page");
    QVT_Slider unnamed (pageSettings (page, ""));
    pumpPendingMessages();
    unnamed.setValue (4.0, juce::sendNotificationSync);
    EXPECT_FALSE (unnamed.getNode().isValid());
    // The root is valid in this case, so the check is that the value 4 did not end up on it under
    // some name.
    EXPECT_EQ (page.getNumProperties(), 0);
}

TEST (QVT_Slider, SameNamedPropertyOfAChildNodeDoesNotReachTheWidget)
{
    auto page = makePageTree (7, 0, 127);
    juce::ValueTree child ("Detail");
    child.setProperty (QVT_Tree_Ids::value, 99, nullptr);
    page.getChildWithName ("Cutoff").appendChild (child, nullptr);
    QVT_Slider slider (pageSettings (page, "Cutoff/Value"));
    pumpMessagesUntil ([&] { return slider.getValue() == 7.0; }, 1000);

    // A ValueTree listener also hears about changes in nodes below its own, so the slider has to
    // compare the node as well as the property name. Otherwise 55 would show up here.
    child.setProperty (QVT_Tree_Ids::value, 55, nullptr);
    pumpPendingMessages();

    EXPECT_EQ (slider.getValue(), 7.0);
    EXPECT_EQ ((int) page.getChildWithName ("Cutoff")[QVT_Tree_Ids::value], 7);
}

TEST (QVT_Slider, DestroyingTheSliderBeforeItsFirstUpdateIsSafe)
{
    auto page = makePageTree (7, 0, 127);
    {
        QVT_Slider slider (pageSettings (page, "Cutoff/Value"));
    }
    // The first update was still queued when the slider went out of scope. Pumping now, and then
    // changing the property, would reach the destroyed slider if its update or its listener were
    // still registered.
    pumpPendingMessages();
    page.getChildWithName ("Cutoff").setProperty (QVT_Tree_Ids::value, 8, nullptr);
    EXPECT_EQ ((int) page.getChildWithName ("Cutoff")[QVT_Tree_Ids::value], 8);
}
