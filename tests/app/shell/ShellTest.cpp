// The shell end to end on virtual ports: instruments plugged in get a tab that shows
// "Setting up your " and the name until they run, and the tab closes when they are unplugged;
// several instruments at once, the order and selection of their tabs, the MIDI tab switch, the
// poly-chain rule, an editor opened after the instruments were found, and editors built when their
// tab is first shown.

#include "ShellRig.h"
#include "app/tabbar/Velto_Tab_Button.h"
#include "editor/tabs/Velto_Device_Tabs.h"
#include "instruments/legacy/Velto_Device_Legacy.h"
#include "support/DeviceBusTap.h"
#include "support/gui/HostedPluginEditor.h"
#include "support/gui/ShownValues.h"
#include "support/models/SimulatedDumps.h"
#include "support/models/SimulatedWendraTovinDumps.h"

namespace
{
// The cast yields null both when the manager shows nothing and when its content is of another
// type, so callers either compare the result with a tab of the bar or assert that it is not null
// before they use it.
Velto_Tab* shownTab (Velto_Tab_Manager& tabManager)
{
    return dynamic_cast<Velto_Tab*> (tabManager.getCurrentContent());
}

// The idle state needs all of this at once: no content, and both logo and prompt visible with the
// exact text. `isVisible` reads a component's own flag, so the check also works for an editor that
// is in no window.
bool showsLogoAndPrompt (Velto_Tab_Manager& tabManager)
{
    return tabManager.getCurrentContent() == nullptr && tabManager.getLogo().isVisible() &&
           tabManager.getPrompt().isVisible() && tabManager.getPrompt().getText() == "Please connect a Velto device...";
}

/** Has the instrument send one message and waits until its device has handled it. */
void sendAndWait (SimulatedInstrument& instrument, const QVT_Velto_Device_Manager& manager,
                  const juce::ValueTree& deviceTree, const juce::MidiMessage& message)
{
    // The tap has to exist before the message goes out. A message handled earlier would be missing
    // from `heard`, and the wait would run out.
    const DeviceBusTap handled (manager, deviceTree);
    instrument.sendToHost (message);
    // A failed ASSERT in a void helper leaves the helper but not the test that called it. The
    // failure is recorded and the calling test carries on.
    ASSERT_TRUE (waitFor ([&] { return !handled.heard.isEmpty(); }));
}

/** Has the instrument send the messages and waits until its device has handled the last. */
void sendAllAndWait (SimulatedInstrument& instrument, const QVT_Velto_Device_Manager& manager,
                     const juce::ValueTree& deviceTree, const std::vector<juce::MidiMessage>& messages)
{
    const DeviceBusTap handled (manager, deviceTree);
    for (const auto& message : messages)
        instrument.sendToHost (message);

    // The list must not be empty, as `back()` needs an element. The last message should also
    // differ from those before it, because the wait ends at the first message heard with these
    // bytes. The rows below keep to this: controller 33 goes to 90 early and to 20 at the end.
    const auto last = DeviceProbe::bytesOf (messages.back());
    ASSERT_TRUE (waitFor (
        [&]
        {
            // The whole list is searched on each poll, since several messages may have been heard
            // between two polls.
            for (const auto& heard : handled.heard)
                if (DeviceProbe::bytesOf (heard) == last)
                    return true;
            return false;
        }));
    // The wait ends as soon as the tap has heard the last message. Work still queued on the
    // message thread runs here, before the caller reads the tabs.
    pumpPendingMessages();
}

// Comparing ValueTrees with == asks whether both refer to the same node, not whether their
// contents are equal, so two devices of one model are told apart. The reference belongs to a
// device of the manager and must not be used after that device is gone.
MidiDevice& handleOfTree (const QVT_Velto_Device_Manager& manager, const juce::ValueTree& deviceTree)
{
    for (const auto& device : manager.getDevices())
        if (device->getState() == deviceTree)
            return *Velto_Device_Legacy::findMidiDevice (*device);

    // A reference has no null to stand for "not found", so an unknown tree ends the calling test
    // with an exception.
    throw std::out_of_range ("no device with this tree");
}

/** Values 0-127 that differ from place to place. */
int spreadValue (int position) { return (position * 37 + 11) % 128; }

// Places 0 to 4 give 11, 48, 85, 122 and 31 (159 - 128). As 37 is odd, it shares no factor with
// 128 and no value repeats within 128 places. With 81 or 32 values, one that lands in the wrong
// place therefore shows.
std::vector<int> spreadValues (int count)
{
    std::vector<int> values;
    for (int i = 0; i < count; ++i)
        values.push_back (spreadValue (i));
    return values;
}

/** What an instrument of one model sends while its tab is hidden: a patch, its name and streamed
    values, on the instrument's channel. */
struct SentWhileHidden
{
    // Both instruments of a round are plugged in as this model, and a failure is traced by this
    // number.
    int modelId;
    // The list is made on demand because the channel is known only once the device has its handle.
    // It goes into the controller messages; the dumps and names are built without it.
    std::function<std::vector<juce::MidiMessage> (int channel)> messages;
};

// The table is built on the first call and lives until the program ends, so the returned reference
// stays valid. In each row the last controller message repeats a controller already sent, with
// another value, so an editor that kept the earlier value would be found out.
const std::vector<SentWhileHidden>& sentWhileHidden()
{
    namespace Dumps = SimulatedDumps;
    namespace TovinDumps = SimulatedWendraTovinDumps;
    // The rows copy this lambda with [=]. They are static and outlive the call, so a capture by
    // reference would dangle once the function returns.
    const auto cc = [] (int channel, int controller, int value)
    { return juce::MidiMessage::controllerEvent (channel, controller, value); };

    static const std::vector<SentWhileHidden> rows {
        { 24,
          [=] (int channel)
          {
              // Controller 33 gets 90, then 7 gets 30, then 33 gets 20. The editor should end with
              // 33 at 20 and 7 at 30, although the two values for 33 do not follow one another
              // directly.
              return std::vector<juce::MidiMessage> { Dumps::zelkaDravikPatchDump (24, 2, 5, spreadValue),
                                                      Dumps::zelkaDravikName (24, 0x03, 2, 5, "Glass Choir"),
                                                      cc (channel, 33, 90), cc (channel, 7, 30), cc (channel, 33, 20) };
          } },
        { 120,
          [=] (int channel)
          {
              return std::vector<juce::MidiMessage> { TovinDumps::wendraPatchDump (0, 2, spreadValues (81)),
                                                      TovinDumps::wendraName (0x03, 0, 2, "Glass Choir"),
                                                      cc (channel, 16, 90), cc (channel, 16, 40) };
          } },
        { 104,
          [=] (int channel)
          {
              return std::vector<juce::MidiMessage> { Dumps::tovinSynth2PatchDump (0, 2, spreadValue),
                                                      Dumps::tovinSynth2PatchName (0, 2, "Glass Choir"),
                                                      cc (channel, 16, 90), cc (channel, 16, 40) };
          } },
        { 100,
          [=] (int channel)
          {
              return std::vector<juce::MidiMessage> { TovinDumps::tovinPatchDump (4, spreadValues (32)),
                                                      TovinDumps::tovinName (4, "Brass"), cc (channel, 37, 90),
                                                      cc (channel, 37, 64) };
          } },
        { 102,
          [=] (int channel)
          {
              // The braces set all steps to false, so the pattern holds just the eight steps set
              // below.
              Dumps::RhythmSteps steps {};
              // Tracks 0 to 7 get steps 0, 5, 10, 15, 4, 9, 14 and 3. No two tracks share a step,
              // so a row shown in another row's place is noticed.
              for (int track = 0; track < 8; ++track)
                  steps[(size_t) track][(size_t) (track * 5 % 16)] = true;
              return std::vector<juce::MidiMessage> { Dumps::rhythmPattern (5, steps),
                                                      Dumps::rhythmName (0x0C, 5, "Break"), cc (channel, 20, 90),
                                                      cc (channel, 20, 64) };
          } },
    };
    return rows;
}
} // namespace

using Shell = ShellRig;

TEST_F (Shell, EachInstrumentGetsATabThatSetsUpRunsAndClosesWhenUnplugged)
{
    for (const auto& protocol : SimulatedModels::all())
    {
        if (protocol.modelId == 27)
            continue; // no port name of its own: it only ever appears without ports

        // The shell is made anew for each model and before its instrument is plugged in. The round
        // thus starts with the logo and the prompt, and no tab of an earlier model is left over.
        auto shell = makeShell();
        auto& tabManager = shell->getEditor().getTabManager();
        auto& manager = shell->getProcessor().getDeviceManager();
        EXPECT_TRUE (showsLogoAndPrompt (tabManager));

        auto instrument = plugIn (protocol.modelId);
        scan(); // the device joins `Device`; the handshake has only begun
        // With one instrument plugged in, the first child is its device.
        const auto tree = deviceList (manager).getChild (0);
        auto* tab = shownTab (tabManager);
        ASSERT_NE (tab, nullptr) << protocol.portName;
        EXPECT_EQ (tab->getDeviceTree(), tree);
        EXPECT_EQ (tab->getStatusText(), "Setting up your " + tree["Name"].toString() + "...");
        EXPECT_TRUE (tab->getStatusText().startsWith ("Setting up your "));
        // This has to be read before `waitUntilRunning`, because a tab whose instrument runs
        // reports `editor`.
        EXPECT_EQ (tab->getDisplay(), Velto_Tab::Display::settingUp) << protocol.portName;
        EXPECT_FALSE (tabManager.getLogo().isVisible());
        EXPECT_FALSE (tabManager.getPrompt().isVisible());
        // The tab fills what the 50-pixel header leaves: 810 - 50 = 760 pixels of height at the
        // full width of 1440.
        EXPECT_EQ (tab->getBounds(), juce::Rectangle<int> (0, 50, 1440, 760));

        ASSERT_TRUE (waitUntilRunning (manager, 1)) << protocol.portName;
        EXPECT_EQ (tab->getDisplay(), Velto_Tab::Display::editor) << protocol.portName;
        EXPECT_TRUE (tab->getContent()->isVisible());
        EXPECT_FALSE (tab->getTabButton().isLoading());

        instrument->withdraw();
        // The tab closes with this scan, so `tab` must not be used after it. The checks below ask
        // the tab manager and its bar.
        scan();
        EXPECT_EQ (tabManager.getTabBar().getNumTabs(), 0) << protocol.portName;
        EXPECT_TRUE (showsLogoAndPrompt (tabManager)) << protocol.portName;
    }
}

TEST_F (Shell, TwoInstrumentsKeepTheirOrderAndTheFirstStaysCurrentUntilAnotherIsChosen)
{
    auto shell = makeShell();
    auto& tabManager = shell->getEditor().getTabManager();
    auto& bar = tabManager.getTabBar();
    auto& manager = shell->getProcessor().getDeviceManager();

    auto dravik = plugIn (25);
    auto wendra = plugIn (120);
    // A third port with a name that belongs to none of the two models. The object has to stay
    // alive during the scan, or there would be nothing to leave out.
    auto keyboard = std::make_unique<SimulatedInstrument> (rig.ports, "Studio Keys", rig.clock);
    scan();
    ASSERT_TRUE (waitFor (
        [&]
        {
            const auto& devices = manager.getDevices();
            // The size is tested first, so the second device is not indexed while fewer than two
            // exist. It also states that the manager holds two devices although three instruments
            // are plugged in.
            return devices.size() == 2 && discoveryText (devices[0]->getState(), "State") == "Running" &&
                   discoveryText (devices[1]->getState(), "State") == "Running";
        }));

    ASSERT_EQ (bar.getNumTabs(), 2) << "another maker's keyboard gets no tab";
    const auto list = deviceList (manager);
    // The tabs are compared with the device list and not with the order of plugging in, so the
    // test does not assume which instrument was found first.
    EXPECT_EQ (bar.getTab (0)->getDeviceTree(), list.getChild (0));
    EXPECT_EQ (bar.getTab (1)->getDeviceTree(), list.getChild (1));
    EXPECT_EQ (shownTab (tabManager), bar.getTab (0)) << "the first tab stays current";
    EXPECT_TRUE (bar.getTab (0)->getTabButton().getToggleState());
    EXPECT_LT (bar.getTab (0)->getTabButton().getX(), bar.getTab (1)->getTabButton().getX());

    // Choosing the second tab shows it in place of the first, which leaves the content area.
    auto* first = bar.getTab (0);
    auto* second = bar.getTab (1);
    // This runs the button's callback directly, without a mouse event.
    second->getTabButton().onOpen();
    EXPECT_EQ (shownTab (tabManager), second);
    // The first tab is taken out of its parent but not deleted: the bar still owns a tab for it,
    // and the pointer remains usable.
    EXPECT_EQ (first->getParentComponent(), nullptr);
    EXPECT_EQ (second->getParentComponent(), &tabManager);
    EXPECT_EQ (second->getDisplay(), Velto_Tab::Display::editor);

    // Unplugging the shown instrument shows the first remaining tab.
    const auto shownInput = discoveryText (second->getDeviceTree(), "InputUUID");
    (shownInput == wendra->getHostInput().identifier ? wendra : dravik)->withdraw();
    // After this scan `second` points to a closed tab. The instrument withdrawn above was picked
    // by its input identifier, since either of the two may be the one in the second tab.
    scan();
    ASSERT_EQ (bar.getNumTabs(), 1);
    EXPECT_EQ (shownTab (tabManager), bar.getTab (0));
}

TEST_F (Shell, AnInstrumentSendingMidiBringsItsTabForwardAsTheSettingSays)
{
    auto shell = makeShell();
    auto& tabManager = shell->getEditor().getTabManager();
    auto& bar = tabManager.getTabBar();
    auto& manager = shell->getProcessor().getDeviceManager();
    auto dravik = plugIn (25); // channel 16
    auto zelka = plugIn (24);  // channel 5
    scan();
    ASSERT_TRUE (waitUntilRunning (manager, 2));
    auto* dravikTab = bar.getTab (0);
    auto* zelkaTab = bar.getTab (1);
    // The rest of the test relies on this order. With the tabs the other way round, each wait
    // would listen to one device while the other instrument sends.
    ASSERT_EQ (dravikTab->getDeviceTree().getType().toString(), "D8");
    // Starting from the second tab makes a switch to the first visible.
    zelkaTab->getTabButton().onOpen();
    ASSERT_EQ (shownTab (tabManager), zelkaTab);

    // "Off" by default: nothing switches.
    sendAndWait (*dravik, manager, dravikTab->getDeviceTree(), juce::MidiMessage::controllerEvent (16, 74, 10));
    // The helper returned after the device had handled the message, so the unchanged tab is the
    // result of the setting and not of a message still on its way.
    EXPECT_EQ (shownTab (tabManager), zelkaTab);

    // "CC": a note does not switch, a control change does, once per half second.
    manager.getStateTree().setProperty ("MidiTabSwitch", "CC", nullptr);
    sendAndWait (*dravik, manager, dravikTab->getDeviceTree(), juce::MidiMessage::noteOn (16, 60, (juce::uint8) 90));
    EXPECT_EQ (shownTab (tabManager), zelkaTab);
    sendAndWait (*dravik, manager, dravikTab->getDeviceTree(), juce::MidiMessage::controllerEvent (16, 74, 11));
    EXPECT_EQ (shownTab (tabManager), dravikTab);
    EXPECT_EQ (dravikTab->getParentComponent(), &tabManager);
    // The test does not advance the driven clock after the switch above, so this message falls
    // within the half second. It is a control change on the instrument's own channel and would
    // otherwise qualify.
    sendAndWait (*zelka, manager, zelkaTab->getDeviceTree(), juce::MidiMessage::controllerEvent (5, 74, 12));
    EXPECT_EQ (shownTab (tabManager), dravikTab) << "a second switch within half a second";
}

TEST_F (Shell, ChainSlavesGetNoTabWhileThePolyChainPlays)
{
    auto shell = makeShell();
    auto& tabManager = shell->getEditor().getTabManager();
    auto& bar = tabManager.getTabBar();
    // A copied ValueTree refers to the same node, so properties set here reach the manager.
    auto managerTree = shell->getProcessor().getDeviceManager().getStateTree();

    // The mode is on before any device exists, so the rule is tried as devices arrive rather than
    // on tabs already there.
    managerTree.setProperty ("LegacyPolyMode", "True", nullptr);
    managerTree.setProperty ("ForcedDevicesToAdd", "100", nullptr); // a first-model Tovin synthesizer
    // Writing the property works as a command: each write adds one device, and the second does not
    // replace the first.
    managerTree.setProperty ("ForcedDevicesToAdd", "104", nullptr);
    // Both devices are in the list. The rule withholds the tab, not the device.
    ASSERT_EQ (deviceList (shell->getProcessor().getDeviceManager()).getNumChildren(), 2);
    ASSERT_EQ (bar.getNumTabs(), 1) << "the chain slave plays through its master's tab";
    EXPECT_EQ (bar.getTab (0)->getDeviceTree()["Name"].toString(), "TOVINsynth 2.0");

    managerTree.setProperty ("LegacyPolyMode", "False", nullptr);
    // Listeners of a ValueTree run inside `setProperty`, so the count can be read at once. The
    // returning tab joins at the end, although its device was added first.
    ASSERT_EQ (bar.getNumTabs(), 2);
    EXPECT_EQ (bar.getTab (1)->getDeviceTree()["Name"].toString(), "TOVINsynth");
    EXPECT_EQ (shownTab (tabManager), bar.getTab (0));
}

TEST_F (Shell, TwoPortlessDevicesOfOneModelGetATabEach)
{
    auto shell = makeShell();
    auto& bar = shell->getEditor().getTabManager().getTabBar();
    auto managerTree = shell->getProcessor().getDeviceManager().getStateTree();

    managerTree.setProperty ("ForcedDevicesToAdd", "24", nullptr);
    // A ValueTree reports nothing when a property is set to the value it already has. Two devices
    // from two equal writes therefore need the property to be reset in between.
    managerTree.setProperty ("ForcedDevicesToAdd", "24", nullptr);
    ASSERT_EQ (bar.getNumTabs(), 2);
    EXPECT_NE (bar.getTab (0)->getDeviceTree(), bar.getTab (1)->getDeviceTree());

    // Closing one closes that one's tab only.
    const auto second = bar.getTab (1)->getDeviceTree();
    // `second` is a counted handle to the node, so it stays a valid tree for the comparison below
    // after its device and tab have gone.
    second.getChildWithName ("Discovery").setProperty ("Disconnect", "True", nullptr);
    ASSERT_EQ (bar.getNumTabs(), 1);
    EXPECT_NE (bar.getTab (0)->getDeviceTree(), second);
}

TEST_F (Shell, AnEditorOpenedAfterTheInstrumentsWereFoundBuildsTheirTabsOnceOnScreen)
{
    // Declared before the processor, the hook is in force while the processor is constructed and
    // until after it is destroyed.
    ScopedCreationHook pluginBuild { false };
    VaziruraV3AudioProcessor processor (environment());
    auto dravik = plugIn (25);
    scan();
    ASSERT_TRUE (chooseFirstInstrument (processor.getDeviceManager()));
    // The instrument runs before any editor exists, so the tabs below cannot come from a device
    // that arrives while an editor listens.
    ASSERT_TRUE (waitUntilRunning (processor.getDeviceManager(), 1));

    HostedPluginEditor host (processor);
    // The second opening shows that closing an editor leaves the processor able to fill another
    // one from the same running device.
    for (auto opening : { 1, 2 })
    {
        // The reference belongs to the editor of this opening and is fetched again in each round.
        auto& tabManager = host.build().getTabManager();
        EXPECT_EQ (tabManager.getTabBar().getNumTabs(), 0) << "opening " << opening;
        EXPECT_TRUE (showsLogoAndPrompt (tabManager));

        // The running device gets its tab here and not in `build()`, which is why the empty bar is
        // checked first.
        host.show();
        ASSERT_EQ (tabManager.getTabBar().getNumTabs(), 1) << "opening " << opening;
        auto* tab = shownTab (tabManager);
        ASSERT_NE (tab, nullptr);
        EXPECT_EQ (tab->getDisplay(), Velto_Tab::Display::editor);
        host.close();
    }
}

TEST_F (Shell, TheHeaderTakesAtMostFiftyPixelsAndTheLogoSitsInTheMiddle)
{
    auto shell = makeShell();
    auto& tabManager = shell->getEditor().getTabManager();

    EXPECT_EQ (tabManager.getMainMenu().getBounds(), juce::Rectangle<int> (0, 0, 50, 50));
    EXPECT_EQ (tabManager.getTabBar().getBounds(), juce::Rectangle<int> (50, 0, 1390, 50));
    EXPECT_EQ (tabManager.getPopupOverlay().getBounds(), tabManager.getLocalBounds());
    // 8 x 14 grid over (0, 50, 1440, 760): 180 x 54.29 per cell.
    EXPECT_EQ (tabManager.getLogo().getBounds(), juce::Rectangle<int> (540, 376, 360, 108));
    // The logo spans columns 3 and 4 and rows 6 and 7; the prompt has row 8. Edges are rounded,
    // not sizes: 375.7 and 484.3 become 376 and 484, a height of 108, while 484.3 and 538.6 become
    // 484 and 539, a height of 55.
    EXPECT_EQ (tabManager.getPrompt().getBounds(), juce::Rectangle<int> (540, 484, 360, 55));

    // The window is lower than the header's 50 pixels, so the bar shrinks to 40 and its width is
    // 720 - 50 = 670.
    tabManager.setSize (720, 40);
    EXPECT_EQ (tabManager.getTabBar().getBounds(), juce::Rectangle<int> (50, 0, 670, 40));
    EXPECT_EQ (tabManager.getLogo().getHeight(), 0) << "no room left below the header";
}

TEST_F (Shell, AHiddenTabBuildsItsEditorWhenFirstShownAndShowsWhatItsInstrumentSentMeanwhile)
{
    for (const auto& row : sentWhileHidden())
    {
        SCOPED_TRACE (row.modelId);
        auto shell = makeShell();
        auto& tabManager = shell->getEditor().getTabManager();
        auto& bar = tabManager.getTabBar();
        auto& manager = shell->getProcessor().getDeviceManager();

        // Two instruments of the model: the first tab is shown, its editor built as it connects.
        std::vector<std::unique_ptr<SimulatedInstrument>> instruments;
        for (int i = 0; i < 2; ++i)
        {
            instruments.push_back (plugIn (row.modelId));
            // What a pattern makes the rhythm machine's state ask for next, left unanswered here.
            instruments.back()->acceptSilently (
                [] (const juce::MidiMessage& m)
                { return m.isSysEx() && m.getRawDataSize() > 5 && m.getRawData()[5] == 0x0F; });
        }
        scan();
        ASSERT_TRUE (waitUntilRunning (manager, 2));
        ASSERT_EQ (bar.getNumTabs(), 2);
        auto* seen = bar.getTab (0);
        auto* hidden = bar.getTab (1);
        ASSERT_EQ (shownTab (tabManager), seen);
        ASSERT_NE (seen->getContent(), nullptr);
        EXPECT_EQ (hidden->getContent(), nullptr) << "a tab never shown holds no editor";
        EXPECT_EQ (hidden->getTabButton().getButtonText(), seen->getTabButton().getButtonText());
        EXPECT_FALSE (hidden->getTabButton().isLoading());
        // These values are the baseline. Without it, the comparison at the end could pass with two
        // editors that both still show what they showed at connection.
        const auto shownAtConnect = shownValuesOf (*seen->getContent());

        // Each instrument sends the same while the second tab is hidden.
        for (int i = 0; i < 2; ++i)
        {
            // Tab i is paired with instrument i. If they did not belong together, the wait inside
            // the helper would time out. The channel is read from each device's own handle, as the
            // two may differ.
            const auto tree = bar.getTab (i)->getDeviceTree();
            sendAllAndWait (*instruments[(size_t) i], manager, tree,
                            row.messages (handleOfTree (manager, tree).midiChannel));
        }
        // The display frame ends: the shown editor takes the latest of the values it paced.
        rig.clock.advance (HiddenFrameHold::displayFrameMs);
        const auto shownAfterwards = shownValuesOf (*seen->getContent());
        ASSERT_NE (shownAfterwards, shownAtConnect) << "the editor that heard it shows it";
        // What one row sends fits into what is kept for a hidden tab, so no editor is built yet.
        // The next test goes beyond that amount.
        EXPECT_EQ (hidden->getContent(), nullptr);

        // Shown at last, the second tab's editor shows all of it, as the first does.
        hidden->getTabButton().onOpen();
        pumpPendingMessages();
        ASSERT_EQ (shownTab (tabManager), hidden);
        ASSERT_NE (hidden->getContent(), nullptr);
        EXPECT_TRUE (hidden->getContent()->isVisible());
        EXPECT_EQ (hidden->getContent()->getBounds(), hidden->getLocalBounds());
        // The difference comes back as text, so a failure prints it and an empty string means
        // equal. Comparing with the first editor, and not with fixed numbers, lets one check serve
        // all models.
        EXPECT_EQ (shownValuesDiffer (shownAfterwards, shownValuesOf (*hidden->getContent())), "");
    }
}

TEST_F (Shell, AHiddenTabsInstrumentSendingMoreThanItsHoldKeepsGetsItsEditorAndTheEditorMovesOnlyIt)
{
    auto shell = makeShell();
    auto& tabManager = shell->getEditor().getTabManager();
    auto& bar = tabManager.getTabBar();
    auto& manager = shell->getProcessor().getDeviceManager();
    auto first = plugIn (24);
    auto second = plugIn (24);
    scan();
    ASSERT_TRUE (waitUntilRunning (manager, 2));
    // A cast to a reference throws when the tab has another type, which ends the test here instead
    // of at a null pointer later.
    auto& hidden = dynamic_cast<Velto_Z8_Tab_Legacy&> (*bar.getTab (1));
    ASSERT_EQ (hidden.getFrame(), nullptr);
    const auto& handle = handleOfTree (manager, hidden.getDeviceTree());

    // A value, then more than the hold keeps for an editor not yet built (messages the editor
    // hears whole): the editor is built then, hidden, and has heard all of it.
    std::vector<juce::MidiMessage> messages { juce::MidiMessage::controllerEvent (handle.midiChannel, 7, 30) };
    // The counter is split into two 7-bit values: 127 gives 0 and 127, 128 gives 1 and 0, 159
    // gives 1 and 31. This keeps the data bytes below 128 and makes the last frame unique, as the
    // wait in `sendAllAndWait` needs.
    for (int i = 0; i < 160; ++i)
        messages.push_back (SimulatedModels::sizedFrame (24, 0x19, { i / 128, i % 128 }, 2048));
    sendAllAndWait (*second, manager, hidden.getDeviceTree(), messages);
    // No one has opened the tab at this point, so the amount of messages alone brought the editor
    // about.
    ASSERT_NE (hidden.getFrame(), nullptr);
    EXPECT_FALSE (hidden.isVisible());

    hidden.getTabButton().onOpen();
    ASSERT_EQ (shownTab (tabManager), &hidden);
    // The volume was the first message sent, ahead of all the frames. Finding 30 here shows that
    // the earliest message was not given up when the hold ran full.
    EXPECT_EQ (hidden.getFrame()->getControls().volumeSlider->getValue(), 30.0);

    // A control of the late editor reaches its own instrument, byte for byte, and no other.
    const auto firstReceived = first->getReceived().size();
    // Both instruments have already received messages while connecting, so the test compares
    // counts from before the slider moves.
    const auto secondReceived = second->getReceived().size();
    // The synchronous notification runs the slider's listeners inside this call. Without a
    // notification the value would change and nothing would be sent.
    hidden.getFrame()->getControls().volumeSlider->setValue (50, juce::sendNotificationSync);
    ASSERT_TRUE (waitFor ([&] { return second->getReceived().size() > secondReceived; }));
    // The expected message is written for channel 1 and moved by the handle to the device's
    // channel, so the test fixes no channel number.
    EXPECT_EQ (DeviceProbe::bytesOf (second->getReceived().back().message),
               DeviceProbe::bytesOf (handle.withOutgoingChannel (juce::MidiMessage::controllerEvent (1, 7, 50))));
    // A message wrongly sent to the first instrument may still be queued, so the queue is emptied
    // before its count is read.
    pumpPendingMessages();
    EXPECT_EQ (first->getReceived().size(), firstReceived);
}
