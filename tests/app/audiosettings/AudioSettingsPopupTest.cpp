// The audio and MIDI settings popup over a stand-in editor window, on a real device manager whose
// audio comes from a test device type: its layout, what each click writes (and the settings file
// keeps), the state it opens with, closing, and a rendering for a person to look at.

#include "app/popups/PopupTestSupport.h"
#include "app/tabbar/ShellTestRig.h"

#include "app/audiosettings/QVT_Audio_Settings_Popup.h"
#include "app/layout/TovinAppLayoutHelper.h"
#include "core/audio/TestAudioDeviceType.h"

using namespace shell_test;

namespace
{
// Goes through the direct children only, in child order, and returns the first that is a Type and
// passes the test; a part nested deeper is not found. An empty std::function equals nullptr, so
// without a test the first child of the type wins. Null when nothing fits, so a caller checks
// before using it or relies on the part being there.
template <typename Type>
Type* findChild (juce::Component& parent, const std::function<bool (Type&)>& matches = {})
{
    for (auto* child : parent.getChildren())
        if (auto* typed = dynamic_cast<Type*> (child); typed != nullptr && (matches == nullptr || matches (*typed)))
            return typed;
    return nullptr;
}

// Compares the whole text, case included; a label whose wording changes is reported as null rather
// than as a near match.
juce::Label* labelWithText (juce::Component& parent, const juce::String& text)
{
    return findChild<juce::Label> (parent, [&] (juce::Label& label) { return label.getText() == text; });
}

struct AudioSettingsPopupTest : testing::Test
{
    // Opens a popup and returns it once laid out. The overlay must be empty beforehand: the popup
    // is fetched as number 0 and the count has to be exactly 1, so a test that opens several
    // closes each before the next.
    QVT_Audio_Settings_Popup& openPopup()
    {
        // The pointer is not kept: constructing the popup is enough to put it in the overlay of
        // the window that holds editor.page. It is found again there and ended with close().
        new QVT_Audio_Settings_Popup (&editor.page, 0, "Audio/Midi Setup", {}, manager->getAudioDeviceManager(),
                                      manager->getStateTree());
        EXPECT_EQ (editor.overlay.getNumPopups(), 1);
        auto& popup = *dynamic_cast<QVT_Audio_Settings_Popup*> (editor.overlay.getPopup (0));
        snapshotOf (popup); // paints, and so lays out the content
        return popup;
    }

    void click (juce::Button& button)
    {
        // triggerClick only posts the click to the message queue, so without the pump below the
        // checks after it would still see the old state.
        button.triggerClick();
        pumpPendingMessages();
    }

    /** The value the settings file holds, once the settings manager's delayed save has run. */
    juce::String stored (const char* key)
    {
        // Moves the driven clock past the save delay, so a pending save runs now and no real time
        // is spent waiting. Reading the file without this would show the values from before the
        // click.
        shell.rig.clock.advance (QVT_Settings_Manager::saveDelayMs);
        const auto xml = juce::XmlDocument::parse (manager->getSettingsManager().getSettingsFile());
        if (xml == nullptr)
            return {};
        // Takes the value of the first entry with this name. A missing entry gives an empty
        // string, as does a file that cannot be parsed, so a check for a non-empty value fails in
        // both cases.
        for (auto* value : xml->getChildIterator())
            if (value->getStringAttribute ("name") == key)
                return value->getStringAttribute ("val");
        return {};
    }

    // Declared ahead of the manager because the manager's factory hands this log to the device
    // type. Members are destroyed in reverse order, so the log outlives whatever writes to it.
    TestAudioDeviceType::Log audioLog;
    HeaderStripRig shell;
    std::unique_ptr<QVT_Velto_Device_Manager> manager = shell.makeManager (
        { true, false, [this] {
             return std::make_unique<TestAudioDeviceType> (audioLog, juce::StringArray ({ "Out A", "Out B" }));
         } });
    popup_test::EditorStandIn editor;

    ~AudioSettingsPopupTest() override
    {
        // Popups go first, since they were given the manager's audio device manager and state
        // tree. The loop takes number 0 each time, which ends only because close() removes the
        // popup from the overlay at once.
        while (editor.overlay.getNumPopups() > 0)
            editor.overlay.getPopup (0)->close();
        manager.reset();
    }
};
} // namespace

TEST_F (AudioSettingsPopupTest, LaysItsRowsOutAroundTheDeviceSelector)
{
    auto& popup = openPopup();
    // The centre is at 464 + 256 = 720 and 117 + 288 = 405, the middle of a 1440 x 810 window. The
    // height is 384 * 1.5 = 576.
    EXPECT_EQ (popup.getBounds(), juce::Rectangle<int> (464, 117, 512, 576)) << "half as tall again, centred";
    EXPECT_EQ (popup.getTag(), 1);
    EXPECT_EQ (popup.getLogo().getBounds(), juce::Rectangle<int> (213, 48, 85, 96));
    // The content keeps 10 px from the popup's sides and bottom: 10 + 492 + 10 = 512 and 154 + 412
    // + 10 = 576. It starts 10 px under the logo, whose lower edge is at 48 + 96 = 144.
    EXPECT_EQ (popup.getContentArea(), juce::Rectangle<int> (10, 154, 492, 412));

    struct Case
    {
        juce::Component* part;
        juce::Rectangle<int> bounds;
    };
    // Rows of 36 px from the top, each inset by 5; "OK" in the bottom row's right quarter.
    const Case cases[] = {
        { labelWithText (popup, "Audio/Midi Setup"), { 15, 159, 482, 26 } },
        { labelWithText (popup, "Midi Forwarding"), { 15, 195, 164, 26 } },
        { &popup.getForwardingToggle(), { 179, 195, 318, 26 } },
        { labelWithText (popup, "Midi Tab Switch"), { 15, 231, 164, 26 } },
        { &popup.getTabSwitchToggle (0), { 179, 231, 24, 26 } },
        { labelWithText (popup, "Off"), { 203, 231, 41, 26 } },
        { &popup.getTabSwitchToggle (1), { 244, 231, 24, 26 } },
        { labelWithText (popup, "CCs"), { 268, 231, 41, 26 } },
        { &popup.getTabSwitchToggle (2), { 309, 231, 24, 26 } },
        { labelWithText (popup, "All"), { 333, 231, 41, 26 } },
        { &popup.getOkButton(), { 374, 535, 123, 26 } },
    };

    for (const auto& c : cases)
    {
        // Ends the test on a label that was not found, before the lines below use the pointer.
        ASSERT_NE (c.part, nullptr);
        SCOPED_TRACE (c.part->getName() + " " + c.bounds.toString());
        EXPECT_EQ (c.part->getBounds(), c.bounds);
    }

    EXPECT_EQ (labelWithText (popup, "Midi Forwarding")->getJustificationType(), juce::Justification::centredRight);
    ASSERT_NE (popup.getDeviceSelector(), nullptr);
    EXPECT_EQ (popup.getDeviceSelector()->getWidth(), 492);

    // The selector follows the options at its own height: no empty band between the rows.
    const auto& viewport = *findChild<juce::Viewport> (popup);
    // The height is blanked so that left, top and width are compared alone. The top, 262, is 154
    // plus three rows of 36.
    EXPECT_EQ (viewport.getBounds().withHeight (0), juce::Rectangle<int> (10, 262, 492, 0));
    // 268 px is the room between the option rows and the bottom row, 530 - 262. A shorter selector
    // shrinks the viewport to its own height, a taller one is limited to the room and scrolls.
    EXPECT_EQ (viewport.getHeight(), juce::jmin (268, popup.getDeviceSelector()->getHeight()));
    EXPECT_GT (viewport.getHeight(), 0);
}

TEST_F (AudioSettingsPopupTest, EachClickWritesTheTreeAndTheSettingsFileAtOnce)
{
    // A ValueTree is a shared handle, so what the popup writes shows up here without fetching the
    // tree again.
    auto tree = manager->getStateTree();
    // Both values are set before the popup opens and differ from what the first clicks choose, so
    // each of those clicks is a real change.
    tree.setProperty ("MidiTabSwitch", "Off", nullptr);
    tree.setProperty ("MidiForwarding", "True", nullptr);
    auto& popup = openPopup();

    click (popup.getTabSwitchToggle (1));
    EXPECT_EQ (tree["MidiTabSwitch"].toString(), "CC") << "the option labelled CCs stores CC";
    EXPECT_EQ (stored ("midiTabSwitch"), "CC");
    // Clicking the option that is already on must neither switch it off nor change the stored
    // value.
    click (popup.getTabSwitchToggle (1));
    EXPECT_EQ (tree["MidiTabSwitch"].toString(), "CC");
    EXPECT_TRUE (popup.getTabSwitchToggle (1).getToggleState()) << "a radio option stays on";

    click (popup.getTabSwitchToggle (2));
    EXPECT_EQ (tree["MidiTabSwitch"].toString(), "All");
    EXPECT_FALSE (popup.getTabSwitchToggle (1).getToggleState());

    click (popup.getForwardingToggle());
    EXPECT_EQ (tree["MidiForwarding"].toString(), "False");
    // The file uses another key and another form than the tree: "False" under MidiForwarding is
    // kept as "0" under thirdPartyMidiForward.
    EXPECT_EQ (stored ("thirdPartyMidiForward"), "0");
    click (popup.getForwardingToggle());
    EXPECT_EQ (tree["MidiForwarding"].toString(), "True");

    // Return closes it, and so does "OK"; the settings are already kept.
    EXPECT_TRUE (popup.keyPressed (juce::KeyPress (juce::KeyPress::returnKey)));
    // No messages are pumped in between: the key press closes the popup before it returns.
    EXPECT_EQ (editor.overlay.getNumPopups(), 0);
    EXPECT_EQ (tree["MidiTabSwitch"].toString(), "All");

    // This is a second popup; the reference taken above belonged to the one just closed. It is
    // closed without a change, so the values written earlier have to survive.
    click (openPopup().getOkButton());
    EXPECT_EQ (editor.overlay.getNumPopups(), 0);
    EXPECT_EQ (tree["MidiTabSwitch"].toString(), "All");
    EXPECT_EQ (tree["MidiForwarding"].toString(), "True");
}

TEST_F (AudioSettingsPopupTest, OpensShowingTheTreesValues)
{
    struct Case
    {
        const char *tabSwitch, *forwarding;
        int optionOn; // -1: none
        bool forwardingOn;
    };
    // "-" matches none of the three options, so none is on. The forwarding value has to be exactly
    // "True": both "-" and the lower-case "true" show as off.
    const Case cases[] = {
        { "All", "True", 2, true },
        { "CC", "False", 1, false },
        { "Off", "-", 0, false },
        { "-", "true", -1, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.tabSwitch) + " / " + c.forwarding);
        manager->getStateTree().setProperty ("MidiTabSwitch", c.tabSwitch, nullptr);
        manager->getStateTree().setProperty ("MidiForwarding", c.forwarding, nullptr);
        // A new popup for each case, opened after the values are set, because this is about the
        // state it starts with, not about following later changes.
        auto& popup = openPopup();

        for (int option = 0; option < 3; ++option)
            EXPECT_EQ (popup.getTabSwitchToggle (option).getToggleState(), option == c.optionOn) << option;
        EXPECT_EQ (popup.getForwardingToggle().getToggleState(), c.forwardingOn);
        popup.close();
    }
}

TEST_F (AudioSettingsPopupTest, WithoutTheApplicationsAudioOnlyTheMidiSettingsShow)
{
    // Replaces the fixture's manager before any popup has taken references to it. The new one is
    // built first, then the old one is destroyed by the assignment.
    manager = shell.makeManager ({ false, false, {} });
    auto& popup = openPopup();
    EXPECT_EQ (popup.getDeviceSelector(), nullptr);
    // The viewport itself is still there, but with nothing in it.
    EXPECT_EQ (findChild<juce::Viewport> (popup)->getViewedComponent(), nullptr);

    click (popup.getTabSwitchToggle (2));
    EXPECT_EQ (manager->getStateTree()["MidiTabSwitch"].toString(), "All");
}

TEST_F (AudioSettingsPopupTest, RendersOverTheEditor)
{
    const ScopedGlobalLookAndFeel lookAndFeel;

    // "Out B" is second in the device type's list, so seeing it opened shows that the saved setup
    // was followed and not just the first device taken. The temporary behind get() lives until the
    // end of this statement, long enough for the call.
    manager->getAudioDeviceManager().initialise (0, 2, savedSetupNaming ("Out B").get(), true);
    manager->getStateTree().setProperty ("MidiTabSwitch", "CC", nullptr);
    auto& popup = openPopup();
    pumpPendingMessages();

    // The picture is of the whole editor, so positions in it are offset by the popup's own. The
    // pixel checked is 4 px in from the popup's left edge, inside the 10 px margin where no
    // content covers the background.
    const auto image = snapshotOf (editor);
    writePng (image, "audio_settings_popup");
    EXPECT_EQ (image.getPixelAt (popup.getX() + 4, popup.getY() + 300), juce::Colour (0xff1a1a1a));
    EXPECT_TRUE (audioLog.isOpen);
    EXPECT_EQ (audioLog.lastOpened, "Out B");
}
