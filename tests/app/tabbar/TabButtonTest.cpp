// The tab button: its name split, loading state, pointer handling on a driven clock, and its
// context menu, whose commands reach the device manager end to end.

#include "ShellTestRig.h"
#include "app/tabbar/Velto_Tab_Button.h"
#include "support/gui/MouseEvents.h"

using namespace shell_test;

namespace
{
/** A device tree as the device core writes it, reduced to what the button reads. */
juce::ValueTree deviceTree (const juce::String& name, const juce::String& suffix, const juce::String& firmwareType,
                            const juce::String& state = "Connecting", const juce::String& connected = "True")
{
    juce::ValueTree device ("Device");
    device.setProperty ("Name", name, nullptr).setProperty ("Suffix", suffix, nullptr);

    juce::ValueTree discovery ("Discovery");
    // Connected is text, "True" or "False", not a bool, so a test that varies it must pass one of
    // these strings.
    discovery.setProperty ("FirmwareType", firmwareType, nullptr)
        .setProperty ("State", state, nullptr)
        .setProperty ("Connected", connected, nullptr);
    device.appendChild (discovery, nullptr);

    juce::ValueTree updater ("Updater");
    updater.setProperty ("State", "Waiting", nullptr);
    device.appendChild (updater, nullptr);

    juce::ValueTree list ("Device");
    list.appendChild (device, nullptr);
    return device;
}

/** A button on a driven clock whose callbacks and menus are counted. */
struct ButtonProbe
{
    explicit ButtonProbe (juce::ValueTree tree)
        : button (tree.getParent(), tree, clock)
    {
        // The callbacks capture this, so a probe must stay where it was built; copying or moving
        // it would leave them counting on the old object.
        button.onOpen = [this] { ++opens; };
        button.onDragStart = [this] (Velto_Tab_Button* dragged)
        {
            EXPECT_EQ (dragged, &button);
            ++dragStarts;
        };
        // The hook takes the place of showing a real popup, so a menu only raises the shown count
        // and can be inspected afterwards.
        button.showPopupMenu = menus.hook();
        button.setSize (200, 50);
    }

    void press (juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier)
    {
        // Each press lands at downAt, whichever button is held; moveTo and release rely on the
        // same point.
        button.mouseDown (mouseEventAt (button, downAt.toFloat(), mods));
    }
    void moveTo (juce::Point<int> to)
    {
        // The press point goes along with the new position, so the distance moved is the one
        // between downAt and to.
        button.mouseDrag (
            mouseEventAt (button, to.toFloat(), juce::ModifierKeys::leftButtonModifier, downAt.toFloat()));
    }
    // The release is reported at downAt even after moveTo, so a finished drag can't be told from a
    // click by the release position alone.
    void release() { button.mouseUp (mouseEventAt (button, downAt.toFloat(), {})); }

    // Members are built in this order and destroyed in reverse: the clock and the recorder must
    // come before the button, which is given both while it is being set up.
    ManualClock clock;
    MenuRecorder menus;
    Velto_Tab_Button button;
    juce::Point<int> downAt { 20, 20 };
    int opens = 0, dragStarts = 0;
};
} // namespace

TEST (TabButton, SplitsTheNameIntoItsLeadingCapitalsAndTheRest)
{
    struct Case
    {
        const char *name, *suffix, *lead, *rest;
    };
    // The lead is the unbroken run of capitals at the start. "Studio Keys" gives only "S", because
    // the run ends at the "t" and the later "K" doesn't count; "8ZELKA" starts with a digit, so
    // its lead is empty. The suffix joins the end of the rest: "DRAVIK8" with "M" gives "DRAVIK"
    // and "8M".
    const Case cases[] = {
        { "TOVINsynth 2.0", "", "TOVIN", "synth 2.0" },
        { "DRAVIK8", "M", "DRAVIK", "8M" },
        { "WENDRAsynth", "", "WENDRA", "synth" },
        { "ZELKA8", "", "ZELKA", "8" },
        { "8ZELKA", "", "", "8ZELKA" },
        { "Studio Keys", "", "S", "tudio Keys" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        Velto_Tab_Button button (juce::ValueTree ("Device"), deviceTree (c.name, c.suffix, "Application"));
        EXPECT_EQ (button.getDisplayName(), juce::String (c.name) + c.suffix);
        EXPECT_EQ (button.getNameLead(), c.lead);
        EXPECT_EQ (button.getNameRest(), c.rest);
        // The component name stays without the suffix, unlike the display name.
        EXPECT_EQ (button.getName(), c.name);
    }

    // A later suffix changes the plain part only.
    auto tree = deviceTree ("ZELKA8", "", "Application");
    Velto_Tab_Button button (tree.getParent(), tree);
    // The change is made on the tree after the button exists, so the button has to follow it by
    // itself: "8" becomes "8X" with no call in between.
    tree.setProperty ("Suffix", "X", nullptr);
    EXPECT_EQ (button.getNameLead(), "ZELKA");
    EXPECT_EQ (button.getNameRest(), "8X");
}

TEST (TabButton, LoadsUntilAnyFirmwareTypeChangeAndThenStaysEnabled)
{
    struct Case
    {
        const char *firmwareType, *state;
        bool enabled;
    };
    // Only "-" counts as an unknown type, and even then an Updating state keeps the button
    // enabled, as the first two cases show.
    const Case cases[] = {
        { "-", "Connecting", false },      { "-", "Updating", true },  { "Application", "Running", true },
        { "Bootloader", "Running", true }, { "", "Connecting", true }, // a missing type counts as known
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.firmwareType) + " / " + c.state);
        auto tree = deviceTree ("DRAVIK8", "", c.firmwareType, c.state);
        Velto_Tab_Button button (tree.getParent(), tree);
        EXPECT_EQ (button.isEnabled(), c.enabled);
        EXPECT_EQ (button.isLoading(), !c.enabled);
    }

    auto tree = deviceTree ("DRAVIK8", "", "-");
    Velto_Tab_Button button (tree.getParent(), tree);
    ASSERT_FALSE (button.isEnabled());

    // Any FirmwareType anywhere in the device tree, to any value.
    juce::ValueTree nested ("Elsewhere");
    // The node is attached before its property is set, so the button sees a property change inside
    // its tree and not just an added child.
    tree.appendChild (nested, nullptr);
    // The new value is again "-", the one that began the loading: the change itself ends it,
    // whatever the value.
    nested.setProperty ("FirmwareType", "-", nullptr);
    EXPECT_TRUE (button.isEnabled());
    EXPECT_FALSE (button.isLoading());

    tree.getChildWithName ("Discovery").setProperty ("FirmwareType", "-", nullptr);
    EXPECT_TRUE (button.isEnabled()) << "nothing disables it again";
}

TEST (TabButton, ClickLongPressRightClickAndDragEachDoOneThing)
{
    const auto tree = deviceTree ("DRAVIK8", "", "Application", "Running");

    {
        SCOPED_TRACE ("short click");
        ButtonProbe probe (tree);
        probe.press();
        // One millisecond short of the limit, the press still counts as a click.
        probe.clock.advance (Velto_Tab_Button::longPressMs - 1);
        probe.release();
        // The clock now passes the long press limit, so a timer left running after the release
        // would show a menu here.
        probe.clock.advance (1000);
        EXPECT_EQ (probe.opens, 1);
        EXPECT_EQ (probe.menus.shown, 0);
        EXPECT_FALSE (probe.button.getToggleState()) << "a click never toggles the button itself";
    }
    {
        SCOPED_TRACE ("long press");
        ButtonProbe probe (tree);
        probe.press();
        // The menu appears exactly at the limit while the button is still held; the release that
        // follows must not open as well.
        probe.clock.advance (Velto_Tab_Button::longPressMs);
        EXPECT_EQ (probe.menus.shown, 1);
        probe.release();
        EXPECT_EQ (probe.opens, 0);
        EXPECT_EQ (probe.menus.shown, 1);
    }
    {
        SCOPED_TRACE ("right click");
        ButtonProbe probe (tree);
        probe.press (juce::ModifierKeys::rightButtonModifier);
        // The right button shows its menu on the press, without waiting for the release or the
        // clock.
        EXPECT_EQ (probe.menus.shown, 1);
        probe.release();
        EXPECT_EQ (probe.opens, 0);
    }
    {
        SCOPED_TRACE ("move of 50 pixels: still a press");
        ButtonProbe probe (tree);
        probe.press();
        // 30 across and 40 down is a straight distance of 50, the largest that still counts as a
        // press.
        probe.moveTo (probe.downAt + juce::Point<int> (30, 40));
        EXPECT_EQ (probe.dragStarts, 0);
        probe.release();
        EXPECT_EQ (probe.opens, 1);
    }
    {
        SCOPED_TRACE ("move of 51 pixels: a drag, and nothing else follows");
        ButtonProbe probe (tree);
        probe.press();
        probe.moveTo (probe.downAt + juce::Point<int> (51, 0));
        // A second move further out belongs to the same drag and must not report another start.
        probe.moveTo (probe.downAt + juce::Point<int> (90, 0));
        EXPECT_EQ (probe.dragStarts, 1);
        probe.clock.advance (1000);
        // This release is back at the press point, so the button must remember that a drag took
        // place to keep from opening.
        probe.release();
        EXPECT_EQ (probe.opens, 0);
        EXPECT_EQ (probe.menus.shown, 0);
    }
    {
        SCOPED_TRACE ("disabled while loading");
        // Type "-" with the default state Connecting leaves the button loading, so neither mouse
        // button may have an effect.
        ButtonProbe probe (deviceTree ("DRAVIK8", "", "-"));
        probe.press();
        probe.press (juce::ModifierKeys::rightButtonModifier);
        probe.clock.advance (1000);
        probe.release();
        EXPECT_EQ (probe.opens + probe.menus.shown, 0);
    }
}

TEST (TabButton, MenuOffersWhatTheInstrumentsStateAllows)
{
    struct Case
    {
        const char* name;
        const char *connected, *state, *updaterState, *firmwareType;
        juce::StringArray texts;
        bool commandsEnabled;
    };
    // A device that isn't connected offers Close in place of Refresh and Ignore. Added items
    // appear only when the application is running: a running bootloader doesn't show them.
    // Updating greys out the commands of a connected device, while the "holding" case, Updating
    // but not connected, keeps Close enabled.
    const Case cases[] = {
        { "gone", "False", "Connecting", "Waiting", "-", { "Open", "Close" }, true },
        { "connected", "True", "Identifying", "Waiting", "Unidentified", { "Open", "Refresh", "Ignore" }, true },
        { "bootloader", "True", "Running", "Waiting", "Bootloader", { "Open", "Refresh", "Ignore" }, true },
        { "running", "True", "Running", "Waiting", "Application", { "Open", "Refresh", "Ignore", "-", "Extra" }, true },
        { "updating", "True", "Updating", "Waiting", "Bootloader", { "Open", "Refresh", "Ignore" }, false },
        { "holding", "False", "Updating", "Holding", "Bootloader", { "Open", "Close" }, true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto tree = deviceTree ("DRAVIK8", "", c.firmwareType, c.state, c.connected);
        tree.getChildWithName ("Updater").setProperty ("State", c.updaterState, nullptr);
        ButtonProbe probe (tree);
        // The item is added in every case, so its absence from the expected texts shows that the
        // state hides it.
        probe.button.addMenuItem (juce::PopupMenu::Item ("Extra"));

        // The menu is built directly, without a press, so the "gone" case can be checked although
        // its "-" type leaves the button loading.
        probe.menus.last = probe.button.createMenu();
        EXPECT_EQ (probe.menus.texts(), c.texts);
        EXPECT_TRUE (probe.menus.find ({ "Open" })->isEnabled);
        // The second entry is Refresh or Close, depending on the case, and stands for the
        // commands; Open is enabled throughout.
        EXPECT_EQ (probe.menus.find ({ c.texts[1] })->isEnabled, c.commandsEnabled);

        ASSERT_TRUE (probe.menus.choose ({ "Open" }));
        EXPECT_EQ (probe.opens, 1);
    }

    // With the application running and nothing added, the separator still shows.
    ButtonProbe probe (deviceTree ("DRAVIK8", "", "Application", "Running"));
    probe.menus.last = probe.button.createMenu();
    EXPECT_EQ (probe.menus.texts(), juce::StringArray ({ "Open", "Refresh", "Ignore", "-" }));
}

TEST (TabButton, MenuCommandsReachTheDeviceManager)
{
    HeaderStripRig shell;
    auto manager = shell.makeManager();
    auto dravik = shell.plugIn (25);
    auto wendra = shell.plugIn (120);
    // Both devices must be running before going on, as the children at index 0 and 1 are taken
    // next.
    ASSERT_TRUE (shell.scanUntilRunning (*manager, 2));

    const auto devices = HeaderStripRig::devicesOf (*manager);
    // This handle keeps the old tree alive after the refresh, so the new one can be compared with
    // it.
    const auto dravikTree = devices.getChild (0);
    const auto wendraTree = devices.getChild (1);

    // Refresh: the instrument goes and comes back as a fresh device.
    {
        // The button is gone at the end of this block, before the wait below, so the refresh has
        // to finish without it.
        ButtonProbe probe (dravikTree);
        probe.menus.last = probe.button.createMenu();
        ASSERT_TRUE (probe.menus.choose ({ "Refresh" }));
    }
    ASSERT_TRUE (pumpMessagesUntil (
        [&]
        {
            const auto fresh = devices.getChildWithName (dravikTree.getType());
            // Comparing value trees tests for the same node, not equal contents, so this holds
            // only once a new tree of the same type has replaced the old one.
            return fresh.isValid() && fresh != dravikTree && DeviceProbe::discoveryText (fresh, "State") == "Running";
        }));

    // Ignore: its ports are ignored and its device goes; the other instrument stays.
    {
        ButtonProbe probe (wendraTree);
        probe.menus.last = probe.button.createMenu();
        ASSERT_TRUE (probe.menus.choose ({ "Ignore" }));
    }
    ASSERT_TRUE (pumpMessagesUntil ([&] { return devices.indexOf (wendraTree) < 0; }));
    // Another scan, with nothing unplugged in between, gives the ignored instrument the chance to
    // come back; the count of one shows that it doesn't.
    shell.scan();
    pumpPendingMessages();
    EXPECT_EQ (devices.getNumChildren(), 1);
    EXPECT_EQ (devices.getChild (0).getType(), dravikTree.getType());

    // A menu left open outlives its button harmlessly.
    juce::PopupMenu leftOpen;
    {
        ButtonProbe probe (devices.getChild (0));
        leftOpen = probe.button.createMenu();
    }
    MenuRecorder stale;
    stale.last = leftOpen;
    // The item is still found and chosen after its button has been destroyed, so its action must
    // not count on the button being there.
    EXPECT_TRUE (stale.choose ({ "Open" }));
}
