// The first Tovin synthesizer's editor end to end: its tab on a device manager's legacy device,
// with simulated instruments on virtual ports. The instrument's patch and control changes move the
// pages without an echo; edits reach the instrument, or, in a chain of two switched on through the
// tab's "Polychain", both units through the chain and nothing directly.

#include "app/tabbar/Velto_Tab_Button.h"
#include "support/ManagerRig.h"
#include "editor/tabs/Velto_Device_Tabs.h"
#include "instruments/decoding/QVT_Tovin_Synth_Patch_Table.h"
#include "instruments/legacy/Legacy_Velto_Device_Factory.h"
#include "instruments/legacy/Velto_Device_Legacy.h"
#include "instruments/polychain/TovinPolySynth.h"
#include "pages/tovin_synth/TovinSynthEnvelopeSections.h"
#include "pages/tovin_synth/TovinSynthLfoSection.h"
#include "pages/tovin_synth/TovinSynthOscSection.h"
#include "support/gui/TovinSynthRig.h"
#include "support/models/SimulatedWendraTovinDumps.h"

using Bytes = std::vector<std::vector<int>>;

struct TovinSynthTab : ManagerRig
{
    TovinSynthTab() { manager->setFactory (std::make_unique<Legacy_Velto_Device_Factory> (rig.context())); }

    QVT_Velto_Device& connect()
    {
        instruments.push_back (plugIn (100));
        // The chain tells each unit its MIDI channel; the tests mark the end of what they sent.
        instruments.back()->acceptSilently ([] (const juce::MidiMessage& m)
                                            { return m.isSysEx() && m.getRawDataSize() > 5 && m.getRawData()[4] == 100; });
        EXPECT_TRUE (scanUntilRunning (*manager, (int) instruments.size()));
        return *manager->getDevices().back();
    }

    static MidiDevice& handleOf (QVT_Velto_Device& device) { return *Velto_Device_Legacy::findMidiDevice (device); }

    std::unique_ptr<Velto_TS1_Tab_Legacy> tabFor (QVT_Velto_Device& device)
    {
        return std::make_unique<Velto_TS1_Tab_Legacy> (handleOf (device), device.getState());
    }

    /** What a unit received since the last call, the control changes only (the handshake and the
        chain's channel settings are SysEx). */
    static Bytes controlChangesTakenFrom (SimulatedInstrument& instrument, QVT_Velto_Device& device)
    {
        Bytes changes;
        for (auto& bytes : TovinSynthRig::takeReceivedBy (instrument, handleOf (device)))
            if ((bytes[0] & 0xF0) == 0xB0)
                changes.push_back (bytes);
        return changes;
    }

    std::unique_ptr<QVT_Velto_Device_Manager> manager = makeManager();
    std::vector<std::unique_ptr<SimulatedInstrument>> instruments;
};

TEST_F (TovinSynthTab, ThePatchAndControlChangesOfTheInstrumentShowAndEditsReachIt)
{
    auto& device = connect();
    auto& instrument = *instruments.back();
    auto tab = tabFor (device);
    auto& frame = *tab->getFrame();
    controlChangesTakenFrom (instrument, device);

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

    frame.getLfoPage().getShapeButton (1).triggerClick();
    pumpPendingMessages();
    frame.getOscillatorPage().getMixBox().setValue (5, juce::sendNotificationSync);
    // The instrument reported MIDI channel 7 in its handshake.
    EXPECT_EQ (controlChangesTakenFrom (instrument, device), (Bytes { { 0xB6, 39, 50 }, { 0xB6, 18, 5 } }));
}

TEST_F (TovinSynthTab, InAChainOfTwoAnEditReachesBothUnitsThroughTheChainAndNothingDirectly)
{
    auto& leader = connect();
    auto& follower = connect();
    auto tab = tabFor (leader);
    auto& frame = *tab->getFrame();

    const auto menu = tab->getTabButton().createMenu();
    bool chosen = false;
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        if (it.getItem().text == "Polychain" && it.getItem().action != nullptr)
            it.getItem().action(), chosen = true;
    ASSERT_TRUE (chosen);
    ASSERT_TRUE (TovinSynthSection::getTovinPolySynth()->isPolyMode());

    auto& leaderUnit = *instruments[0];
    auto& followerUnit = *instruments[1];
    controlChangesTakenFrom (leaderUnit, leader); // the chain's patch
    controlChangesTakenFrom (followerUnit, follower);

    frame.getAmpEnvelopePage().getStageBox (0).setValue (33, juce::sendNotificationSync);

    // Each unit once, on its own channel (the handshake gave both channel 7; the chain then gave
    // both its own, 1).
    const auto edit = [] (int status) { return Bytes { { status, 26, 33 } }; };
    const auto leaderChannel = handleOf (leader).midiChannel, followerChannel = handleOf (follower).midiChannel;
    EXPECT_EQ (controlChangesTakenFrom (leaderUnit, leader), edit (0xB0 + leaderChannel - 1));
    EXPECT_EQ (controlChangesTakenFrom (followerUnit, follower), edit (0xB0 + followerChannel - 1));
}
