// The main menu against a real device manager on virtual ports: its entries in both builds, the
// long press on a driven clock, the extended menu's probe of a loopback update server, the manuals'
// links, refresh, panic, the problem report and the popups it opens. Also renders the button and
// the menu for a person to look at.

#include "app/tabbar/ShellTestRig.h"

#include "app/audiosettings/QVT_Audio_Settings_Popup.h"
#include "app/layout/TovinAppLayoutHelper.h"
#include "app/menu/Velto_Main_Menu.h"
#include "app/popups/QVT_Info_Popup.h"
#include "support/LoopbackHttpServer.h"
#include "support/ScopedServerAddresses.h"
#include "support/gui/AppLookAndFeel.h"

#include <set>

using namespace shell_test;

namespace
{
/** The editor's header as the tab manager holds it: the menu button, and the popup overlay. */
struct MenuHeaderStandIn : juce::Component
{
    // The menu is given the manager's state tree and audio device manager, so the manager has to
    // outlive this component.
    MenuHeaderStandIn (QVT_Velto_Device_Manager& manager, Velto_Main_Menu::Environment environment)
        : menu (manager.getStateTree(), manager.getAudioDeviceManager(), std::move (environment))
    {
        addAndMakeVisible (menu);
        // Added after the menu, so it lies above it, and hidden as long as nothing shows it.
        addChildComponent (overlay);
        // Comes last because it triggers resized(), which lays out both children.
        setSize (1440, 810);
    }

    void resized() override
    {
        // The 50 x 50 size is what the pixel areas in the rendering test are measured against.
        menu.setBounds (0, 0, 50, 50);
        overlay.setBounds (getLocalBounds());
    }

    Velto_Main_Menu menu;
    QVT_Popup_Manager overlay;
};

// Runs the menu without touching the desktop: shown menus, links and mails end in the recorders
// below, and time passes only when a test advances the rig's clock. A test opens an editor, then
// either presses the button or builds a menu with open(), and picks entries through the recorder.
struct MainMenuTest : testing::Test
{
    /** The menu's hooks, recorded; the menu shows into `menus`. */
    Velto_Main_Menu::Environment environment (bool standalone = true)
    {
        Velto_Main_Menu::Environment result;
        result.standalone = standalone;
        result.showPopupMenu = menus.hook();
        // Pointers into the rig, which is declared first and so outlives the editor. With the
        // rig's clock as timer source, a long press happens when the test says so.
        result.ports = &shell.rig.ports;
        result.timers = &shell.rig.clock;
        // The result flag is read when the hook is called, not when it is made, so a test can
        // change the answer after the editor is open. The mail hook below works the same way.
        result.openLink = [this] (const juce::String& link)
        {
            links.add (link);
            return linkOpens;
        };
        result.sendMail = [this] (const juce::String& to, const juce::String& subject, const juce::String& body)
        {
            // Joined into one string, so a single comparison covers address, subject and body.
            mails.add (to + "|" + subject + "|" + body);
            return mailAccepted;
        };
        return result;
    }

    MenuHeaderStandIn& openEditor (bool standalone = true)
    {
        // A second call replaces the editor, and references from an earlier call are then no
        // longer valid. The new one is built before the old one is destroyed.
        editor = std::make_unique<MenuHeaderStandIn> (*manager, environment (standalone));
        return *editor;
    }

    // Builds the menu directly and gives it to the recorder, so neither the button nor the show
    // hook takes part and menus.shown does not change. An editor must be open. With the extended
    // flag the update server is probed here, so its addresses have to be set up first.
    void open (bool extended) { menus.last = editor->menu.createMenu (extended); }

    HeaderStripRig shell;
    // Made from the rig, so it has to be declared after it.
    std::unique_ptr<QVT_Velto_Device_Manager> manager = shell.makeManager ({ true, true, {} });
    MenuRecorder menus;
    juce::StringArray links, mails;
    bool linkOpens = true, mailAccepted = true;
    std::unique_ptr<MenuHeaderStandIn> editor;

    ~MainMenuTest() override
    {
        // The menu holds references into the manager, so the editor goes first, then the manager,
        // while the rig's ports and clock still exist.
        editor.reset();
        manager.reset();
    }
};

/** The loopback server stands in for the update server, probed for real. */
struct LoopbackUpdateServer
{
    // An empty function removes any replacement probe, so the menu makes real requests that the
    // server can count.
    LoopbackUpdateServer() { QVT_Update_Server::setProbeForTesting ({}); }

    LoopbackHttpServer server;
    // Needs the server's address, so it is declared after the server; it is also destroyed before
    // it.
    ScopedServerAddresses addresses { server.getBaseUrl(), { server.urlFor ("/updates/") } };
};

/** A menu's entries drawn one under the other by the look-and-feel, as its window shows them. */
juce::Image renderMenu (const juce::PopupMenu& menu, juce::LookAndFeel& lookAndFeel)
{
    // Drawing needs the final width and height, so the items are measured and kept in a first pass
    // and drawn in a second.
    struct Row
    {
        juce::PopupMenu::Item item;
        int height;
    };
    std::vector<Row> rows;
    int width = 0, height = 0;

    // next() steps to an item before it is read and returns false at the end. Submenus are not
    // entered; they have to be passed in on their own.
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        int itemWidth = 0, itemHeight = 0;
        const auto& item = it.getItem();
        lookAndFeel.getIdealPopupMenuItemSize (item.text, item.isSeparator, QVT_Popup_Menu_Display::itemHeight,
                                               itemWidth, itemHeight);
        rows.push_back ({ item, itemHeight });
        // All rows share the width of the widest item, with 30 px added.
        width = juce::jmax (width, itemWidth + 30);
        height += itemHeight;
    }

    // A menu without items would give a size of zero, which is no valid image, so each side is at
    // least 1.
    juce::Image image (juce::Image::ARGB, juce::jmax (1, width), juce::jmax (1, height), true);
    juce::Graphics g (image);
    lookAndFeel.drawPopupMenuBackground (g, width, height);

    int y = 0;
    for (const auto& row : rows)
    {
        const auto& item = row.item;
        // The row at y = 0 is drawn as highlighted, to show that state too. The last argument
        // leaves the text colour to the look-and-feel.
        lookAndFeel.drawPopupMenuItem (g, { 0, y, width, row.height }, item.isSeparator, item.isEnabled, y == 0,
                                       item.isTicked, item.subMenu != nullptr, item.text, item.shortcutKeyDescription,
                                       item.image.get(), nullptr);
        y += row.height;
    }
    return image;
}

/** The press as the button sees it: hover, press, and after `heldMs` of the driven clock, release. */
void pressAndRelease (Velto_Main_Menu& menu, ManualClock& clock, double heldMs)
{
    // Going through hover matters: a press from hover waits for the release or the long press,
    // while one straight from the normal state opens the menu at once.
    menu.setState (juce::Button::buttonOver);
    menu.setState (juce::Button::buttonDown);
    clock.advance (heldMs);
    // Back to hover is the release. After a short press this is the step that opens the menu;
    // after a long one it is already open.
    menu.setState (juce::Button::buttonOver);
}
} // namespace

TEST_F (MainMenuTest, StandaloneAddsAudioSettingsAndTheProblemReport)
{
    openEditor (true);
    open (false);
    EXPECT_EQ (menus.texts(), juce::StringArray ({ "About", "Manuals", "Refresh", "Midi Panic", "Audio/Midi Setup",
                                                   "Report a problem" }));
    EXPECT_EQ (editor->menu.getName(), "MainMenu");

    // The other build, with a new editor on the same manager: the same list without its last two
    // entries.
    openEditor (false);
    open (false);
    EXPECT_EQ (menus.texts(), juce::StringArray ({ "About", "Manuals", "Refresh", "Midi Panic" }));
}

TEST_F (MainMenuTest, AClickOpensTheMenuAndASecondsPressTheExtendedOne)
{
    LoopbackUpdateServer loopback;
    auto& server = loopback.server;
    auto& menu = openEditor().menu;

    // One millisecond short of the limit, the longest press that still counts as a click.
    pressAndRelease (menu, shell.rig.clock, Velto_Main_Menu::longPressMs - 1);
    EXPECT_EQ (menus.shown, 1);
    EXPECT_FALSE (menus.texts().contains ("Tools"));
    EXPECT_EQ (server.countRequests ("/updates/"), 0) << "the normal menu never probes";

    // Held for a second: the extended menu opens while held; the release opens nothing more.
    menu.setState (juce::Button::buttonNormal);
    // Done step by step rather than with the helper, so that the check can fall between the end of
    // the delay and the release.
    menu.setState (juce::Button::buttonOver);
    menu.setState (juce::Button::buttonDown);
    shell.rig.clock.advance (Velto_Main_Menu::longPressMs);
    // The count goes from 1 to 2 while the button is still down, so it is the timer that opened
    // the menu, not the release.
    EXPECT_EQ (menus.shown, 2);
    EXPECT_EQ (menus.texts(), juce::StringArray ({ "About", "Tools", "Manuals", "Refresh", "Midi Panic",
                                                   "Audio/Midi Setup", "Report a problem" }));
    // A single request in the whole test so far: building the extended menu probes once.
    EXPECT_EQ (server.countRequests ("/updates/"), 1);
    menu.setState (juce::Button::buttonOver);
    // Two more seconds after the release: neither the release nor a timer left running may open a
    // further menu.
    shell.rig.clock.advance (2000);
    EXPECT_EQ (menus.shown, 2);

    // A press that did not come from hovering (the keyboard) opens the menu at once.
    menu.setState (juce::Button::buttonNormal);
    menu.setState (juce::Button::buttonDown);
    EXPECT_EQ (menus.shown, 3);
}

TEST_F (MainMenuTest, ReflashCreatesAPortlessDeviceOfTheChosenModel)
{
    LoopbackUpdateServer loopback;
    openEditor();
    open (true);

    EXPECT_EQ (menus.texts ({ "Tools" }), juce::StringArray ({ "Reflash" }));
    EXPECT_EQ (menus.texts ({ "Tools", "Reflash" }),
               juce::StringArray ({ "DRAVIK5", "DRAVIK8", "Tovin Rhythm", "Tovin Synth", "Tovin Synth 2.0",
                                    "Wendra Synth", "ZELKA8" }));

    ASSERT_TRUE (menus.choose ({ "Tools", "Reflash", "Wendra Synth" }));
    const auto devices = HeaderStripRig::devicesOf (*manager);
    ASSERT_EQ (devices.getNumChildren(), 1);
    // The same number that plugIn() takes for this model in the refresh test below.
    EXPECT_EQ (DeviceProbe::discoveryText (devices.getChild (0), "ModelId"), "120");
    // "-" stands for a value that is not there: the device is created without an input port, as no
    // instrument is connected.
    EXPECT_EQ (DeviceProbe::discoveryText (devices.getChild (0), "InputUUID"), "-");
    EXPECT_EQ (editor->overlay.getNumPopups(), 0);
}

TEST_F (MainMenuTest, AnUnreachableServerLeavesToolsOutAndSaysSo)
{
    // The real probe again, this time against addresses that refuse the connection.
    QVT_Update_Server::setProbeForTesting ({});
    ScopedServerAddresses addresses (LoopbackHttpServer::refusingUrl(), { LoopbackHttpServer::refusingUrl ("/u/") });
    openEditor();
    open (true);

    // The extended menu was asked for, yet the list is that of the normal one.
    EXPECT_EQ (menus.texts(), juce::StringArray ({ "About", "Manuals", "Refresh", "Midi Panic", "Audio/Midi Setup",
                                                   "Report a problem" }));
    // Building the menu is what opened the popup; no entry has been chosen.
    ASSERT_EQ (editor->overlay.getNumPopups(), 1);
    auto* popup = dynamic_cast<QVT_Info_Popup*> (editor->overlay.getPopup (0));
    ASSERT_NE (popup, nullptr);
    EXPECT_EQ (popup->getTitleLabel().getText(), "Tools Menu");
    EXPECT_EQ (popup->getMessageLabel().getText(),
               "Reflash options are disabled as the Update Server is currently unreachable.");
    ASSERT_EQ (popup->getNumButtons(), 1);
    EXPECT_EQ (popup->getButton (0)->getButtonText(), "OK");
}

TEST_F (MainMenuTest, ManualsLinkEveryModelVariantAndLanguage)
{
    openEditor();
    open (false);
    const auto site = Velto_Main_Menu::makerWebSite();
    EXPECT_EQ (site, "https://www.velto.example/");

    // Not the same names as under Reflash: here it is "DRAVIK5S", there "DRAVIK5".
    EXPECT_EQ (menus.texts ({ "Manuals" }), juce::StringArray ({ "DRAVIK5S", "DRAVIK8", "Tovin Rhythm", "Tovin Synth",
                                                                 "Tovin Synth 2.0", "Wendra Synth", "ZELKA8" }));
    // The trailing space in "ZELKA8 " is part of the entry's text and tells the variant from the
    // model above it. Paths that go through it have to include it.
    EXPECT_EQ (menus.texts ({ "Manuals", "ZELKA8" }), juce::StringArray ({ "ZELKA8 ", "ZELKA8M", "ZELKA8X" }));
    EXPECT_EQ (menus.texts ({ "Manuals", "DRAVIK8", "DRAVIK8X" }),
               juce::StringArray ({ "English", "French", "German" }));
    EXPECT_EQ (menus.texts ({ "Manuals", "Tovin Synth 2.0" }), juce::StringArray ({ "English", "French", "Spanish" }));
    EXPECT_EQ (menus.texts ({ "Manuals", "Tovin Rhythm" }), juce::StringArray ({ "English" }));

    struct Case
    {
        juce::StringArray path;
        const char* page;
        int itemId;
    };
    // English pages have no suffix, the others end in -fr, -de or -sp. The id stands for the
    // language: 1 English, 2 French, 3 German, 4 Spanish. It repeats from one submenu to the next,
    // so an id alone does not identify a manual.
    const Case cases[] = {
        { { "Manuals", "Wendra Synth", "English" }, "wendra-manual", 1 },
        { { "Manuals", "Wendra Synth", "Spanish" }, "wendra-manual-sp", 4 },
        { { "Manuals", "DRAVIK8", "DRAVIK8X", "German" }, "dravik8x-manual-de", 3 },
        { { "Manuals", "ZELKA8", "ZELKA8 ", "French" }, "zelka8-manual-fr", 2 },
        { { "Manuals", "DRAVIK5S", "English" }, "dravik5s-manual", 1 },
        { { "Manuals", "Tovin Synth 2.0", "French" }, "tovin-synth-2-manual-fr", 2 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.page);
        const auto* item = menus.find (c.path);
        ASSERT_NE (item, nullptr);
        EXPECT_EQ (item->itemID, c.itemId);
        // Emptied for each case, so the comparison below also shows that exactly one link was
        // opened.
        links.clear();
        ASSERT_TRUE (menus.choose (c.path));
        EXPECT_EQ (links, juce::StringArray (site + c.page));
    }
}

TEST_F (MainMenuTest, RefreshRebuildsTheDevicesAndPanicSilencesEveryInstrument)
{
    auto dravik = shell.plugIn (25); // channel 16
    auto wendra = shell.plugIn (120);
    ASSERT_TRUE (shell.scanUntilRunning (*manager, 2));
    openEditor();
    open (false);

    // Collects note numbers in a set, so a note that is switched off twice counts once and 128
    // means the full range from 0 to 127. isNoteOff (true) also accepts a note-on with velocity 0.
    // The channel returned is that of the last match, or 0 if there was none.
    const auto countNoteOffs = [] (const SimulatedInstrument& instrument)
    {
        std::set<int> notes;
        int channel = 0;
        for (const auto& received : instrument.getReceived())
            if (received.message.isNoteOff (true) && received.message.getVelocity() == 0)
            {
                notes.insert (received.message.getNoteNumber());
                channel = received.message.getChannel();
            }
        return std::make_pair ((int) notes.size(), channel);
    };

    // Scanning has already sent messages to both instruments, so the wait is for 128 more than
    // each has received by now.
    const auto dravikBefore = dravik->getReceived().size();
    const auto wendraBefore = wendra->getReceived().size();
    ASSERT_TRUE (menus.choose ({ "Midi Panic" }));
    ASSERT_TRUE (dravik->waitForReceived (dravikBefore + 128));
    ASSERT_TRUE (wendra->waitForReceived (wendraBefore + 128));
    EXPECT_EQ (countNoteOffs (*dravik), std::make_pair (128, 16));
    // Only the number of notes is compared here; the channel is checked on the other instrument.
    EXPECT_EQ (countNoteOffs (*wendra).first, 128);

    // Refresh: both instruments go and come back as fresh devices.
    const auto devices = HeaderStripRig::devicesOf (*manager);
    // This handle keeps the old device's tree alive after it leaves the list, so it can be looked
    // up there later.
    const auto oldFirst = devices.getChild (0);
    ASSERT_TRUE (menus.choose ({ "Refresh" }));
    ASSERT_TRUE (pumpMessagesUntil (
        [&]
        {
            // Without the check for the old device the wait would end at once, since two running
            // devices are present before the refresh has done anything.
            if (devices.getNumChildren() != 2 || devices.indexOf (oldFirst) >= 0)
                return false;
            // Being back in the list is not enough: each device also has to reach "Running" again.
            for (const auto& device : devices)
                if (DeviceProbe::discoveryText (device, "State") != "Running")
                    return false;
            return true;
        }));
}

TEST_F (MainMenuTest, TheProblemReportListsPortsAndDevicesAndFallsBackToAMailtoLink)
{
    // Nothing connected: each port section is its heading alone.
    openEditor();
    // The headings follow each other with nothing but an empty line between them, which a stray
    // entry would break.
    EXPECT_TRUE (editor->menu.createProblemReport().contains ("Midi input devices connected at time of report:\n\n"
                                                              "Midi output devices connected at time of report:\n\n"
                                                              "Registered devices at time of report:\n"));

    auto dravik = shell.plugIn (25);
    ASSERT_TRUE (shell.scanUntilRunning (*manager, 1));
    // Adds a device that has no instrument behind it, after the connected one. It gives the last
    // line of the report, "ZELKA8 - disconnected".
    manager->getStateTree().setProperty ("ForcedDevicesToAdd", 24, nullptr);
    const auto dravikTree = HeaderStripRig::devicesOf (*manager).getChild (0);
    const auto input = dravik->getHostInput();
    const auto output = dravik->getHostOutput();
    // Ends the test if the version is not known yet, as the expected text below is built from it.
    ASSERT_NE (DeviceProbe::discoveryText (dravikTree, "Version"), "-");

    // Port names, identifiers, suffix and version are read from the running rig, while headings,
    // order and line breaks are written out. A port appears in its own section and again in the
    // line of its device.
    const auto expected = juce::String ("Please describe your problem below:\n\n\n_____________________________\n"
                                        "Operating system: Unknown OS\n"
                                        "VAZIRura v2.8.7\n"
                                        "\nMidi input devices connected at time of report:\n") +
                          input.name + " : " + input.identifier + "\n" +
                          "\nMidi output devices connected at time of report:\n" + output.name + " : " +
                          output.identifier + "\n" + "\nRegistered devices at time of report:\n" + "DRAVIK8" +
                          dravikTree["Suffix"].toString() + " v" + DeviceProbe::discoveryText (dravikTree, "Version") +
                          " : " + input.identifier + " : " + output.identifier + "\n" + "ZELKA8 - disconnected\n";

    open (false);
    ASSERT_TRUE (menus.choose ({ "Report a problem" }));
    EXPECT_EQ (mails, juce::StringArray ("support@velto.example|Technical Support|" + expected));
    // The link is a fallback: when the mail is accepted, none is opened.
    EXPECT_TRUE (links.isEmpty());

    // No mail service: the same message as a mailto link.
    mailAccepted = false;
    // The same menu is used again. The hook reads the changed flag at this call and now refuses
    // the mail.
    ASSERT_TRUE (menus.choose ({ "Report a problem" }));
    ASSERT_EQ (links.size(), 1);
    const auto prefix = juce::String ("mailto:support@velto.example?subject=Technical%20Support&body=");
    ASSERT_TRUE (links[0].startsWith (prefix)) << links[0];
    // The start is compared in its escaped form, with %20 for the space, and the body after
    // unescaping. Line breaks and punctuation therefore have to survive the trip through the link.
    EXPECT_EQ (juce::URL::removeEscapeChars (links[0].substring (prefix.length())), expected);
}

TEST_F (MainMenuTest, AboutAndAudioSetupOpenTheirPopupsInTheMenusWindow)
{
    openEditor();
    open (false);

    ASSERT_TRUE (menus.choose ({ "About" }));
    ASSERT_EQ (editor->overlay.getNumPopups(), 1);
    auto* about = dynamic_cast<QVT_Info_Popup*> (editor->overlay.getPopup (0));
    ASSERT_NE (about, nullptr);
    EXPECT_EQ (about->getTag(), 0);
    EXPECT_EQ (about->getTitleLabel().getText(), "About");
    // The year is taken when the test runs, so the expectation does not age.
    EXPECT_EQ (about->getMessageLabel().getText(), "VAZIRura V2.8.7\n\nCopyright (c) Velto. All rights reserved. " +
                                                       juce::String (juce::Time::getCurrentTime().getYear()));
    // Closed first, so that the next popup is again the only one and is found as number 0.
    about->close();

    ASSERT_TRUE (menus.choose ({ "Audio/Midi Setup" }));
    ASSERT_EQ (editor->overlay.getNumPopups(), 1);
    EXPECT_NE (dynamic_cast<QVT_Audio_Settings_Popup*> (editor->overlay.getPopup (0)), nullptr);
}

TEST_F (MainMenuTest, RendersTheButtonAndItsMenu)
{
    // Created before anything is drawn and kept to the end, so the button and the menus are
    // rendered under the same look-and-feel.
    const ScopedGlobalLookAndFeel lookAndFeel;

    auto& menu = openEditor().menu;

    const auto button = snapshotOf (menu);
    writePng (button, "main_menu_button");

    // The white icon fills the middle half of the button; the rim stays dark.
    const auto countBright = [&] (juce::Rectangle<int> area)
    {
        // Counts nearly white pixels. Those where the icon's edge blends into the dark button fall
        // below 0.9 and are left out.
        int count = 0;
        for (auto y = area.getY(); y < area.getBottom(); ++y)
            for (auto x = area.getX(); x < area.getRight(); ++x)
                count += button.getPixelAt (x, y).getBrightness() > 0.9f ? 1 : 0;
        return count;
    };
    EXPECT_GT (countBright ({ 12, 12, 26, 26 }), 100);
    // Equal counts for the whole button and for its middle mean that no bright pixel lies outside
    // the middle.
    EXPECT_EQ (countBright ({ 0, 0, 50, 50 }), countBright ({ 12, 12, 26, 26 }));

    // The menu and a submenu as the look-and-feel draws them, the first entry highlighted.
    auto& drawing = juce::LookAndFeel::getDefaultLookAndFeel();
    open (false);
    writePng (renderMenu (menus.last, drawing), "main_menu");
    {
        // Needed only while the menu is built, so that the probe succeeds and "Tools" is included.
        // Drawing happens after the server is gone.
        LoopbackUpdateServer loopback;
        open (true);
    }
    writePng (renderMenu (menus.last, drawing), "main_menu_extended");
    // Taken from the extended menu, the last one built; the pointer leads into menus.last, so it
    // is used before that changes.
    writePng (renderMenu (*menus.find ({ "Manuals" })->subMenu, drawing), "main_menu_manuals");
}
