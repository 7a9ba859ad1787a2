// The per-model device tabs on real legacy devices of a device manager on virtual ports: each builds
// its model's frame, registers it, and the frame's pages hear the instrument on the message thread;
// "Factory reset" reaches the instrument byte for byte; "Polychain" switches the manager's mode.

#include "app/popups/QVT_Info_Popup.h"
#include "app/tabbar/Velto_Tab_Button.h"
#include "editor/tabs/Velto_Device_Tabs.h"
#include "instruments/legacy/Legacy_Velto_Device_Factory.h"
#include "instruments/legacy/Velto_Device_Legacy.h"
#include "support/ManagerRig.h"
#include "support/gui/Pictures.h"
#include "support/gui/SmallScreen.h"

using DeviceProbe::bytesOf;

namespace
{
struct ThreadCheckingPage final : UiSection
{
    void setUiVal (const juce::MidiMessage& message, int source) override
    {
        onMessageThread = onMessageThread && juce::MessageManager::existsAndIsCurrentThread();
        heard.push_back ({ source, bytesOf (message) });
    }

    std::vector<std::pair<int, std::vector<int>>> heard;
    bool onMessageThread = true;
};

using TabMaker = std::function<std::unique_ptr<Velto_Tab> (MidiDevice&, juce::ValueTree, QVT_Velto_Device_Manager&)>;

template <typename Tab>
TabMaker tabOf()
{
    return [] (MidiDevice& device, juce::ValueTree tree, QVT_Velto_Device_Manager&)
    { return std::make_unique<Tab> (device, tree); };
}

struct TabRow
{
    int modelId;
    const char* frameName;
    TabMaker make;
    /** The frame hands every message to the pages registered with addPage; false for the frames
        that route by their own tables (tests/frames covers those end to end). */
    bool pagesHearEverything = true;
};

const std::vector<TabRow>& tabRows()
{
    static const std::vector<TabRow> rows {
        { 24, "ZelkaSection", tabOf<Velto_Z8_Tab_Legacy>() },
        { 25, "DravikSection", tabOf<Velto_D8_Tab_Legacy>() },
        { 26, "Dravik5SSection", tabOf<Velto_D5S_Tab_Legacy>() },
        { 27, "Zelka5SSection", tabOf<Velto_Z5S_Tab_Legacy>() },
        { 100, "TovinSynthSection", tabOf<Velto_TS1_Tab_Legacy>() },
        { 102, "TovinRhythmSection",
          [] (MidiDevice& device, juce::ValueTree tree, QVT_Velto_Device_Manager& manager)
          { return std::make_unique<Velto_TR1_Tab_Legacy> (device, tree, manager.getAudioDeviceManager()); },
          false },
        { 104, "TovinSynth2Section", tabOf<Velto_TS2_Tab_Legacy>(), false },
        { 120, "WendraSection", tabOf<Velto_Wendra_Tab_Legacy>(), false },
    };
    return rows;
}

const TabRow& rowFor (int modelId)
{
    for (const auto& row : tabRows())
        if (row.modelId == modelId)
            return row;

    jassertfalse;
    return tabRows().front();
}

juce::ValueTree discoveryOf (const juce::ValueTree& device) { return device.getChildWithName ("Discovery"); }

/** Runs the action of the tab menu's entry with this text; false when the menu has none. */
bool chooseMenuEntry (Velto_Tab& tab, const juce::String& text)
{
    const auto menu = tab.getTabButton().createMenu();

    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        if (it.getItem().text == text && it.getItem().action != nullptr)
        {
            EXPECT_EQ (it.getItem().itemID, -1);
            it.getItem().action();
            return true;
        }
    }

    return false;
}
} // namespace

struct DeviceTabs : ManagerRig
{
    DeviceTabs() { manager->setFactory (std::make_unique<Legacy_Velto_Device_Factory> (rig.context())); }

    /** The model's instrument, plugged in and running, with its legacy device. */
    QVT_Velto_Device& connect (int modelId)
    {
        instruments.push_back (plugIn (modelId));
        ++deviceCount;
        EXPECT_TRUE (scanUntilRunning (*manager, deviceCount)) << modelId;
        return *manager->getDevices().back();
    }

    /** The Zelka 5S has no catalogue row, so no port name finds it: its device is added by id and
        its instrument's messages are put on the device's bus directly. */
    QVT_Velto_Device& addWithoutPorts (int modelId)
    {
        ++deviceCount;
        return *manager->addForcedDevice (modelId);
    }

    std::unique_ptr<Velto_Tab> tabFor (QVT_Velto_Device& device)
    {
        const int modelId = discoveryOf (device.getState())["ModelId"];
        return rowFor (modelId).make (*Velto_Device_Legacy::findMidiDevice (device), device.getState(), *manager);
    }

    std::unique_ptr<QVT_Velto_Device_Manager> manager = makeManager();
    std::vector<std::unique_ptr<SimulatedInstrument>> instruments;
    int deviceCount = 0;
};

TEST_F (DeviceTabs, EachModelsTabHostsItsFrameWhosePagesHearTheInstrumentOnTheMessageThread)
{
    ContactSheet sheet;

    for (const auto& row : tabRows())
    {
        const auto hasPorts = row.modelId != 27;
        auto& device = hasPorts ? connect (row.modelId) : addWithoutPorts (row.modelId);
        const auto fromInstrument = [&, hasPorts] (const juce::MidiMessage& message)
        {
            if (hasPorts)
                instruments.back()->sendToHost (message);
            else
                device.getNetwork().broadcast (nullptr, message);
        };

        auto tab = tabFor (device);
        ASSERT_NE (tab, nullptr) << row.modelId;

        auto* frame = dynamic_cast<EditorFrame*> (tab->getContent());
        ASSERT_NE (frame, nullptr) << row.modelId;
        EXPECT_EQ (frame->getName(), row.frameName);
        EXPECT_EQ (tab->getPageView().getViewedComponent(), frame) << row.modelId;
        EXPECT_EQ (frame->getMidiDevice(), Velto_Device_Legacy::findMidiDevice (device)) << row.modelId;
        if (hasPorts)
        {
            EXPECT_FALSE (frame->isVisible()) << "a running device's editor starts hidden: " << row.modelId;
        }

        ThreadCheckingPage page;
        const auto note = juce::MidiMessage::noteOn (1, 64, (juce::uint8) 77);
        auto* zelkaDravik = dynamic_cast<ZelkaDravikFrame*> (frame);
        if (zelkaDravik != nullptr)
        {
            // These frames route by their own tables: the volume controller moves the volume
            // slider, Start switches Play on; an added page is no receiver of theirs.
            auto& controls = zelkaDravik->getControls();
            fromInstrument (juce::MidiMessage::controllerEvent (1, 7, 33));
            fromInstrument (juce::MidiMessage::midiStart());
            ASSERT_TRUE (pumpMessagesUntil ([&] { return controls.isPlaying(); })) << row.modelId;
            EXPECT_EQ (controls.volumeSlider->getValue(), 33.0) << row.modelId;
            EXPECT_TRUE (page.heard.empty()) << row.modelId;
        }
        else if (row.pagesHearEverything)
        {
            frame->addPage (page);
            fromInstrument (note);
            fromInstrument (juce::MidiMessage::midiStart());
            ASSERT_TRUE (pumpMessagesUntil ([&] { return page.heard.size() == 2; })) << row.modelId;
            EXPECT_EQ (page.heard, (decltype (page.heard) { { 3, bytesOf (note) }, { 1, { 0xFA } } })) << row.modelId;
            EXPECT_TRUE (page.onMessageThread) << row.modelId;
        }
        const auto heardBefore = page.heard.size();

        // Connected, running its application: the tab base shows the editor.
        tab->setSize (384, 216);
        tab->updateVisibility();
        EXPECT_EQ (frame->isVisible(), hasPorts) << row.modelId;
        frame->setVisible (true);
        EXPECT_EQ (frame->getBounds(), tab->getLocalBounds().getUnion (Velto_Tab::readableFloorOf (row.modelId)))
            << "a tab smaller than the floor scrolls over the frame at its floor: " << row.modelId;
        {
            // A small screen's layout is made for it: it fills the tab, with nothing to scroll.
            const SmallScreen small;
            tab->resized();
            EXPECT_EQ (frame->getBounds(), tab->getLocalBounds()) << "small layout: " << row.modelId;
        }
        tab->resized();
        sheet.push_back ({ row.frameName, snapshotOf (*tab) });

        // The tab goes, its frame first: the instrument's messages are no longer delivered.
        tab.reset();
        fromInstrument (note);
        fromInstrument (juce::MidiMessage::controllerEvent (1, 7, 12));
        if (hasPorts)
        {
            ASSERT_TRUE (instruments.back()->waitUntilRepliesSent());
        }
        pumpPendingMessages();
        EXPECT_EQ (page.heard.size(), heardBefore) << row.modelId;
    }

    writeContactSheet ("device_tabs", sheet);
}

TEST_F (DeviceTabs, TheFrameStartsVisibleOnlyWhileTheDeviceIsWaiting)
{
    auto* device = manager->addForcedDevice (24);
    auto& handle = *Velto_Device_Legacy::findMidiDevice (*device);

    for (const auto* state : { "Waiting", "Creating Tab", "Connecting", "Updating", "Running" })
    {
        // A copy of the tree in that state: the tab only reads it.
        auto tree = device->getState().createCopy();
        discoveryOf (tree).setProperty ("State", state, nullptr);
        Velto_Z8_Tab_Legacy tab (handle, tree);
        EXPECT_EQ (tab.getContent()->isVisible(), juce::String (state) == "Waiting") << state;
    }
}

TEST_F (DeviceTabs, FactoryResetAsksFirstAndYesResetsTheInstrumentOnce)
{
    auto& device = connect (104);
    auto tab = tabFor (device);

    juce::Component window;
    QVT_Popup_Manager overlay;
    window.setSize (800, 450);
    window.addAndMakeVisible (*tab);
    window.addChildComponent (overlay);
    overlay.setBounds (window.getLocalBounds());

    const auto factoryResets = [&]
    {
        int count = 0;
        for (const auto& bytes : DeviceProbe::receivedBytes (*instruments.back()))
            count += bytes == std::vector<int> { 0xF0, 0x00, 0x51, 0x56, 0x68, 0x7E, 0xF7 } ? 1 : 0;
        return count;
    };
    const auto openConfirmation = [&]
    {
        EXPECT_TRUE (chooseMenuEntry (*tab, "Factory reset"));
        EXPECT_EQ (overlay.getNumPopups(), 1);
        return dynamic_cast<QVT_Info_Popup*> (overlay.getPopup (0));
    };

    auto* popup = openConfirmation();
    ASSERT_NE (popup, nullptr);
    EXPECT_EQ (popup->getTag(), 1);
    EXPECT_EQ (popup->getTitleLabel().getText(), "");
    EXPECT_EQ (popup->getMessageLabel().getText(),
               "All patches and settings on connected Tovin Synth 2.0 devices will be erased and restored to factory "
               "defaults\n\nAre you sure?");
    ASSERT_EQ (popup->getNumButtons(), 2);
    EXPECT_EQ (popup->getButton (0)->getButtonText(), "Yes");
    EXPECT_EQ (popup->getButton (1)->getButtonText(), "Cancel");
    writeContactSheet ("factory_reset_popup", { { "Factory reset", snapshotOf (window) } });

    popup->getButton (1)->triggerClick();
    ASSERT_TRUE (pumpMessagesUntil ([&] { return overlay.getNumPopups() == 0; }));
    EXPECT_EQ (discoveryOf (device.getState())["FactoryReset"].toString(), "-");

    openConfirmation()->getButton (0)->triggerClick();
    ASSERT_TRUE (pumpMessagesUntil ([&] { return factoryResets() == 1; }));
    EXPECT_EQ (overlay.getNumPopups(), 0);
    EXPECT_EQ (discoveryOf (device.getState())["FactoryReset"].toString(), "-");

    // A confirmation still open when its tab goes closes with it; nothing is written.
    openConfirmation();
    tab.reset();
    EXPECT_EQ (overlay.getNumPopups(), 0);
    pumpPendingMessages();
    EXPECT_EQ (factoryResets(), 1);
}

TEST_F (DeviceTabs, PolychainSwitchesPolyModeAndClosingTheLeadersTabEndsIt)
{
    auto& leader = connect (100);
    auto& follower = connect (100);
    // Switching poly mode tells each unit its chain role (type 0x0A).
    for (auto& instrument : instruments)
        instrument->acceptSilently ([] (const juce::MidiMessage& m)
                                    { return m.isSysEx() && m.getRawDataSize() > 5 && m.getRawData()[5] == 0x0A; });
    auto leaderTab = tabFor (leader);
    auto followerTab = tabFor (follower);
    auto managerTree = manager->getStateTree();
    const auto mode = [&] { return managerTree["LegacyPolyMode"].toString(); };

    ASSERT_EQ (mode(), "False");
    ASSERT_TRUE (chooseMenuEntry (*leaderTab, "Polychain"));
    EXPECT_EQ (mode(), "True");
    EXPECT_EQ (discoveryOf (leader.getState())["LegacyPolyMaster"].toString(), "True");
    EXPECT_EQ (leader.getState()["Suffix"].toString(), " poly");
    EXPECT_EQ (discoveryOf (follower.getState())["LegacyPolyMaster"].toString(), "False");

    // Off again: only the mode changes.
    ASSERT_TRUE (chooseMenuEntry (*leaderTab, "Polychain"));
    EXPECT_EQ (mode(), "False");
    EXPECT_EQ (discoveryOf (leader.getState())["LegacyPolyMaster"].toString(), "True");
    EXPECT_EQ (leader.getState()["Suffix"].toString(), " poly");

    // Closing another unit's tab leaves the mode; closing the leader's ends it.
    managerTree.setProperty ("LegacyPolyMode", "True", nullptr);
    followerTab.reset();
    EXPECT_EQ (mode(), "True");
    leaderTab.reset();
    EXPECT_EQ (mode(), "False");

    // Only the two Tovin synthesizer tabs add entries to the menu.
    auto& dravik = connect (25);
    auto plain = tabFor (dravik);
    EXPECT_FALSE (chooseMenuEntry (*plain, "Polychain"));
    EXPECT_FALSE (chooseMenuEntry (*plain, "Factory reset"));
}
