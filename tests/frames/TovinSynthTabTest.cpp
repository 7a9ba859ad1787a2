// The first Tovin synthesizer's editor end to end: its tab on a device manager's legacy device,
// with simulated instruments on virtual ports. The instrument's patch and control changes move the
// pages without an echo; edits reach the instrument, or, in a chain of two switched on through the
// tab's "Polychain", both units through the chain and nothing directly.

#include "app/tabbar/Velto_Tab_Button.h"
#include "editor/tabs/Velto_Device_Tabs.h"
#include "instruments/decoding/QVT_Tovin_Synth_Patch_Table.h"
#include "instruments/legacy/Legacy_Velto_Device_Factory.h"
#include "instruments/legacy/Velto_Device_Legacy.h"
#include "instruments/polychain/TovinPolySynth.h"
#include "library/device/LocalPatchManager.h"
#include "pages/envelopes/TovinSynthEnvelopeSections.h"
#include "pages/lfo/TovinSynthLfoSection.h"
#include "pages/live/TovinSynthLiveSection.h"
#include "pages/oscillator/TovinSynthOscSection.h"
#include "presets/tovin_synth/TovinSynthPresetSection.h"
#include "support/ManagerRig.h"
#include "support/gui/MouseEvents.h"
#include "support/gui/TovinSynthRig.h"
#include "support/models/SimulatedTovinSynthPresets.h"
#include "support/models/SimulatedWendraTovinDumps.h"

#include <set>

using MessageBytes = std::vector<std::vector<int>>;

// The tests build on each other's helpers in a fixed order: connect() for each unit, tabFor() on
// one of the devices, startChain() if wanted, then a take to drop what the setup sent. The
// constructor can use the manager because the member initializers, makeManager() among them, run
// before its body.
struct TovinSynthTab : ManagerRig
{
    TovinSynthTab() { manager->setFactory (std::make_unique<Legacy_Velto_Device_Factory> (rig.context())); }

    // Plugs in one more simulated instrument and scans until as many devices run as instruments
    // were plugged in, so a second call waits for two. The new device is expected at the end of
    // the manager's list, which keeps instruments[0] with the first device returned and
    // instruments[1] with the second.
    QVT_Velto_Device& connect()
    {
        instruments.push_back (plugIn (100));
        // The chain tells each unit its MIDI channel; the tests mark the end of what they sent.
        instruments.back()->acceptSilently (
            [] (const juce::MidiMessage& m)
            { return m.isSysEx() && m.getRawDataSize() > 5 && m.getRawData()[4] == 100; });
        EXPECT_TRUE (scanUntilRunning (*manager, (int) instruments.size()));
        return *manager->getDevices().back();
    }

    static MidiDevice& handleOf (QVT_Velto_Device& device) { return *Velto_Device_Legacy::findMidiDevice (device); }

    // The caller owns the tab, and a test can close it early with reset(). It is built on the
    // device's own MIDI handle and state, so the device has to outlive it.
    std::unique_ptr<Velto_TS1_Tab_Legacy> tabFor (QVT_Velto_Device& device)
    {
        return std::make_unique<Velto_TS1_Tab_Legacy> (handleOf (device), device.getState());
    }

    /** What a unit received since the last call, the control changes only (the handshake and the
        chain's channel settings are SysEx). */
    static MessageBytes controlChangesTakenFrom (SimulatedInstrument& instrument, QVT_Velto_Device& device)
    {
        // Takes everything the unit received and keeps only the control changes; the rest is
        // dropped, not left for the next call. The mask removes the channel: 0xB6 & 0xF0 is 0xB0
        // and is kept, while a SysEx start, 0xF0, is not.
        MessageBytes changes;
        for (auto& bytes : TovinSynthRig::takeReceivedBy (instrument, handleOf (device)))
            if ((bytes[0] & 0xF0) == 0xB0)
                changes.push_back (bytes);
        return changes;
    }

    /** Switches the tab's device into the poly chain, through the tab's own menu. */
    static void startChain (Velto_TS1_Tab_Legacy& tab)
    {
        // The menu is kept in a local because the iterator walks it by reference. The item's
        // action is called directly, so no menu window has to open.
        const auto menu = tab.getTabButton().createMenu();
        bool chosen = false;
        for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
            if (it.getItem().text == "Polychain" && it.getItem().action != nullptr)
                it.getItem().action(), chosen = true;
        // Fails if the menu had no "Polychain" item with an action. An ASSERT in a helper returns
        // from the helper only, so the calling test goes on after a failure here.
        ASSERT_TRUE (chosen);
        ASSERT_TRUE (TovinSynthSection::getTovinPolySynth()->isPolyMode());
    }

    /** Fetches the instrument's presets into local bank `bank` through the preset page's buttons. */
    static void fetchInto (TovinSynthPresetSection& page, int bank)
    {
        // The preset button and the bank come first, then the three buttons in this order. Each
        // click is only queued by triggerClick, so it is pumped through before the next one, which
        // depends on the state that it left. The fetch then runs on its own until the page no
        // longer reports it as pending.
        page.getPresetButton().setToggleState (true, juce::sendNotificationSync);
        page.getBankSlider().setValue (bank, juce::sendNotificationSync);
        for (auto* button : { &page.getSaveMoveButton(), &page.getBankFetchButton(), &page.getSaveButton() })
        {
            button->triggerClick();
            pumpPendingMessages();
        }
        EXPECT_TRUE (pumpMessagesUntil ([&] { return !page.isBankFetchPending(); }));
    }

    static void expectBankFetched (const LocalPatchManager& library, int bank)
    {
        for (int slot = 0; slot < 16; ++slot)
        {
            // The library's values are copied into a vector of int so that they compare with the
            // simulated preset's list. The slot is printed on failure, because sixteen slots share
            // these two checks.
            const auto values = library.getPatch (bank, slot);
            EXPECT_EQ (std::vector<int> (values.begin(), values.end()), SimulatedTovinSynthPresets::valuesOf (slot))
                << slot;
            EXPECT_EQ (library.getPatchName (bank, slot), juce::String (SimulatedTovinSynthPresets::nameOf (slot)))
                << slot;
        }
    }

    // The preset page's local library lives in a folder of the test's own.
    TemporaryRoot libraryRoot;
    // Declared after the folder and before the manager, so the library location is redirected
    // before the manager is made. Members are destroyed in reverse, so the redirection ends only
    // after the manager is gone, and the folder goes last.
    PresetLibraryLocation::Scope libraries { libraryRoot };
    std::unique_ptr<QVT_Velto_Device_Manager> manager = makeManager();
    std::vector<std::unique_ptr<SimulatedInstrument>> instruments;
};

TEST_F (TovinSynthTab, ThePatchAndControlChangesOfTheInstrumentShowAndEditsReachIt)
{
    auto& device = connect();
    auto& instrument = *instruments.back();
    auto tab = tabFor (device);
    auto& frame = *tab->getFrame();
    // Drops whatever connecting and opening the tab sent, so that the later check for an echo
    // starts from an empty list.
    controlChangesTakenFrom (instrument, device);

    // All zeros except for three controllers that show on three different pages. The wait below
    // looks at the amp sustain only and takes it as the sign that the whole dump has been shown.
    std::vector<int> patch (32, 0);
    patch[(size_t) QVT_Tovin_Synth_Patch_Table::indexOfController (18)] = 71;  // mix
    patch[(size_t) QVT_Tovin_Synth_Patch_Table::indexOfController (39)] = 85;  // LFO: inverted saw
    patch[(size_t) QVT_Tovin_Synth_Patch_Table::indexOfController (28)] = 120; // amp sustain
    instrument.sendToHost (SimulatedWendraTovinDumps::tovinPatchDump (4, patch));
    instrument.sendToHost (SimulatedWendraTovinDumps::tovinName (4, "Brass"));
    ASSERT_TRUE (pumpMessagesUntil ([&] { return frame.getAmpEnvelopePage().getStageBox (2).getValue() == 120; }));
    EXPECT_EQ (frame.getOscillatorPage().getMixBox().getValue(), 71);
    EXPECT_EQ (frame.getLfoPage().currentShape(), 5);

    instrument.sendToHost (juce::MidiMessage::controllerEvent (7, 37, 64)); // on the instrument's channel
    ASSERT_TRUE (pumpMessagesUntil ([&] { return frame.getLfoPage().getDepthBox().getValue() == 64; }));
    EXPECT_TRUE (controlChangesTakenFrom (instrument, device).empty()) << "nothing echoes back";

    // The pump must come before the slider moves: the click is queued, while setValue with a
    // synchronous notification sends at once. Without it CC 18 would go out ahead of CC 39. Shape
    // numbers are not CC values: button 1 sends 50, and the 85 received above showed as shape 5.
    frame.getLfoPage().getShapeButton (1).triggerClick();
    pumpPendingMessages();
    frame.getOscillatorPage().getMixBox().setValue (5, juce::sendNotificationSync);
    // The instrument reported MIDI channel 7 in its handshake.
    EXPECT_EQ (controlChangesTakenFrom (instrument, device), (MessageBytes { { 0xB6, 39, 50 }, { 0xB6, 18, 5 } }));
}

TEST_F (TovinSynthTab, InAChainOfTwoAnEditReachesBothUnitsThroughTheChainAndNothingDirectly)
{
    // The first device connected is the one whose tab starts the chain, so instruments[0] is the
    // leader's unit and instruments[1] the follower's.
    auto& leader = connect();
    auto& follower = connect();
    auto tab = tabFor (leader);
    auto& frame = *tab->getFrame();

    startChain (*tab);

    auto& leaderUnit = *instruments[0];
    auto& followerUnit = *instruments[1];
    controlChangesTakenFrom (leaderUnit, leader); // the chain's patch
    controlChangesTakenFrom (followerUnit, follower);

    frame.getAmpEnvelopePage().getStageBox (0).setValue (33, juce::sendNotificationSync);

    // Each unit once, on its own channel (the handshake gave both channel 7; the chain then gave
    // both its own, 1).
    const auto edit = [] (int status) { return MessageBytes { { status, 26, 33 } }; };
    // The channels are read from the handles after the chain has assigned them. Channels count
    // from 1 and the status byte from 0, hence the minus one: channel 1 gives 0xB0.
    const auto leaderChannel = handleOf (leader).midiChannel, followerChannel = handleOf (follower).midiChannel;
    EXPECT_EQ (controlChangesTakenFrom (leaderUnit, leader), edit (0xB0 + leaderChannel - 1));
    EXPECT_EQ (controlChangesTakenFrom (followerUnit, follower), edit (0xB0 + followerChannel - 1));
}

TEST_F (TovinSynthTab, ThePresetPageLearnsTheNamesStoresAndFetchesABankIntoTheLibrary)
{
    auto& device = connect();
    auto& instrument = *instruments.back();
    auto tab = tabFor (device);
    auto& page = tab->getFrame()->getPresetPage();
    const auto library = LocalPatchManager::open (PresetLibraryLocation::get());

    // The instrument's current preset asks for every name, and the 16 answers fill the list.
    instrument.sendToHost (SimulatedWendraTovinDumps::tovinName (4, "Brass"));
    ASSERT_TRUE (pumpMessagesUntil ([&] { return page.areNamesComplete(); }));
    EXPECT_EQ (page.getPreset(), 4);
    EXPECT_EQ (page.getTovinList().getPresetName (15), juce::String (SimulatedTovinSynthPresets::nameOf (15)));

    // A store into the instrument is acknowledged, and the page flashes the LEDs for it.
    TovinSynthRig::takeReceivedBy (instrument, handleOf (device));
    // The same steps as a fetch but without the bank button, which makes the save a store into the
    // instrument.
    page.getPresetButton().setToggleState (true, juce::sendNotificationSync);
    page.getSaveMoveButton().triggerClick();
    pumpPendingMessages();
    page.getSaveButton().triggerClick();
    pumpPendingMessages();
    // The search runs over everything received, because the store's own messages are in the list
    // as well and the position of this one is not fixed.
    const std::vector<int> flash { 0xF0, 0x00, 0x51, 0x56, 100, 0x06, 0x08, 0x20, 0xF7 };
    ASSERT_TRUE (pumpMessagesUntil (
        [&]
        {
            const auto all = DeviceProbe::receivedBytes (instrument);
            return std::find (all.begin(), all.end(), flash) != all.end();
        }));

    fetchInto (page, 7);
    expectBankFetched (*library, 7);
    // The transfer mark must be cleared when the fetch ends, since incoming control changes stay
    // out of the chain's patch for as long as it is set.
    EXPECT_FALSE (handleOf (device).presetTransfer.active);
}

TEST_F (TovinSynthTab, InAChainOfTwoALocalPresetReachesBothUnitsAndABankFetchFillsTheLibrary)
{
    auto& leader = connect();
    auto& follower = connect();
    auto tab = tabFor (leader);
    auto& page = tab->getFrame()->getPresetPage();
    const auto library = LocalPatchManager::open (PresetLibraryLocation::get());
    startChain (*tab);
    auto* chain = TovinSynthSection::getTovinPolySynth();
    controlChangesTakenFrom (*instruments[0], leader);
    controlChangesTakenFrom (*instruments[1], follower);

    // Bank 2 is chosen before the row, because the click on row 6 loads from the bank that is set
    // at that moment. The chain must then remember both numbers.
    page.getPresetButton().setToggleState (true, juce::sendNotificationSync);
    page.getBankSlider().setValue (2, juce::sendNotificationSync);
    page.getUserList().getRowButton (6).triggerClick();
    pumpPendingMessages();
    EXPECT_EQ (chain->chainBank, 2);
    EXPECT_EQ (chain->chainPatchNumber, 6);

    const auto values = library->getPatch (2, 6);
    for (auto [unit, device] :
         { std::pair { instruments[0].get(), &leader }, std::pair { instruments[1].get(), &follower } })
    {
        // Both units must get the same 32 values in patch table order, each with the status byte
        // for its own channel. The expected values come from the library, so they match the preset
        // that was clicked.
        const auto status = 0xB0 + handleOf (*device).midiChannel - 1;
        MessageBytes expected;
        for (size_t i = 0; i < 32; ++i)
            expected.push_back ({ status, QVT_Tovin_Synth_Patch_Table::patchControllers[i], values[(int) i] });
        EXPECT_EQ (controlChangesTakenFrom (*unit, *device), expected);
    }

    // The fetch runs with the chain on and must still fill all 16 slots, into a bank other than
    // the one loaded above.
    fetchInto (page, 9);
    expectBankFetched (*library, 9);

    // A store goes to the leading unit itself: the chain carries channel messages only.
    TovinSynthRig::takeReceivedBy (*instruments[0], handleOf (leader));
    page.getSaveMoveButton().triggerClick();
    pumpPendingMessages();
    page.getTovinList().getRowButton (3).triggerClick();
    pumpPendingMessages();
    page.getSaveButton().triggerClick();
    pumpPendingMessages();
    const auto received = TovinSynthRig::takeReceivedBy (*instruments[0], handleOf (leader));
    // Counts the store messages: 25 bytes long, 0x08 at index 5 and the chosen row 3 at index 7.
    // The length is tested first, so shorter messages are never indexed too far. Exactly one means
    // that the store was not repeated.
    EXPECT_EQ (std::count_if (received.begin(), received.end(),
                              [] (const std::vector<int>& bytes)
                              { return bytes.size() == 25 && bytes[5] == 0x08 && bytes[7] == 3; }),
               1);
}

TEST_F (TovinSynthTab, InAChainOfTwoTheLivePagesWheelAndKnobsReachBothUnitsOnTheChainsChannel)
{
    auto& leader = connect();
    auto& follower = connect();
    auto tab = tabFor (leader);
    auto& livePage = tab->getFrame()->getLivePage();
    startChain (*tab);
    controlChangesTakenFrom (*instruments[0], leader);
    controlChangesTakenFrom (*instruments[1], follower);

    // Both changes are sent synchronously, so no pump is needed and their order is fixed: the
    // wheel as CC 1, then knob 7 as CC 34.
    livePage.getModWheel().setValue (90, juce::sendNotificationSync);
    livePage.getKnob (7).setValue (33, juce::sendNotificationSync);
    for (auto [unit, device] :
         { std::pair { instruments[0].get(), &leader }, std::pair { instruments[1].get(), &follower } })
    {
        const auto status = 0xB0 + handleOf (*device).midiChannel - 1;
        EXPECT_EQ (controlChangesTakenFrom (*unit, *device), (MessageBytes { { status, 1, 90 }, { status, 34, 33 } }));
    }
}

TEST_F (TovinSynthTab, InAChainOfTwoNotesHeldAsTheTabClosesEndOnTheUnitsThatPlayThem)
{
    auto& leader = connect();
    auto& follower = connect();
    auto tab = tabFor (leader);
    startChain (*tab);
    const std::pair<SimulatedInstrument*, QVT_Velto_Device*> units[] { { instruments[0].get(), &leader },
                                                                       { instruments[1].get(), &follower } };
    // Empties both units completely, not just of control changes, because the notes are counted
    // below.
    for (auto [unit, device] : units)
        TovinSynthRig::takeReceivedBy (*unit, handleOf (*device));

    auto& keyboard = tab->getFrame()->getKeyboardPage();
    // The pads are pressed and never released, so both notes are still held when the tab is
    // destroyed. Any note-off the units receive must come from closing it.
    for (int pad : { 0, 1 })
        keyboard.mouseDown (
            mouseEventAt (keyboard.getPad (pad), keyboard.getPad (pad).getLocalBounds().getCentre().toFloat()));
    tab.reset();

    // The chain gave each unit one of the two notes: each unit ends its own.
    std::set<int> notesPlayed;
    // The mask 0xE0 lets both note-offs (0x8n) and note-ons (0x9n) through and rejects control
    // changes, since 0xB0 & 0xE0 is 0xA0. Channel and velocity are dropped, so only the kind and
    // the note number are compared.
    for (auto [unit, device] : units)
    {
        MessageBytes notes;
        for (const auto& bytes : TovinSynthRig::takeReceivedBy (*unit, handleOf (*device)))
            if ((bytes[0] & 0xE0) == 0x80)
                notes.push_back ({ bytes[0] & 0xF0, bytes[1] });
        // Stops the test before notes[0] and notes[1] are read from a shorter list. It also fails
        // if one unit was given both notes, as that unit would then have four messages.
        ASSERT_EQ (notes.size(), 2u);
        EXPECT_EQ (notes[1], (std::vector<int> { 0x80, notes[0][1] })) << "the note-on, then its note-off";
        notesPlayed.insert (notes[0][1]);
    }
    // A set, because the test does not fix which unit plays which note, only that 48 and 50 were
    // both played.
    EXPECT_EQ (notesPlayed, (std::set<int> { 48, 50 }));
}
