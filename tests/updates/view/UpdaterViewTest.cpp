// The update panel on a real device tree: what each update state shows, the buttons' writes, the
// success popup, progress, errors and layout; and a PNG of the panel in every state.

#include "app/popups/QVT_Info_Popup.h"
#include "app/popups/QVT_Popup_Manager.h"
#include "core/trees/QVT_Synth_Tree_Factory.h"
#include "editor/lookandfeel/TovinGlobalLookAndFeel.h"
#include "support/MessagePump.h"
#include "support/gui/LayoutCheck.h"
#include "support/gui/Pictures.h"
#include "updates/view/Velto_Updater_View.h"

#include <gtest/gtest.h>

#include <map>

namespace
{
/** Builds the common device tree from the template, as every model's factory does. */
struct CommonTreeFactory : QVT_Synth_Tree_Factory
{
    int getModelId() const override { return 100; }
    // Left empty so that the tree holds just what createTree makes itself, including the Updater
    // and Discovery children which the tests look up by name.
    void build (juce::ValueTree&) override {}
};

// The suffix carries its own leading blank, so name and suffix join to the "Zelka 8 #2" seen in
// the expected texts. The returned ValueTree is a handle: copies of it refer to the same node,
// which is how a test's writes reach a panel built from the same tree.
juce::ValueTree makeDeviceTree()
{
    CommonTreeFactory factory;
    juce::ValueTree tree;
    factory.createTree (tree, false);
    tree.setProperty ("Name", "Zelka 8", nullptr);
    tree.setProperty ("Suffix", " #2", nullptr);
    return tree;
}

/** A device tab: the panel over its whole area, and the window's popup overlay over all. */
struct TabStandIn : juce::Component
{
    // The overlay is added after the panel and so lies above it, and it starts hidden. setSize
    // comes last because it triggers resized(), which places both children.
    explicit TabStandIn (juce::ValueTree tree, int width = 1280, int height = 720)
        : panel (std::make_unique<Velto_Updater_View> (tree))
    {
        addAndMakeVisible (*panel);
        addChildComponent (overlay);
        setSize (width, height);
    }

    // The panel closes the popups it opened on the overlay when it goes, so it is destroyed while
    // the overlay still exists.
    ~TabStandIn() override { panel.reset(); }

    void resized() override
    {
        // The panel can be gone while the tab lives on, as in the popup test that resets it.
        if (panel != nullptr)
            panel->setBounds (getLocalBounds());
        overlay.setBounds (getLocalBounds());
    }

    QVT_Popup_Manager overlay;
    std::unique_ptr<Velto_Updater_View> panel;
};

// triggerClick only posts a message, so a click takes effect once the message loop has run.
void pump() { pumpMessagesFor (40); }

// `device` must stay declared before `tab`, whose initialiser builds the panel from it. The panel
// therefore already exists when SetUp runs and hears those two writes as changes.
class UpdaterView : public ::testing::Test
{
protected:
    void SetUp() override
    {
        updater().setProperty ("Version", "2.1", nullptr);
        discovery().setProperty ("FirmwareType", "Application", nullptr);
    }

    // Returns a handle by value; writing through it changes the device's own node.
    juce::ValueTree updater() { return device.getChildWithName ("Updater"); }
    juce::ValueTree discovery() { return device.getChildWithName ("Discovery"); }
    void set (const char* property, const juce::String& value) { updater().setProperty (property, value, nullptr); }
    // Valid only while tab.panel is set, so not after a test has reset it.
    Velto_Updater_View& panel() { return *tab.panel; }

    juce::ValueTree device = makeDeviceTree();
    TabStandIn tab { device };
};

// What fills the middle of the panel. The tests compare the bar's and the instruction's visibility
// with it separately, so showing both at once fails on any row.
enum class Shows
{
    progress,
    instruction,
    nothing
};

/** One update state as the engine writes it, and what the panel then shows. */
struct StateCase
{
    const char* what;
    // Written before the states, because the panel picks its text and page from these properties
    // when the state changes.
    std::map<juce::String, juce::String> updaterSetup, discoverySetup;
    // Written one after the other; the expectations describe the panel after the last one.
    juce::StringArray states;
    juce::String label;
    Shows page;
    juce::String continueText; // empty: Continue hidden
    bool exitShown;
    // The panel's progress value: negative while busy, 0.0 before anything has happened, and a
    // fraction while sending. The tests take any value above 0 to mean sending mode.
    double progress;
};

// The table is built once, on the first call, and shared by the tests that check every state, so a
// new row is checked, compared and drawn without further code.
const std::vector<StateCase>& stateCases()
{
    // Confirm chooses its prompt from Reflash and FirmwareType. An application without Reflash is
    // offered "Update", an application with it "Reflash", and a bootloader with it "Continue"
    // without Exit. A bootloader without Reflash fits none: the text becomes the plain "Ready to
    // update" line, while Exit stays from "Up to date". For Rebooting, a given Instruction decides
    // between the instruction and the bar. "Stopping" is not in the panel's own state table, so
    // Confirm's display stays; "Waiting" is not either, and with no earlier state the progress
    // stays 0.0.
    static const std::vector<StateCase> cases {
        { "unresponsive synth",
          { { "Instruction", "Turn the synth off, hold its first button and turn it on again" } },
          { { "FirmwareType", "Unidentified" } },
          { "Holding" },
          "Your synth appears to be unresponsive! Follow the instructions below to reflash:",
          Shows::instruction,
          {},
          false,
          Velto_Updater_View::busyProgress },
        { "holding a responsive synth",
          { { "Instruction", "Waiting for the synth to answer" } },
          {},
          { "Holding" },
          "Waiting for your Zelka 8 #2 to start in update mode. Follow the instructions below.",
          Shows::instruction,
          {},
          false,
          -0.0001 },
        { "primed",
          {},
          {},
          { "Primed" },
          "Getting ready to update your Zelka 8 #2...",
          Shows::progress,
          {},
          false,
          -0.0001 },
        { "starting",
          {},
          {},
          { "Starting" },
          "Looking for the newest firmware for your Zelka 8 #2...",
          Shows::progress,
          {},
          false,
          -0.0001 },
        { "downloading",
          { { "Type", "beta" } },
          {},
          { "Downloading firmware files..." },
          "Downloading firmware files...",
          Shows::progress,
          {},
          false,
          -0.0001 },
        { "up to date",
          {},
          {},
          { "Up to date" },
          "You are on the latest version! (2.1)",
          Shows::nothing,
          {},
          true,
          -0.0001 },
        { "update offered",
          {},
          {},
          { "Confirm" },
          "Update available! Are you ready to update to version 2.1? This may take some time.",
          Shows::nothing,
          "Update",
          true,
          -0.0001 },
        { "reflash of a working synth offered",
          { { "Reflash", "True" } },
          {},
          { "Confirm" },
          "This synth appears to be fine. Would you still like to reflash it to version 2.1?",
          Shows::nothing,
          "Reflash",
          true,
          -0.0001 },
        { "reflash from the bootloader offered",
          { { "Reflash", "True" } },
          { { "FirmwareType", "Bootloader" } },
          { "Confirm" },
          "Your synth is ready to reflash to version 2.1! Are you ready to continue?",
          Shows::nothing,
          "Continue",
          false,
          -0.0001 },
        { "confirm matching no prompt keeps the text and the buttons",
          {},
          { { "FirmwareType", "Bootloader" } },
          { "Up to date", "Confirm" },
          "Ready to update your Zelka 8 #2.",
          Shows::nothing,
          {},
          true,
          -0.0001 },
        { "confirming",
          {},
          {},
          { "Confirm", "Confirming" },
          "Checking that your Zelka 8 #2 is ready for the update...",
          Shows::progress,
          {},
          false,
          -0.0001 },
        { "confirmed",
          {},
          {},
          { "Confirm", "Confirmed" },
          "Starting the update of your Zelka 8 #2...",
          Shows::progress,
          {},
          false,
          -0.0001 },
        { "awaiting a request",
          {},
          {},
          { "Awaiting request 1" },
          "Waiting for your Zelka 8 #2 to ask for firmware part 1...",
          Shows::progress,
          {},
          false,
          -0.0001 },
        { "rebooting by message",
          {},
          {},
          { "Rebooting" },
          "Your Zelka 8 #2 is restarting...",
          Shows::progress,
          {},
          false,
          -0.0001 },
        { "rebooting by instruction",
          { { "Instruction", "Please turn your synth off and on again" } },
          {},
          { "Rebooting" },
          "Your Zelka 8 #2 is restarting...",
          Shows::instruction,
          {},
          false,
          -0.0001 },
        { "sending",
          { { "SendProgress", "50" } },
          {},
          { "Sending firmware 1 of 3" },
          "Sending firmware 1 of 3",
          Shows::progress,
          {},
          false,
          0.5 },
        { "installing",
          {},
          {},
          { "Installing firmware 1" },
          "Installing firmware 1",
          Shows::progress,
          {},
          false,
          -0.0001 },
        { "processing",
          {},
          {},
          { "Processing" },
          "Your Zelka 8 #2 is finishing the update. Do not turn it off.",
          Shows::progress,
          {},
          false,
          -0.0001 },
        { "failed",
          {},
          {},
          { "Update failed, retrying..." },
          "Update failed, retrying...",
          Shows::progress,
          {},
          false,
          -0.0001 },
        { "stopping re-runs the last recognised state",
          {},
          {},
          { "Confirm", "Stopping" },
          "Update available! Are you ready to update to version 2.1? This may take some time.",
          Shows::nothing,
          "Update",
          true,
          -0.0001 },
        { "an unknown first state changes only the text",
          {},
          {},
          { "Waiting" },
          "Waiting for your Zelka 8 #2 to be ready for an update.",
          Shows::progress,
          {},
          false,
          0.0 },
    };
    return cases;
}

// Plays one row into a device. The order matters: with the state written first, Confirm would
// choose its prompt from the old Reflash and FirmwareType. `device` is a handle, so the changes
// reach the caller's tree and the panels listening to it.
void applyCase (juce::ValueTree device, const StateCase& c)
{
    auto updater = device.getChildWithName ("Updater");
    auto discovery = device.getChildWithName ("Discovery");
    for (const auto& [property, value] : c.updaterSetup)
        updater.setProperty (property, value, nullptr);
    for (const auto& [property, value] : c.discoverySetup)
        discovery.setProperty (property, value, nullptr);
    // Each write is a change of its own, so a panel passes through the earlier states and can
    // carry something over from them.
    for (const auto& state : c.states)
        updater.setProperty ("State", state, nullptr);
}

TEST (UpdaterViewStates, EachStateShowsItsTextPageButtonsAndProgress)
{
    for (const auto& c : stateCases())
    {
        SCOPED_TRACE (c.what);
        // A new device for each row, so that no property or state of the row before is left in the
        // tree.
        auto device = makeDeviceTree();
        device.getChildWithName ("Updater").setProperty ("Version", "2.1", nullptr);
        device.getChildWithName ("Discovery").setProperty ("FirmwareType", "Application", nullptr);
        // The panel is built before the row is applied and so has to follow it by listening. No
        // message loop runs before the checks: the panel must update within the property write
        // itself.
        TabStandIn tab (device);
        auto& panel = *tab.panel;

        applyCase (device, c);

        EXPECT_EQ (panel.getStateLabel().getText(), c.label);
        EXPECT_EQ (panel.getTitleLabel().getText(), "Firmware update: Zelka 8 #2") << "says which instrument";
        EXPECT_TRUE (panel.getTitleLabel().isVisible());
        // Exactly the expected page may show; for Shows::nothing both the bar and the instruction
        // must be hidden.
        EXPECT_EQ (panel.getProgressBar().isVisible(), c.page == Shows::progress);
        EXPECT_EQ (panel.getInstructionLabel().isVisible(), c.page == Shows::instruction);
        EXPECT_EQ (panel.getContinueButton().isVisible(), c.continueText.isNotEmpty());
        if (c.continueText.isNotEmpty())
        {
            EXPECT_EQ (panel.getContinueButton().getButtonText(), c.continueText);
        }
        EXPECT_EQ (panel.getExitButton().isVisible(), c.exitShown);
        EXPECT_DOUBLE_EQ (panel.getProgressValue(), c.progress);
        // Sending mode goes with a positive value, so among the rows only "sending", at 0.5,
        // expects it.
        EXPECT_EQ (panel.isSendingMode(), c.progress > 0.0);
    }
}

TEST (UpdaterViewStates, APanelBuiltInAStateShowsWhatAPanelThatFollowedTheUpdateShows)
{
    // These two show what came before the state, which a panel built in it cannot know.
    const juce::StringArray dependOnEarlierStates { "confirm matching no prompt keeps the text and the buttons",
                                                    "stopping re-runs the last recognised state" };

    // The engine's in-between states, which the table of states has no row for.
    auto cases = stateCases();
    // Identifying keeps the instruction page that Rebooting opened, and a panel built only now has
    // to arrive at the same page from the tree alone.
    cases.push_back ({ "identifying after a reboot by instruction",
                       { { "Instruction", "Please turn your synth on" } },
                       {},
                       { "Rebooting", "Identifying" },
                       "Checking which firmware your Zelka 8 #2 runs...",
                       Shows::instruction,
                       {},
                       false,
                       Velto_Updater_View::busyProgress });
    // This state has no entry in the panel's table, yet its text is shown as it stands, with the
    // busy bar. The panel built late has to do the same without having seen Processing.
    cases.push_back ({ "pause before a repeat",
                       {},
                       {},
                       { "Processing", "Update success, repeating in 10 seconds..." },
                       "Update success, repeating in 10 seconds...",
                       Shows::progress,
                       {},
                       false,
                       Velto_Updater_View::busyProgress });

    for (const auto& c : cases)
    {
        if (dependOnEarlierStates.contains (c.what))
            continue;

        SCOPED_TRACE (c.what);
        auto device = makeDeviceTree();
        device.getChildWithName ("Updater").setProperty ("Version", "2.1", nullptr);
        device.getChildWithName ("Discovery").setProperty ("FirmwareType", "Application", nullptr);
        // Set before either panel exists, so both have to find the error in the tree when they are
        // built.
        device.getChildWithName ("Updater").setProperty ("Error", "Device not responsive", nullptr);
        // Both panels share one device: `followed` hears each write of the row, while `built` sees
        // just the values that are left at the end.
        TabStandIn followed (device);
        applyCase (device, c);
        TabStandIn built (device);

        const auto& a = *followed.panel;
        auto& b = *built.panel;
        // The label is compared with the row as well as with the other panel, so two panels that
        // are wrong in the same way do not pass.
        EXPECT_EQ (b.getStateLabel().getText(), c.label);
        EXPECT_EQ (b.getStateLabel().getText(), a.getStateLabel().getText());
        EXPECT_EQ (b.getProgressBar().isVisible(), a.getProgressBar().isVisible());
        EXPECT_EQ (b.getInstructionLabel().isVisible(), a.getInstructionLabel().isVisible());
        EXPECT_EQ (b.getErrorLabel().isVisible(), a.getErrorLabel().isVisible());
        EXPECT_EQ (b.getContinueButton().isVisible(), c.continueText.isNotEmpty());
        EXPECT_EQ (b.getExitButton().isVisible(), c.exitShown);
        if (c.continueText.isNotEmpty())
        {
            EXPECT_EQ (b.getContinueButton().getButtonText(), c.continueText);
        }
        EXPECT_DOUBLE_EQ (b.getProgressValue(), a.getProgressValue());
        EXPECT_EQ (b.isSendingMode(), a.isSendingMode());
        // The bar is a square while busy and a wide strip while sending, so equal bounds show that
        // the layout changed too and not only the value.
        EXPECT_EQ (b.getProgressBar().getBounds(), a.getProgressBar().getBounds());
    }
}

// matchState looks for table entries inside the state text, which lets "Awaiting request 12" match
// whatever its number. "Confirming" contains both "Confirm" (5) and "Confirming" (6), and the
// later entry wins. A longer entry therefore has to come after any shorter one it contains. No
// match gives -1.
TEST (UpdaterViewStates, TheLastTableEntryContainedInTheStateWins)
{
    const struct
    {
        const char* state;
        int index;
    } cases[] = { { "Holding", 0 },
                  { "Downloading version file...", 3 },
                  { "Up to date", 4 },
                  { "Confirm", 5 },
                  { "Confirming", 6 },
                  { "Confirmed", 7 },
                  { "Awaiting request 12", 8 },
                  { "Sending firmware 2 of 3", 10 },
                  { "Update failed, retrying...", 13 },
                  { "Stopping", -1 },
                  { "Waiting", -1 },
                  { "confirmed", -1 }, // the match is case-sensitive
                  { "Update success, repeating in 10 seconds...", -1 } };

    for (const auto& c : cases)
        EXPECT_EQ (Velto_Updater_View::matchState (c.state), c.index) << c.state;
}

// The caption text comes from a static function, checked first without a panel; a type outside the
// list gives "UNKNOWN". The second half checks when the caption is visible.
TEST (UpdaterViewStates, ChannelCaptionNamesTheUpdateChannelWhileDownloading)
{
    const struct
    {
        const char* type;
        const char* caption;
    } cases[] = { { "dev", "DEVELOPER" },
                  { "alpha", "ALPHA" },
                  { "beta", "BETA" },
                  { "release", "RELEASE" },
                  { "boot_patch", "BOOT PATCH UPDATE" },
                  { "nightly", "UNKNOWN" } };
    for (const auto& c : cases)
        EXPECT_EQ (Velto_Updater_View::channelCaptionFor (c.type), c.caption);

    auto device = makeDeviceTree();
    TabStandIn tab (device);
    auto updater = device.getChildWithName ("Updater");
    updater.setProperty ("Type", "alpha", nullptr);
    updater.setProperty ("State", "Downloading firmware files...", nullptr);
    EXPECT_TRUE (tab.panel->getChannelCaption().isVisible());
    EXPECT_EQ (tab.panel->getChannelCaption().getText(), "ALPHA");

    updater.setProperty ("State", "Confirmed", nullptr);
    EXPECT_FALSE (tab.panel->getChannelCaption().isVisible());

    // The engine moves on within the write of "Confirmed": a panel that hears of it afterwards
    // reads the next state, and hides the caption on the confirmation itself.
    updater.setProperty ("State", "Downloading firmware files...", nullptr);
    // State goes from downloading straight to Rebooting here, so no "Confirmed" is ever written
    // this time and UpdateConfirmed is the only sign of it.
    updater.setProperty ("UpdateConfirmed", "True", nullptr);
    updater.setProperty ("State", "Rebooting", nullptr);
    EXPECT_FALSE (tab.panel->getChannelCaption().isVisible());
}

TEST_F (UpdaterView, StartsBeforeAnUpdateWithTheStateAndAnEmptyBar)
{
    set ("Instruction", "Hold the shift key");
    // A second panel on the same device, built after the instruction was set. It has to take the
    // text over from the tree while keeping the label hidden, since no state has asked for the
    // instruction page yet.
    Velto_Updater_View fresh (device);

    EXPECT_EQ (fresh.getStateLabel().getText(), "Waiting for your Zelka 8 #2 to be ready for an update.");
    EXPECT_EQ (fresh.getInstructionLabel().getText(), "Hold the shift key");
    EXPECT_TRUE (fresh.getStateLabel().isVisible());
    EXPECT_TRUE (fresh.getProgressBar().isVisible());
    EXPECT_FALSE (fresh.getInstructionLabel().isVisible());
    EXPECT_FALSE (fresh.getErrorLabel().isVisible());
    EXPECT_FALSE (fresh.getChannelCaption().isVisible());
    EXPECT_FALSE (fresh.getContinueButton().isVisible());
    EXPECT_FALSE (fresh.getExitButton().isVisible());
    EXPECT_EQ (fresh.getContinueButton().getButtonText(), "Continue");
    EXPECT_EQ (fresh.getExitButton().getButtonText(), "Exit");
    // Exactly zero, an empty bar, and not the negative busy value.
    EXPECT_EQ (fresh.getProgressValue(), 0.0);
}

TEST_F (UpdaterView, ContinueConfirmsAndExitStops)
{
    // SetUp made the firmware an application and Reflash is not set, so this Confirm offers both
    // buttons.
    set ("State", "Confirm");
    ASSERT_TRUE (panel().getContinueButton().isVisible());

    panel().getContinueButton().triggerClick();
    pump();
    // The button only writes the state. The panel's own display changes because it listens to the
    // same property, just as it would for a write by the engine.
    EXPECT_EQ (updater()["State"].toString(), "Confirmed");
    // The panel hears its own write: busy, both buttons gone.
    EXPECT_FALSE (panel().getContinueButton().isVisible());
    EXPECT_FALSE (panel().getExitButton().isVisible());
    EXPECT_DOUBLE_EQ (panel().getProgressValue(), Velto_Updater_View::busyProgress);

    // This state brings back the Exit button which the confirmation hid, so that it can be
    // clicked.
    set ("State", "Up to date");
    panel().getExitButton().triggerClick();
    pump();
    EXPECT_EQ (updater()["State"].toString(), "Stopping");
}

TEST_F (UpdaterView, ProgressReadsTheLeadingNumberInPercent)
{
    // The leading number is divided by 100 and the rest ignored: "12.5%" gives 12.5 / 100 = 0.125.
    // Text without a number gives 0.
    const struct
    {
        const char* text;
        double value;
    } cases[] = { { "50", 0.5 }, { "100", 1.0 }, { "12.5%", 0.125 }, { "abc", 0.0 }, { "0.0", 0.0 } };

    // One panel takes all the values in turn, so "abc" has to bring 0.125 back to 0 and not merely
    // leave a zero alone. No state is written: the value follows SendProgress by itself.
    for (const auto& c : cases)
    {
        set ("SendProgress", c.text);
        EXPECT_DOUBLE_EQ (panel().getProgressValue(), c.value) << c.text;
    }
}

TEST_F (UpdaterView, ErrorsShowInTheRedBoxUntilClearedWithADash)
{
    // Red laid at 15 percent over the grey 2a2a2a: the red part rises from 42 to a little over 70,
    // while green and blue fall to about 36.
    const auto redTint = juce::Colour (0xff2a2a2a).interpolatedWith (juce::Colour (0xffff0000), 0.15f);
    const auto tinted = [this, redTint]
    {
        // Draws the panel anew on each call. The point belongs to the default 1280 by 720 tab,
        // whose centred area starts at (320, 180), so it lies 80 across and 304 down inside that
        // area. A change of the tab's size or of the rows has to move it.
        const auto picture = snapshotOf (panel());
        // Inside the error box (rows 7 and 8 of the centred area), left of its text.
        return picture.getPixelAt (400, 484) == redTint;
    };

    set ("Error", "Lost connection to device");
    EXPECT_TRUE (panel().getErrorLabel().isVisible());
    EXPECT_EQ (panel().getErrorLabel().getText(), "Lost connection to device");
    EXPECT_TRUE (tinted());

    // The dash stands for "no error": it hides the label and has to take the tint away as well.
    set ("Error", "-");
    EXPECT_FALSE (panel().getErrorLabel().isVisible());
    EXPECT_FALSE (tinted());

    set ("Instruction", "Hold the shift key");
    EXPECT_EQ (panel().getInstructionLabel().getText(), "Hold the shift key");
}

TEST_F (UpdaterView, EverySuccessOpensAnotherPopupThatClosesWithThePanel)
{
    // Only "True" opens a popup; a change to "False" must not.
    set ("Success", "False");
    EXPECT_EQ (tab.overlay.getNumPopups(), 0);

    set ("Success", "True");
    // An ASSERT, because the lines below fetch the popup by index and use it.
    ASSERT_EQ (tab.overlay.getNumPopups(), 1);
    auto* popup = dynamic_cast<QVT_Info_Popup*> (tab.overlay.getPopup (0));
    ASSERT_NE (popup, nullptr);
    EXPECT_EQ (popup->getTitleLabel().getText(), "Update Success");
    EXPECT_EQ (popup->getMessageLabel().getText(),
               "Your " + device["Name"].toString() + " #2 has successfully been updated to version 2.1!");
    ASSERT_EQ (popup->getNumButtons(), 1);
    EXPECT_EQ (popup->getButton (0)->getButtonText(), "OK");

    // Only a change is heard: a second "True" comes after something else.
    set ("Reflash", "True");
    // A ValueTree does not notify its listeners when the new value equals the old one, so writing
    // "True" twice in a row would open no second popup.
    set ("Success", "-");
    set ("Success", "True");
    ASSERT_EQ (tab.overlay.getNumPopups(), 2);
    EXPECT_TRUE (dynamic_cast<QVT_Info_Popup*> (tab.overlay.getPopup (1))
                     ->getMessageLabel()
                     .getText()
                     .contains ("has successfully been reflashed to version 2.1!"));

    // Closes only the first popup; the second stays open for the next check. `popup` is not used
    // after this click.
    popup->getButton (0)->triggerClick();
    pump();
    EXPECT_EQ (tab.overlay.getNumPopups(), 1);

    // The overlay lives on here, so the count falls to 0 only if the panel itself closes what it
    // opened.
    tab.panel.reset();
    EXPECT_EQ (tab.overlay.getNumPopups(), 0);
}

TEST (UpdaterViewLayout, ControlsKeepToACentredAreaOfAtMost640By360)
{
    // The area is at most 640 by 360 and centred: (1280 - 640) / 2 = 320 and (720 - 360) / 2 =
    // 180. A panel of 500 by 300 is smaller in both directions, so its whole surface is used.
    const struct
    {
        int width, height;
        juce::Rectangle<int> content;
    } cases[] = { { 1280, 720, { 320, 180, 640, 360 } }, { 500, 300, { 0, 0, 500, 300 } } };

    for (const auto& c : cases)
    {
        auto device = makeDeviceTree();
        TabStandIn tab (device, c.width, c.height);
        auto& panel = *tab.panel;
        auto updater = device.getChildWithName ("Updater");

        // The state line spans the content area less the padding and the item margins.
        const auto inner = c.content.reduced (20 + 5);
        EXPECT_EQ (panel.getStateLabel().getX(), inner.getX());
        EXPECT_EQ (panel.getStateLabel().getRight(), inner.getRight());

        // Not sending: the busy square, centred in its row.
        const auto& bar = panel.getProgressBar();
        EXPECT_EQ (bar.getWidth(), bar.getHeight());
        // Centres may differ by 1 because positions are whole pixels and an odd remainder cannot
        // be split evenly.
        EXPECT_NEAR (bar.getBounds().getCentreX(), c.content.getCentreX(), 1);

        // Sending turns the square into a strip over the full inner width, at most 30 high.
        updater.setProperty ("State", "Sending firmware 1 of 1", nullptr);
        EXPECT_EQ (bar.getX(), inner.getX());
        EXPECT_EQ (bar.getWidth(), inner.getWidth());
        EXPECT_LE (bar.getHeight(), 30);

        // Both buttons share the progress row, Continue left of Exit, symmetric about the middle.
        device.getChildWithName ("Discovery").setProperty ("FirmwareType", "Application", nullptr);
        updater.setProperty ("State", "Confirm", nullptr);
        // Copies of the rectangles, so `yes` keeps the width from the two-button layout for the
        // comparison further down, after the buttons have been laid out again.
        const auto yes = panel.getContinueButton().getBounds(), no = panel.getExitButton().getBounds();
        EXPECT_EQ (yes.getY(), no.getY());
        EXPECT_NEAR (yes.getWidth(), no.getWidth(), 1);
        EXPECT_LT (yes.getRight(), no.getX());
        // The gap left of Continue must equal the gap right of Exit, measured from the edges of
        // the content area.
        EXPECT_NEAR (yes.getX() - c.content.getX(), c.content.getRight() - no.getRight(), 1);

        // One button takes the middle two columns.
        updater.setProperty ("State", "Up to date", nullptr);
        EXPECT_NEAR (panel.getExitButton().getBounds().getCentreX(), c.content.getCentreX(), 1);
        // Exit alone is as wide as a button of the pair and moves to the middle; it does not
        // stretch over the free space.
        EXPECT_NEAR (panel.getExitButton().getWidth(), yes.getWidth(), 1);
    }
}

TEST (UpdaterViewPictures, EveryStateRenderedToPng)
{
    TovinGlobalLookAndFeel global;
    // Set before the first panel is built, so that every component in the pictures takes its look
    // from it.
    juce::LookAndFeel::setDefaultLookAndFeel (&global);
    // Faces resolved under an earlier default look stay cached until cleared.
    juce::Typeface::clearTypefaceCache();

    const auto outFolder = juce::File::getSpecialLocation (juce::File::currentExecutableFile)
                               .getParentDirectory()
                               .getChildFile ("updater-view");
    // Emptied first, so that pictures of rows since renamed or removed do not stay among the new
    // ones.
    outFolder.deleteRecursively();
    outFolder.createDirectory();

    auto index = 0;
    for (const auto& c : stateCases())
    {
        auto device = makeDeviceTree();
        device.getChildWithName ("Updater").setProperty ("Version", "2.1", nullptr);
        device.getChildWithName ("Discovery").setProperty ("FirmwareType", "Application", nullptr);
        TabStandIn tab (device, 800, 450);
        applyCase (device, c);
        // Only this row also gets an error, so that one picture shows the error box together with
        // a state.
        if (juce::String (c.what) == "failed")
            device.getChildWithName ("Updater").setProperty ("Error", "Device not responsive", nullptr);
        // The bar takes up its value on its first timer tick.
        pump();

        // The text names the size and the row, so a layout complaint can be traced to its picture.
        const auto picture = LayoutCheck::checkedSnapshotOf (tab, juce::String ("update 800x450 ") + c.what);
        // The number is counted up before use and padded, so the files sort in table order: the
        // first is "01-unresponsive-synth.png".
        const auto name = juce::String (++index).paddedLeft ('0', 2) + "-" +
                          juce::String (c.what).replaceCharacter (' ', '-') + ".png";
        ASSERT_TRUE (Pictures::write (picture, outFolder.getChildFile (name)));
    }

    // The default look refers to `global`, a local of this test, so it has to be withdrawn before
    // that object is destroyed. The typeface cache is cleared again so that later tests do not get
    // faces resolved under it.
    juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
    juce::Typeface::clearTypefaceCache();
}
} // namespace
