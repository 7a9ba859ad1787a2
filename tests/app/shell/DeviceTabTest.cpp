// The device tab and its factory: which of editor, update panel and set-up indicator a tab shows
// for each connection state, and which tab the factory builds on which device object.

#include "ShellRig.h"
#include "app/tabs/Velto_Tab_Factory.h"
#include "core/trees/QVT_Tree_Templates.h"
#include "frames/EditorFrame.h"
#include "instruments/legacy/Velto_Device_Legacy.h"

namespace
{
/** A model tab whose editor is an empty component, as the per-model tabs add theirs. */
struct EditorTab final : Velto_Tab
{
    // The base constructor runs before `editor` exists, and a virtual call from it would not reach
    // getContent here, so the child is added in this body.
    explicit EditorTab (juce::ValueTree tree)
        : Velto_Tab (tree)
    {
        addAndMakeVisible (editor);
    }
    juce::Component* getContent() override { return &editor; }
    juce::Component editor;
};

/** A Dravik 8 device tree under a manager tree's `Device`, as the device manager holds it. */
struct TreeHolder
{
    // A ValueTree is a shared handle: after the append, `device` still refers to the very node
    // that sits under `Device`. Both members are initialised before this body runs.
    TreeHolder() { managerTree.getChildWithName ("Device").appendChild (device, nullptr); }

    // The returned handle shares the node, so properties set through it reach whatever listens to
    // the device's tree.
    juce::ValueTree discovery() const { return device.getChildWithName ("Discovery"); }

    juce::ValueTree managerTree = QVT_Tree_Templates::createManagerTree();
    juce::ValueTree device = QVT_Velto_Device_Factory::createTree (25, "-", "-");
};

// The connection flag is text like the other two, because the discovery tree holds "True" and
// "False" as strings.
struct VisibilityCase
{
    const char* connected;
    const char* state;
    const char* firmwareType;
    Velto_Tab::Display expected;
};
} // namespace

TEST (DeviceTab, ShowsTheEditorOnlyWhileConnectedRunningAndOnApplicationFirmware)
{
    using D = Velto_Tab::Display;
    // The first row meets all three conditions for the editor and the next five each break exactly
    // one. The last two show that "Updating" brings up the update panel whatever the connection or
    // firmware type says.
    const VisibilityCase cases[] = {
        { "True", "Running", "Application", D::editor },
        { "False", "Running", "Application", D::settingUp },
        { "True", "Running", "Bootloader", D::settingUp },
        { "True", "Running", "Unidentified", D::settingUp },
        { "True", "Connecting", "Application", D::settingUp },
        { "True", "Presyncing To Host", "Application", D::settingUp },
        { "True", "Updating", "Bootloader", D::updater },
        { "False", "Updating", "-", D::updater },
    };

    for (const auto& c : cases)
    {
        // Fresh trees for each case keep one row's properties out of the next. They are declared
        // before the tab, so the tab goes first.
        TreeHolder trees;
        EditorTab tab (trees.device);
        tab.setSize (1440, 760);
        // Equality of ValueTrees means the same node, not equal content. The tab is given only the
        // device tree, so it has to reach the manager tree from there.
        EXPECT_EQ (tab.getManagerTree(), trees.managerTree);
        EXPECT_EQ (tab.getStatusText(), "Setting up your DRAVIK8...");

        auto discovery = trees.discovery();
        // `Connected` goes in before `State` because a change to it alone does not make the tab
        // decide again, as the next test shows. When `State` changes last, the tab sees all three
        // values.
        discovery.setProperty ("Connected", c.connected, nullptr);
        discovery.setProperty ("FirmwareType", c.firmwareType, nullptr);
        discovery.setProperty ("State", c.state, nullptr);

        const auto what = juce::String (c.connected) + " / " + c.state + " / " + c.firmwareType;
        EXPECT_EQ (tab.getDisplay(), c.expected) << what;
        EXPECT_EQ (tab.editor.isVisible(), c.expected == D::editor) << what;
        EXPECT_EQ (tab.getUpdaterView().isVisible(), c.expected == D::updater) << what << " (update panel)";
        // Checked in every case, so the update panel must have its full size even while hidden.
        EXPECT_EQ (tab.getUpdaterView().getBounds(), tab.getLocalBounds()) << what;
        if (c.expected == D::editor)
        {
            EXPECT_EQ (tab.editor.getBounds(), tab.getLocalBounds());
        }
    }
}

TEST (DeviceTab, FollowsOnlyItsOwnDiscoveryAndTheStateProperties)
{
    TreeHolder trees, other;
    EditorTab tab (trees.device);
    auto discovery = trees.discovery();
    discovery.setProperty ("Connected", "True", nullptr);
    discovery.setProperty ("FirmwareType", "Application", nullptr);
    discovery.setProperty ("State", "Running", nullptr);
    // The steps below only mean something when they start from the editor, so a failure here ends
    // the test.
    ASSERT_EQ (tab.getDisplay(), Velto_Tab::Display::editor);

    // Losing the connection alone changes nothing until a state property moves.
    discovery.setProperty ("Connected", "False", nullptr);
    EXPECT_EQ (tab.getDisplay(), Velto_Tab::Display::editor);
    other.discovery().setProperty ("State", "Connecting", nullptr);
    EXPECT_EQ (tab.getDisplay(), Velto_Tab::Display::editor) << "another device's discovery";

    // This change only makes the tab look again; what it then finds is the "False" set earlier in
    // `Connected`. `Resync` stays "True" below, where the editor returns, so its value does not
    // itself keep the editor away.
    discovery.setProperty ("Resync", "True", nullptr);
    EXPECT_EQ (tab.getDisplay(), Velto_Tab::Display::settingUp);

    // An instrument that drops back from "Running" shows the indicator again.
    discovery.setProperty ("Connected", "True", nullptr);
    // Again a state property has to move before the tab notices that `Connected` is back to
    // "True".
    discovery.setProperty ("ExpectingFirmwareType", "Application", nullptr);
    EXPECT_EQ (tab.getDisplay(), Velto_Tab::Display::editor);
    discovery.setProperty ("State", "Connecting", nullptr);
    EXPECT_EQ (tab.getDisplay(), Velto_Tab::Display::settingUp);
    EXPECT_FALSE (tab.editor.isVisible());
}

//==============================================================================
using DeviceTabFactory = ShellRig;

TEST_F (DeviceTabFactory, BuildsEachModelsTabOnThatVeryDevice)
{
    VaziruraV3AudioProcessor processor (environment());
    auto& manager = processor.getDeviceManager();
    auto state = manager.getStateTree();

    // Two port-less devices of one model share their "-" port identifiers; only the tree tells
    // them apart. Every other model once.
    for (const auto* model : { "25", "25", "24", "26", "27", "100", "102", "104", "120" })
        state.setProperty ("ForcedDevicesToAdd", model, nullptr);
    const auto list = deviceList (manager);
    // Two of model 25 and one each of seven others. The comparison after the loop also relies on
    // at least two tabs.
    ASSERT_EQ (list.getNumChildren(), 9);

    // Declared after the processor, so the tabs are destroyed before the manager they were built
    // on. Keeping them all alive lets the first two be compared at the end.
    std::vector<std::unique_ptr<Velto_Tab>> tabs;
    for (const auto& tree : list)
    {
        auto tab = createVeltoTab (tree, manager);
        ASSERT_NE (tab, nullptr) << tree.getType().toString();
        EXPECT_EQ (tab->getDeviceTree(), tree);
        EXPECT_EQ (tab->getStatusText(), "Setting up your " + tree["Name"].toString() + "...");

        QVT_Midi_Device* device = nullptr;
        ASSERT_TRUE (manager.getDeviceForTree (tree, device));
        auto* frame = dynamic_cast<EditorFrame*> (tab->getContent());
        ASSERT_NE (frame, nullptr) << tree.getType().toString();
        EXPECT_EQ (frame->getModel().modelId, (int) tree.getChildWithName ("Discovery")["ModelId"]);
        // Compares handles by address with the one found through this tree's own device, since
        // port identifiers could not tell the two model 25 devices apart.
        EXPECT_EQ (frame->getMidiDevice(),
                   Velto_Device_Legacy::findMidiDevice (*dynamic_cast<QVT_Velto_Device*> (device)))
            << tree.getType().toString() << ": the editor talks to its own device's handle";
        tabs.push_back (std::move (tab));
    }
    // The first two entries are the two "25" requests, provided the list keeps the order of
    // adding. The reference casts would throw on another type, but the loop has already checked
    // each tab's content.
    EXPECT_NE (dynamic_cast<EditorFrame&> (*tabs[0]->getContent()).getMidiDevice(),
               dynamic_cast<EditorFrame&> (*tabs[1]->getContent()).getMidiDevice())
        << "two port-less Dravik 8 devices";
}

TEST_F (DeviceTabFactory, MakesNoTabForTreesWithoutAnInstrumentsDevice)
{
    VaziruraV3AudioProcessor processor (environment());
    auto& manager = processor.getDeviceManager();
    auto keyboard = std::make_unique<SimulatedInstrument> (rig.ports, "Studio Keys", rig.clock);
    scan();
    const auto keyboardTree = deviceList (manager).getChildWithName ("Studio Keys");
    // Without this, a keyboard that was never found would also give no tab, and the check below
    // would pass for the wrong reason.
    ASSERT_TRUE (keyboardTree.isValid());

    EXPECT_EQ (createVeltoTab (keyboardTree, manager), nullptr) << "another maker's port";
    // Model 25 gets a tab in the test above, so here the missing device, not the model, is what
    // leads to nullptr.
    EXPECT_EQ (createVeltoTab (QVT_Velto_Device_Factory::createTree (25, "-", "-"), manager), nullptr)
        << "a tree the manager holds no device for";
}
