// The state tree viewer on a real device tree: navigation, rows bound to the tree both ways, the
// view following added and removed children, the property grid's rows, and a picture.

#include "editor/treeview/QVT_Value_Tree_Display.h"
#include "instruments/legacy/Legacy_Velto_Device_Factory.h"
#include "support/MessagePump.h"
#include "support/VirtualMidiRig.h"
#include "support/gui/ControlGestures.h"
#include "support/gui/Pictures.h"

#include <gtest/gtest.h>

namespace
{
// Matches on the text the row's label shows, so it finds a row whatever order the grid lists
// properties in. Returns the first match, or -1 when no row carries that name.
int rowOf (QVT_Value_Tree_Display& viewer, const juce::String& property)
{
    for (int i = 0; i < viewer.getNumPropertyRows(); ++i)
        if (viewer.getPropertyLabel (i)->getText() == property)
            return i;

    return -1;
}
} // namespace

struct TreeViewer : testing::Test
{
    TreeViewer()
    {
        // The height of 640 feeds the layout arithmetic in the later tests, which work out row
        // positions and button heights from it, so changing it means changing those expectations
        // too.
        viewer.setSize (1200, 640);
        viewer.setVisible (true);
    }

    // Declaration order matters: the device is built from the rig's context and the tree is read
    // from the device. Members are destroyed in reverse, so the viewer goes first, while the tree,
    // device and rig still exist.
    VirtualMidiRig rig;
    std::unique_ptr<QVT_Velto_Device> device = Legacy_Velto_Device_Factory (rig.context()).createDevice (24);
    juce::ValueTree tree = device->getState();
    QVT_Value_Tree_Display viewer;
};

TEST_F (TreeViewer, NavigatesADeviceTreeWithRowsBoundToItsPropertiesBothWays)
{
    viewer.setValueTreeToObserve (tree);
    EXPECT_EQ (viewer.getPathText(), "Z8");
    // With no parent to go to, the button reads "Root" and is disabled; one level down it takes
    // the parent's type name instead.
    EXPECT_EQ (viewer.getParentButton().getButtonText(), "Root");
    EXPECT_FALSE (viewer.getParentButton().isEnabled());
    EXPECT_EQ (viewer.getNumPropertyRows(), tree.getNumProperties());
    ASSERT_EQ (viewer.getNumChildButtons(), tree.getNumChildren());

    // Button i stands for child i, so the index found here can be clicked below. Staying at -1
    // stops the test before it is used as an index.
    int discoveryButton = -1;
    for (int i = 0; i < viewer.getNumChildButtons(); ++i)
    {
        EXPECT_EQ (viewer.getChildButton (i)->getButtonText(), tree.getChild (i).getType().toString());
        if (tree.getChild (i).hasType ("Discovery"))
            discoveryButton = i;
    }
    ASSERT_GE (discoveryButton, 0);

    clickOn (*viewer.getChildButton (discoveryButton));
    const auto discovery = tree.getChildWithName ("Discovery");
    // ValueTree equality compares the underlying shared node, not its contents, so an
    // equal-looking copy would fail here.
    EXPECT_EQ (viewer.getObservedTree(), discovery);
    EXPECT_EQ (viewer.getPathText(), "Z8/Discovery");
    EXPECT_EQ (viewer.getParentButton().getButtonText(), "Z8");
    EXPECT_TRUE (viewer.getParentButton().isEnabled());

    // Values follow the tree, and an edit goes straight into it as text.
    const auto row = rowOf (viewer, "State");
    ASSERT_GE (row, 0);
    auto& editor = *viewer.getPropertyEditor (row);
    EXPECT_TRUE (editor.isEnabled());
    EXPECT_EQ (editor.getText(), discovery["State"].toString());
    // setProperty needs a non-const handle. The temporary refers to the same shared node, so the
    // write reaches the observed tree.
    juce::ValueTree (discovery).setProperty ("LedAnimCode", "1,2", nullptr);
    EXPECT_EQ (viewer.getPropertyEditor (rowOf (viewer, "LedAnimCode"))->getText(), "1,2");
    auto& midiChannel = *viewer.getPropertyEditor (rowOf (viewer, "MidiChannel"));
    // The tree is checked only after commitText. The whole string must arrive, not a number parsed
    // from its start.
    midiChannel.setText ("12 (typed)", false);
    midiChannel.commitText();
    EXPECT_EQ (discovery["MidiChannel"].toString(), "12 (typed)");

    clickOn (viewer.getParentButton());
    EXPECT_EQ (viewer.getObservedTree(), tree);
    EXPECT_EQ (viewer.getPathText(), "Z8");
}

TEST_F (TreeViewer, FollowsChildrenAddedToTheNodeAndRemovalsOfTheNodeOrItsAncestors)
{
    auto properties = tree.getChildWithName ("Properties");
    auto cutoff = properties.getChildWithName ("FilterCutoff");
    auto versions = cutoff.getChildWithName ("Versions");
    ASSERT_TRUE (versions.isValid());

    viewer.setValueTreeToObserve (cutoff);
    EXPECT_EQ (viewer.getPathText(), "Z8/Properties/FilterCutoff");
    // Baselines come from the device's own tree, so the checks below test changes rather than
    // fixed counts.
    const auto buttons = viewer.getNumChildButtons();
    const auto rows = viewer.getNumPropertyRows();

    cutoff.appendChild (juce::ValueTree ("Note"), nullptr);
    EXPECT_EQ (viewer.getNumChildButtons(), buttons + 1);
    cutoff.setProperty ("Added", 1, nullptr); // no new row until the view is rebuilt
    EXPECT_EQ (viewer.getNumPropertyRows(), rows);
    // This child goes under a sibling branch, so the count must stay at the one button gained from
    // "Note".
    tree.getChildWithName ("Discovery").appendChild (juce::ValueTree ("Elsewhere"), nullptr);
    EXPECT_EQ (viewer.getNumChildButtons(), buttons + 1);

    // The observed node leaves: its parent shows. A grandparent leaves: its former parent shows.
    viewer.setValueTreeToObserve (versions);
    cutoff.removeChild (versions, nullptr);
    EXPECT_EQ (viewer.getObservedTree(), cutoff);

    // "Versions" has gone, but the appended "Note" guarantees a child here. Removing "Properties"
    // then detaches the observed node two levels below it, and the view must land on the device
    // root, not on a node inside the detached branch.
    viewer.setValueTreeToObserve (cutoff.getChild (0));
    tree.removeChild (properties, nullptr);
    EXPECT_EQ (viewer.getObservedTree(), tree);
    EXPECT_EQ (viewer.getPathText(), "Z8");
}

TEST_F (TreeViewer, AnInvalidTreeShowsNothingAndThePropertyGridGrowsPastThirtyTwo)
{
    // Fill the view first, so the zero counts below prove that it was cleared.
    viewer.setValueTreeToObserve (tree);
    viewer.setValueTreeToObserve ({});
    EXPECT_EQ (viewer.getPathText(), "");
    EXPECT_EQ (viewer.getNumPropertyRows(), 0);
    EXPECT_EQ (viewer.getNumChildButtons(), 0);
    EXPECT_EQ (viewer.getParentButton().getButtonText(), "Root");
    EXPECT_FALSE (viewer.getParentButton().isEnabled());

    // Two properties share a row, with a minimum of 16 rows: 32 still fit in 16, 33 round up to
    // 17, and 40 need 20.
    for (const auto& [count, rows] : { std::pair { 0, 16 }, std::pair { 10, 16 }, std::pair { 32, 16 },
                                       std::pair { 33, 17 }, std::pair { 40, 20 } })
        EXPECT_EQ (QVT_Value_Tree_Display::propertyRowsFor (count), rows) << count;

    // 33 properties: 17 rows over the height, two properties a row.
    juce::ValueTree wide ("Wide");
    for (int i = 0; i < 33; ++i)
        wide.setProperty ("P" + juce::String (i), i, nullptr);
    viewer.setValueTreeToObserve (wide);
    const auto first = viewer.getPropertyEditor (0)->getBounds();
    const auto second = viewer.getPropertyEditor (1)->getBounds();
    // Index 32 is the 33rd property, alone in the row with index 16. Its top is 16 * 640 / 17 =
    // 602, with 2 pixels allowed for rounding.
    const auto last = viewer.getPropertyEditor (32)->getBounds();
    EXPECT_EQ (first.getY(), second.getY());
    EXPECT_GT (second.getX(), first.getRight());
    EXPECT_NEAR (last.getY(), 16 * 640 / 17, 2);
}

TEST_F (TreeViewer, ChildButtonsScrollFromTheFifteenthAndTheViewerIsPictured)
{
    juce::ValueTree many ("Many");
    for (int i = 0; i < 20; ++i)
        many.appendChild (juce::ValueTree ("Child" + juce::String (i)), nullptr);
    viewer.setValueTreeToObserve (many);

    ASSERT_EQ (viewer.getNumChildButtons(), 20);
    const auto buttonHeight = viewer.getChildButton (0)->getHeight();
    // Fourteen sixteenths of 640 is 560, and a fourteenth of that is 40 pixels. Twenty buttons
    // keep this height rather than shrinking to 28 to fit.
    EXPECT_EQ (buttonHeight, (640 * 14 / 16) / 14);

    ContactSheet sheet;
    viewer.setValueTreeToObserve (tree.getChildWithName ("Discovery"));
    // Each snapshot is taken before the viewer moves on, since one viewer serves both pictures.
    sheet.push_back ({ "Discovery", snapshotOf (viewer) });
    viewer.setValueTreeToObserve (tree.getChildWithName ("Properties").getChildWithName ("FilterCutoff"));
    sheet.push_back ({ "Properties/FilterCutoff", snapshotOf (viewer) });
    writeContactSheet ("tree_viewer", sheet);
}
