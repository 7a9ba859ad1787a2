// The tab bar against a real device manager: instruments on virtual ports and port-less devices
// get tabs through the real tab factory; selection, removal, the MIDI tab switch on a driven clock,
// scrolling, dragging and the poly-chain rule.

#include "ShellTestRig.h"
#include "app/layout/TovinAppLayoutHelper.h"
#include "app/tabbar/Velto_Tab_Bar.h"
#include "app/tabbar/Velto_Tab_Button.h"
#include "support/DeviceBusTap.h"
#include "support/gui/AppLookAndFeel.h"
#include "support/gui/MouseEvents.h"

using namespace shell_test;

namespace
{
/** Does for the bar what the tab manager does: device trees that arrive get a tab, trees that leave
    lose theirs, and `LegacyPolyMode` is passed on. */
struct TabManagerStandIn : juce::ValueTree::Listener
{
    TabManagerStandIn (QVT_Velto_Device_Manager& manager, Velto_Tab_Bar& barToDrive)
        : tree (manager.getStateTree())
        , bar (barToDrive)
    {
        // A listener is attached to this particular ValueTree object, not to the node it shares
        // with others. It must therefore be removed through the same member, and it hears changes
        // in the whole subtree.
        tree.addListener (this);
        bar.onTabSelected = [this] (Velto_Tab* tab) { reported.push_back (tab); };
        bar.onCurrentTabRemoved = [this] { ++currentRemoved; };
    }
    ~TabManagerStandIn() override { tree.removeListener (this); }

    void valueTreeChildAdded (juce::ValueTree&, juce::ValueTree& child) override
    {
        // This is called for nodes added at any depth. A node without a "Discovery" child yields
        // an invalid tree, whose property reads as an empty string, so it is passed over without a
        // separate check.
        if (child.getChildWithName ("Discovery")["VeltoDevice"].toString() == "True")
            bar.addTab (child);
    }
    // Removed nodes are handed on unfiltered, so `removeTab` is also called for trees that have no
    // tab.
    void valueTreeChildRemoved (juce::ValueTree&, juce::ValueTree& child, int) override { bar.removeTab (child); }
    void valueTreePropertyChanged (juce::ValueTree& changed, const juce::Identifier& property) override
    {
        // A property of the same name on a node further down is ignored; the mode counts on the
        // manager's own tree.
        if (property.toString() == "LegacyPolyMode" && changed == tree)
            bar.legacyPolyModeChanged (changed[property].toString() == "True");
    }

    juce::ValueTree tree;
    Velto_Tab_Bar& bar;
    // Selections in the order reported. A null entry means that no tab was left to select.
    std::vector<Velto_Tab*> reported;
    int currentRemoved = 0;
};

/** Records, for each notification of one property anywhere in a tree, the device it concerned (its
    "Tag", else its "Name"). The device core may reset a command before later listeners hear of it,
    so the values themselves are not what a test can read. */
struct PropertyRecorder : juce::ValueTree::Listener
{
    PropertyRecorder (juce::ValueTree treeToWatch, const char* propertyName)
        : tree (std::move (treeToWatch))
        , property (propertyName)
    {
        // Watching a parent is enough to hear of all devices below it, so one recorder can serve
        // the whole device list.
        tree.addListener (this);
    }
    ~PropertyRecorder() override { tree.removeListener (this); }

    void valueTreePropertyChanged (juce::ValueTree& changed, const juce::Identifier& changedProperty) override
    {
        if (changedProperty != property)
            return;
        // A command is written on the "Discovery" node while "Tag" and "Name" stand on the device
        // above it, hence the step up to the parent.
        auto device = changed.hasType ("Discovery") ? changed.getParent() : changed;
        values.add (device.hasProperty ("Tag") ? device["Tag"].toString() : device["Name"].toString());
    }

    juce::ValueTree tree;
    juce::Identifier property;
    juce::StringArray values;
};

/** The devices a recorder heard of, each once, in order of first notification. */
juce::StringArray devicesHeard (const PropertyRecorder& recorder)
{
    auto heard = recorder.values;
    // A command that is set and then reset notifies twice for one device. Dropping repeats keeps
    // the first occurrence and so the order; `false` makes the comparison respect case.
    heard.removeDuplicates (false);
    return heard;
}

// A device without a "Tag" contributes an empty string, so a test has to tag its devices before it
// compares names.
juce::StringArray tabNames (const Velto_Tab_Bar& bar)
{
    juce::StringArray names;
    for (int i = 0; i < bar.getNumTabs(); ++i)
        names.add (bar.getTab (i)->getDeviceTree()["Tag"].toString());
    return names;
}

struct TabBarTest : testing::Test
{
    /** `count` devices without ports of the model, tagged "A", "B", ... for the test to follow. */
    void addPortlessDevices (int modelId, int count)
    {
        for (int i = 0; i < count; ++i)
        {
            auto state = manager->getStateTree();
            // The device and its tab exist when this call returns, as tree listeners run inside
            // it. The same model number can be written again for the next device.
            state.setProperty ("ForcedDevicesToAdd", modelId, nullptr);
            // The new device is taken to be the last child. Its tag arrives after its tab was
            // made, which works because `tabNames` reads the tree anew. Letters run on over
            // several calls: after "A" and "B" the next call starts with "C".
            auto list = HeaderStripRig::devicesOf (*manager);
            list.getChild (list.getNumChildren() - 1)
                .setProperty ("Tag", juce::String::charToString ('A' + nextTag++), nullptr);
        }
    }

    // The release comes at the same point without a held mouse button, as after a real click. The
    // events go through the button's own handling, so a disabled button does not react.
    void click (Velto_Tab_Button& button)
    {
        const juce::Point<int> at (10, 10);
        button.mouseDown (mouseEventAt (button, at.toFloat()));
        button.mouseUp (mouseEventAt (button, at.toFloat(), {}));
    }

    /** Presses a tab's button and drags it to a point of the bar, as the bar hears it. */
    void drag (int index, juce::Point<int> toInBar, bool release = true)
    {
        // The reference is taken once, because the drag may move the tab to another index while
        // the pressed button stays the same.
        auto& button = bar->getTab (index)->getTabButton();
        const juce::Point<int> down (10, 10);
        button.mouseDown (mouseEventAt (button, down.toFloat()));
        // Mouse events are relative to the component they reach, so the button's position is
        // subtracted: for a button at x = 200, the bar's x = 450 becomes 250. The press point goes
        // along so that the length of the drag can be measured.
        const auto move = mouseEventAt (button, (toInBar - button.getPosition()).toFloat(),
                                        juce::ModifierKeys::leftButtonModifier, down.toFloat());
        button.mouseDrag (move);
        // Calling a component's handler directly bypasses the dispatch to mouse listeners, so the
        // bar is given the same event by hand, still in the button's coordinates.
        bar->mouseDrag (move);
        // Without a release the drag stays held for the test to examine. The test then has to send
        // the bar a `mouseUp` itself.
        if (release)
        {
            button.mouseUp (move);
            bar->mouseUp (move);
        }
    }

    HeaderStripRig shell;
    std::unique_ptr<QVT_Velto_Device_Manager> manager = shell.makeManager();
    std::unique_ptr<Velto_Tab_Bar> bar = std::make_unique<Velto_Tab_Bar> (*manager, shell.rig.clock);
    TabManagerStandIn tabManager { *manager, *bar };
    int nextTag = 0;

    ~TabBarTest() override
    {
        tabManager.tree.removeListener (&tabManager);
        bar.reset();
        manager.reset();
    }
};
} // namespace

TEST_F (TabBarTest, FirstTabStaysCurrentAClickOpensAnotherAndUnpluggingClosesTabs)
{
    bar->setSize (1000, 50);
    auto dravik = shell.plugIn (25);
    ASSERT_TRUE (shell.scanUntilRunning (*manager, 1));
    ASSERT_EQ (bar->getNumTabs(), 1);
    auto* first = bar->getTab (0);
    EXPECT_EQ (bar->getCurrentTab(), first);
    EXPECT_EQ (tabManager.reported.back(), first);
    EXPECT_TRUE (first->getTabButton().getToggleState());

    auto wendra = shell.plugIn (120);
    ASSERT_TRUE (shell.scanUntilRunning (*manager, 2));
    ASSERT_EQ (bar->getNumTabs(), 2);
    auto* second = bar->getTab (1);
    EXPECT_EQ (bar->getCurrentTab(), first) << "a later tab joins at the right without being selected";
    // Tab buttons are 200 pixels wide and follow one another, so the second starts at x = 200.
    EXPECT_EQ (second->getTabButton().getBounds(), juce::Rectangle<int> (200, 0, 200, 50));

    // The recorder is in place before the click, because the property may already be reset when
    // the click returns.
    PropertyRecorder opened (second->getDeviceTree(), "Opened");
    const auto receivedBefore = wendra->getReceived().size();
    click (second->getTabButton());
    EXPECT_EQ (bar->getCurrentTab(), second);
    EXPECT_EQ (tabManager.reported.back(), second);
    EXPECT_FALSE (opened.values.isEmpty());
    ASSERT_TRUE (wendra->waitForReceived (receivedBefore + 1)) << "opening has the instrument show its LED animation";
    EXPECT_TRUE (wendra->getReceived().back().message.isSysEx());
    EXPECT_TRUE (second->getTabButton().getToggleState());
    EXPECT_FALSE (first->getTabButton().getToggleState()) << "the buttons are one radio group";

    // The same tree again, and a port of another maker: no tab.
    bar->addTab (first->getDeviceTree());
    auto keyboard = std::make_unique<SimulatedInstrument> (shell.rig.ports, "Studio Keys", shell.rig.clock);
    shell.scan();
    // The keyboard does have an entry in the device list, so its missing tab is a decision and not
    // a failed detection.
    const auto keyboardTree = HeaderStripRig::devicesOf (*manager).getChildWithName ("Studio Keys");
    ASSERT_TRUE (keyboardTree.isValid());
    bar->addTab (keyboardTree);
    EXPECT_EQ (bar->getNumTabs(), 2);

    // Unplugging the current instrument hands over to the first tab.
    wendra->withdraw();
    shell.scan();
    // `second` is gone from here on. The removal is reported once, and the hand-over to the first
    // tab is reported separately through `onTabSelected`.
    EXPECT_EQ (tabManager.currentRemoved, 1);
    ASSERT_EQ (bar->getNumTabs(), 1);
    EXPECT_EQ (bar->getCurrentTab(), first);
    EXPECT_EQ (tabManager.reported.back(), first);

    dravik->withdraw();
    shell.scan();
    EXPECT_EQ (bar->getNumTabs(), 0);
    EXPECT_EQ (bar->getCurrentTab(), nullptr);
    EXPECT_EQ (tabManager.reported.back(), nullptr) << "no tab is reported, so the logo shows";
}

TEST_F (TabBarTest, RemovingTheCurrentTabSelectsTheFirstAndPortlessTwinsGetATabEach)
{
    addPortlessDevices (25, 3);
    ASSERT_EQ (tabNames (*bar), juce::StringArray ({ "A", "B", "C" }));
    EXPECT_NE (bar->getTab (0)->getDeviceTree(), bar->getTab (1)->getDeviceTree());

    // Never identified, their buttons load and take no clicks; the bar's own callback still opens.
    ASSERT_FALSE (bar->getTab (1)->getTabButton().isEnabled());
    bar->getTab (1)->getTabButton().onOpen();
    ASSERT_EQ (bar->getCurrentTab(), bar->getTab (1));

    // "Close" from B's menu: its device and tab go, and A (not the neighbour C) takes over.
    MenuRecorder menu;
    // The menu is put into the recorder directly, without its hook, and `choose` then runs the
    // action behind the entry.
    menu.last = bar->getTab (1)->getTabButton().createMenu();
    ASSERT_TRUE (menu.choose ({ "Close" }));
    EXPECT_EQ (tabNames (*bar), juce::StringArray ({ "A", "C" }));
    EXPECT_EQ (bar->getCurrentTab(), bar->getTab (0));
}

TEST_F (TabBarTest, MidiFromAnotherInstrumentSwitchesTabsAsTheSettingSays)
{
    auto dravik = shell.plugIn (25); // talks on channel 16
    auto wendra = shell.plugIn (120);
    ASSERT_TRUE (shell.scanUntilRunning (*manager, 2));
    ASSERT_EQ (bar->getNumTabs(), 2);
    auto* dravikTab = bar->getTab (0);
    auto* wendraTab = bar->getTab (1);

    DeviceBusTap dravikMessages (*manager, dravikTab->getDeviceTree());
    DeviceBusTap wendraMessages (*manager, wendraTab->getDeviceTree());

    // Sends one message and waits until the device has handled it.
    const auto send = [] (SimulatedInstrument& instrument, DeviceBusTap& heard, const juce::MidiMessage& message)
    {
        // The count is taken before sending, since the tap keeps what earlier rows sent. The
        // result is returned so that the ASSERT in the test body can stop the test, which one
        // inside the lambda could not.
        const auto before = heard.heard.size();
        instrument.sendToHost (message);
        return pumpMessagesUntil ([&] { return heard.heard.size() > before; });
    };
    const auto cc = juce::MidiMessage::controllerEvent (1, 74, 10);
    const auto note = juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100);
    // The first instrument talks on channel 16, so it needs a control change of its own; the
    // messages on channel 1 are for the second.
    const auto ccOn16 = juce::MidiMessage::controllerEvent (16, 74, 10);

    struct Case
    {
        const char* setting;
        bool controlChange;
        bool switches;
    };
    // "-" behaves like "Off", "CC" lets a control change through but not a note, and "All" lets
    // both through. The last row has to be one that switches, because the hold-off check after the
    // loop starts from that switch.
    const Case cases[] = {
        { "Off", true, false }, { "-", true, false },   { "CC", false, false },
        { "CC", true, true },   { "All", false, true }, { "All", true, true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.setting) + (c.controlChange ? " / CC" : " / note"));
        manager->getStateTree().setProperty ("MidiTabSwitch", c.setting, nullptr);
        // The click puts the first tab in front again, whatever the row before did. The clock then
        // moves one millisecond past the hold-off, so an earlier switch cannot hide the result of
        // this row.
        click (dravikTab->getTabButton());
        shell.rig.clock.advance (Velto_Tab_Bar::switchHoldOffMs + 1);

        ASSERT_TRUE (send (*wendra, wendraMessages, c.controlChange ? cc : note));
        EXPECT_EQ (bar->getCurrentTab(), c.switches ? wendraTab : dravikTab);
        if (c.switches)
        {
            EXPECT_EQ (tabManager.reported.back(), wendraTab);
        }
    }

    // After a switch, another instrument's message within the hold-off does not switch back.
    ASSERT_EQ (bar->getCurrentTab(), wendraTab);
    shell.rig.clock.advance (Velto_Tab_Bar::switchHoldOffMs);
    // Exactly the hold-off has passed and the tab stays; one millisecond later the same message
    // switches. The time since the last switch has to be greater than the hold-off, not equal to
    // it.
    ASSERT_TRUE (send (*dravik, dravikMessages, ccOn16));
    EXPECT_EQ (bar->getCurrentTab(), wendraTab);
    shell.rig.clock.advance (1);
    ASSERT_TRUE (send (*dravik, dravikMessages, ccOn16));
    EXPECT_EQ (bar->getCurrentTab(), dravikTab);

    // A message from the instrument already shown changes nothing.
    shell.rig.clock.advance (1000);
    // A full second has passed, so the hold-off cannot be the reason for the silence that follows.
    // Counting reports also catches a repeated selection of the same tab.
    const auto reportsBefore = tabManager.reported.size();
    ASSERT_TRUE (send (*dravik, dravikMessages, ccOn16));
    EXPECT_EQ (tabManager.reported.size(), reportsBefore);
}

TEST_F (TabBarTest, ScrollButtonsShowWhenTabsDoNotFit)
{
    // Six buttons of 200 pixels need 1200, far more than the 700 given here.
    bar->setSize (700, 50);
    addPortlessDevices (24, 6);
    ASSERT_EQ (bar->getNumTabs(), 6);

    auto& left = bar->getLeftButton();
    auto& right = bar->getRightButton();
    const auto buttonOf = [&] (int i) -> Velto_Tab_Button& { return bar->getTab (i)->getTabButton(); };

    EXPECT_TRUE (right.isVisible());
    EXPECT_EQ (right.getBounds(), juce::Rectangle<int> (650, 0, 50, 50));
    EXPECT_FALSE (left.isVisible());
    EXPECT_EQ (buttonOf (0).getBounds(), juce::Rectangle<int> (0, 0, 200, 50));
    // The fourth button covers 600 to 800, while the scroll button starts at 650. It is placed as
    // usual and partly covered, not left out.
    EXPECT_EQ (buttonOf (3).getX(), 600) << "cut off by the strip, under \">\"";

    right.triggerClick();
    // `triggerClick` posts the click to the message queue, so it takes effect when the queue is
    // pumped.
    pumpPendingMessages();
    EXPECT_EQ (bar->getFirstVisibleIndex(), 1);
    EXPECT_FALSE (buttonOf (0).isVisible());
    EXPECT_TRUE (left.isVisible());
    EXPECT_EQ (left.getBounds(), juce::Rectangle<int> (0, 0, 50, 50));
    // With "<" shown the strip starts at 50 instead of 0, and the first visible tab moves there.
    EXPECT_EQ (buttonOf (1).getBounds(), juce::Rectangle<int> (50, 0, 200, 50));

    // Tabs removed past the first visible one: every button hidden, "<" still there to scroll back.
    for (int i = 5; i >= 1; --i)
        bar->getTab (i)->getDeviceTree().getChildWithName ("Discovery").setProperty ("Disconnect", "True", nullptr);
    // The loop above closes tabs from the right, so the remaining indices stay valid. One tab is
    // left at index 0 while the first visible index is still 1, which is why its button is hidden
    // below.
    ASSERT_EQ (bar->getNumTabs(), 1);
    EXPECT_FALSE (buttonOf (0).isVisible());
    EXPECT_TRUE (left.isVisible());
    EXPECT_FALSE (right.isVisible());

    left.triggerClick();
    pumpPendingMessages();
    EXPECT_TRUE (buttonOf (0).isVisible());
    EXPECT_FALSE (left.isVisible());
}

TEST_F (TabBarTest, DraggingAButtonReordersTheTabs)
{
    bar->setSize (1000, 50);
    bar->setVisible (true); // as the tab manager shows it; the pointer finds only what shows
    auto dravik = shell.plugIn (25);
    auto wendra = shell.plugIn (120);
    auto tovin = shell.plugIn (104);
    // Running instruments are used here, since the buttons of devices that were not identified
    // take no mouse input.
    ASSERT_TRUE (shell.scanUntilRunning (*manager, 3));
    const char* tags[] = { "A", "B", "C" };
    for (int i = 0; i < 3; ++i)
        bar->getTab (i)->getDeviceTree().setProperty ("Tag", tags[i], nullptr);
    ASSERT_EQ (tabNames (*bar), juce::StringArray ({ "A", "B", "C" }));

    // Shorter than 50 pixels: nothing.
    drag (0, { 40, 10 });
    // The press is at x = 10 and the drag ends at 40, a distance of 30 pixels.
    EXPECT_EQ (tabNames (*bar), juce::StringArray ({ "A", "B", "C" }));

    // Onto another tab's button: there at once, and outlined while held.
    drag (0, { 450, 20 }, false);
    // x = 450 lies within C's button, which covers 400 to 600. A takes that place at index 2, and
    // B and C move one place to the left.
    EXPECT_EQ (tabNames (*bar), juce::StringArray ({ "B", "C", "A" }));
    EXPECT_EQ (bar->getDraggedIndex(), 2);
    {
        const auto image = snapshotOf (*bar);
        // A's button now starts at 400, and y = 25 is half the height of the strip, away from the
        // corners.
        EXPECT_EQ (image.getPixelAt (400, 25), juce::Colours::white) << "left edge of A's outline";
        writePng (image, "tabbar_dragging");
    }
    // This ends the drag that was left held above; until then the bar keeps the dragged index.
    bar->mouseUp (mouseEventAt (*bar, {}, {}));
    EXPECT_EQ (bar->getDraggedIndex(), -1);

    // Over the empty part of the strip: to the end.
    drag (0, { 900, 20 });
    // Index 0 is now B. Three buttons end at x = 600, so 900 hits none of them, and B goes behind
    // C and A.
    EXPECT_EQ (tabNames (*bar), juce::StringArray ({ "C", "A", "B" }));
    EXPECT_EQ (bar->getTab (2)->getTabButton().getX(), 400);
}

TEST_F (TabBarTest, PolyChainSlavesLoseTheirTabsWhileTheChainPlays)
{
    addPortlessDevices (100, 3);
    ASSERT_EQ (tabNames (*bar), juce::StringArray ({ "A", "B", "C" }));
    // The tree is kept instead of the tab, as the checks at the end read the device's properties.
    auto master = bar->getTab (0)->getDeviceTree();
    ASSERT_EQ (master["Name"].toString(), "TOVINsynth");

    // What the tab's "Polychain" entry writes.
    master.getChildWithName ("Discovery").setProperty ("LegacyPolyMaster", "True", nullptr);
    master.setProperty ("Suffix", " poly", nullptr);
    // The master is marked before the mode goes on, so the bar can tell which of three equal
    // devices keeps its tab.
    manager->getStateTree().setProperty ("LegacyPolyMode", "True", nullptr);
    EXPECT_EQ (tabNames (*bar), juce::StringArray ({ "A" }));

    // The recorder starts after the mode went on, so it holds what switching it off causes. The
    // master is missing from the expected list because its tab was there throughout.
    PropertyRecorder resyncs (HeaderStripRig::devicesOf (*manager), "Resync");
    manager->getStateTree().setProperty ("LegacyPolyMode", "False", nullptr);
    EXPECT_EQ (tabNames (*bar), juce::StringArray ({ "A", "B", "C" }));
    EXPECT_EQ (devicesHeard (resyncs), juce::StringArray ({ "B", "C" })) << "each returning slave resynchronises";
    // Switching the mode off also clears the master's mark and its name suffix, so a later chain
    // starts without a leftover master.
    EXPECT_EQ (master.getChildWithName ("Discovery")["LegacyPolyMaster"].toString(), "False");
    EXPECT_EQ (master["Suffix"].toString(), "");
}

TEST_F (TabBarTest, RebuildingMakesOneTabPerDeviceAndResynchronisesIdentifiedOnes)
{
    auto dravik = shell.plugIn (25);
    auto wendra = shell.plugIn (120);
    ASSERT_TRUE (shell.scanUntilRunning (*manager, 2));
    addPortlessDevices (24, 1);

    Velto_Tab_Bar fresh (*manager, shell.rig.clock);
    std::vector<Velto_Tab*> reported;
    fresh.onTabSelected = [&] (Velto_Tab* tab) { reported.push_back (tab); };
    PropertyRecorder resyncs (HeaderStripRig::devicesOf (*manager), "Resync");

    fresh.rebuildTabs();
    ASSERT_EQ (fresh.getNumTabs(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ (fresh.getTab (i)->getDeviceTree(), HeaderStripRig::devicesOf (*manager).getChild (i));
    EXPECT_EQ (fresh.getCurrentTab(), fresh.getTab (0));
    // The two instruments carry no "Tag" and appear by name. The device without a port is tagged
    // "A", so an "A" in the list would show that it had been resynchronised too.
    EXPECT_EQ (devicesHeard (resyncs), juce::StringArray ({ "DRAVIK8", "WENDRAsynth" }))
        << "the two identified instruments only";
    ASSERT_FALSE (reported.empty());
    EXPECT_EQ (reported.back(), fresh.getTab (0));

    // The resynchronised instruments run again.
    EXPECT_TRUE (pumpMessagesUntil (
        [&]
        {
            return DeviceProbe::discoveryText (fresh.getTab (0)->getDeviceTree(), "State") == "Running" &&
                   DeviceProbe::discoveryText (fresh.getTab (1)->getDeviceTree(), "State") == "Running";
        }));
}

TEST_F (TabBarTest, RendersTheStripAndItsButtonsInEachState)
{
    // The look and feel has to stay in place while the pictures are drawn, so it lasts for the
    // whole test.
    const ScopedGlobalLookAndFeel lookAndFeel;

    bar->setSize (1000, 50);
    auto dravik = shell.plugIn (25);
    auto tovin = shell.plugIn (104);
    ASSERT_TRUE (shell.scanUntilRunning (*manager, 2));
    // A device without a port is not identified, so its button stays in the loading state for as
    // long as the test needs it.
    addPortlessDevices (24, 1);
    ASSERT_EQ (bar->getNumTabs(), 3);

    auto& selected = bar->getTab (0)->getTabButton();
    auto& other = bar->getTab (1)->getTabButton();
    auto& loading = bar->getTab (2)->getTabButton();
    ASSERT_TRUE (selected.getToggleState());
    ASSERT_TRUE (loading.isLoading());
    EXPECT_EQ (other.getNameLead(), "TOVIN");

    writePng (snapshotOf (*bar), "tabbar");
    writePng (snapshotOf (selected), "tab_button_selected");
    writePng (snapshotOf (loading), "tab_button_loading");
    // Setting the state directly draws the hover and pressed looks without a pointer. It is done
    // after the picture of the whole strip, which shows the button at rest.
    other.setState (juce::Button::buttonOver);
    writePng (snapshotOf (other), "tab_button_over");
    other.setState (juce::Button::buttonDown);
    writePng (snapshotOf (other), "tab_button_down");

    // Loading: "Loading..." under the name, in darkened text.
    const auto image = snapshotOf (loading);
    const auto textColour = loading.findColour (juce::Label::textColourId).darker (0.4f);
    // The area is 80 by 14 pixels at the lower edge of the button. Smoothed text has few pixels of
    // the exact colour, so brightness above 0.3 is counted instead, and more than 20 of the 1120
    // pixels are taken as text.
    int textPixels = 0;
    for (int y = 36; y < 50; ++y)
        for (int x = 60; x < 140; ++x)
            textPixels += image.getPixelAt (x, y).getBrightness() > 0.3f ? 1 : 0;
    EXPECT_GT (textPixels, 20) << "the loading line";
    EXPECT_LT (textColour.getBrightness(), loading.findColour (juce::Label::textColourId).getBrightness());
}
