// The Wendra and Tovin synthesizer 2.0 live pages end to end: the real tabs on running devices of a
// device manager on the virtual MIDI ports, with simulated instruments. Edits reach the instrument
// as tabled, on its channel; the instrument's messages move the controls, a Wendra sequence dump
// loads the animation rows, and nothing goes back.

#include "editor/tabs/Velto_Device_Tabs.h"
#include "frames/TovinWendraFrames.h"
#include "instruments/legacy/Legacy_Velto_Device_Factory.h"
#include "instruments/legacy/Velto_Device_Legacy.h"
#include "support/ManagerRig.h"
#include "support/MessagePump.h"
#include "support/models/DeviceProbe.h"
#include "support/models/InstrumentControllers.h"
#include "support/models/SimulatedModels.h"
#include "support/models/SimulatedWendraTovinDumps.h"

namespace
{
using Control = TovinWendraFrame::Control;
using Bytes = std::vector<int>;

/** A live-page edit and the messages the instrument gets for it. */
template <typename Page>
struct LiveEdit
{
    // Printed with a failed check, so that one edit in a list can be told from another.
    const char* what;
    std::function<void (Page&)> act;
    std::vector<juce::MidiMessage> expected;
};
} // namespace

// Call open() before checkEdits(): until then instrument and handle are null, and checkEdits()
// uses both without a test.
struct LivePagesOnTabs : ManagerRig
{
    // Set here, ahead of the scan in open(), so that the factory is in place when the device is
    // found.
    LivePagesOnTabs() { manager->setFactory (std::make_unique<Legacy_Velto_Device_Factory> (rig.context())); }

    /** The model's tab on a running device, its frame laid out, with the instrument that answers. */
    template <typename Tab>
    TovinWendraFrame& open (int modelId)
    {
        // The instrument has to be plugged in before the scan, which waits for one running device.
        instrument = plugIn (modelId);
        // EXPECT and not ASSERT: a failing ASSERT returns without a value, which a method
        // returning a reference cannot do.
        EXPECT_TRUE (scanUntilRunning (*manager, 1));
        auto& device = *manager->getDevices().back();
        handle = Velto_Device_Legacy::findMidiDevice (device);
        tab = std::make_unique<Tab> (*handle, device.getState());
        tab->setSize (1440, 810);
        tab->updateVisibility();
        pumpPendingMessages();
        // The downcast holds because tab was created as a Tab just above.
        return *static_cast<Tab&> (*tab).getFrame();
    }

    /** Each edit's messages reach the instrument in order, on its channel, and nothing more. */
    template <typename Page>
    void checkEdits (Page& page, const std::vector<LiveEdit<Page>>& edits)
    {
        for (const auto& edit : edits)
        {
            // The received list grows over the whole test, so this edit's messages start at this
            // index.
            const auto before = instrument->getReceived().size();
            edit.act (page);
            // The wait ends as soon as enough messages are in. The second pump then gives surplus
            // ones time to arrive, and the exact count below catches them.
            ASSERT_TRUE (
                pumpMessagesUntil ([&] { return instrument->getReceived().size() >= before + edit.expected.size(); }))
                << edit.what;
            pumpPendingMessages();
            const auto received = instrument->getReceived();
            ASSERT_EQ (received.size(), before + edit.expected.size()) << edit.what;
            // The tables need not know the device's channel: withOutgoingChannel puts it into the
            // expected message before the bytes are compared.
            for (size_t i = 0; i < edit.expected.size(); ++i)
                EXPECT_EQ (DeviceProbe::bytesOf (received[before + i].message),
                           DeviceProbe::bytesOf (handle->withOutgoingChannel (edit.expected[i])))
                    << edit.what << " " << i;
        }
    }

    // Members are destroyed in reverse order, so the tab goes first and the manager, which holds
    // the device, goes last. Keep this order when adding members.
    std::unique_ptr<QVT_Velto_Device_Manager> manager = makeManager();
    std::unique_ptr<SimulatedInstrument> instrument;
    // Not owned: it is found in the manager's device and is valid only as long as that device.
    MidiDevice* handle = nullptr;
    std::unique_ptr<Velto_Tab> tab;
};

TEST_F (LivePagesOnTabs, WendraPlaysFollowsAndLoadsASequence)
{
    auto& frame = open<Velto_Wendra_Tab_Legacy> (120);
    // The instrument takes PLAY and STOP without an answer.
    instrument->acceptSilently ([] (const juce::MidiMessage& m) { return m.isSysEx() && m.getRawData()[5] == 0x24; });
    auto& live = frame.get<WendraLiveSection> (Control::livePage);
    // The tempo goes out as two controllers counted from 40 BPM in steps of 2: 121 - 40 = 81,
    // which gives 40 and a remainder of 1, sent as 64.
    checkEdits<WendraLiveSection> (
        live,
        {
            { "BPM 121",
              [] (auto& p) { p.getTempoSlider().setValue (121, juce::sendNotificationSync); },
              { cc (76, 40), cc (77, 64) } },
            { "PLAY",
              [] (auto& p) { p.getPlayButton().triggerClick(); },
              { SimulatedModels::frame (0x78, { 0x24, 0x01 }) } },
            { "knob 1",
              [] (auto& p) { p.getKnobSlot (0).knob.setValue (90, juce::sendNotificationSync); },
              { cc (34, 90) } },
            { "key",
              [] (auto& p) { p.getKeyboardState().noteOn (1, 62, 1.0f); },
              { juce::MidiMessage::noteOn (1, 62, (juce::uint8) 127) } },
        });

    // Taken after the edits, so the comparison at the end covers the two controllers and the whole
    // dump.
    const auto before = instrument->getReceived().size();
    // Transpose is centred on 60: 72 - 60 shows as 12.
    instrument->sendToHost (cc (75, 72));
    instrument->sendToHost (cc (81, 46));
    // The target's controller was sent last, so once it shows, the transpose message has been
    // handled too and needs no wait of its own.
    ASSERT_TRUE (pumpMessagesUntil ([&] { return live.getAnimationRows().target (1).getValue() == 31.0; }));
    EXPECT_EQ (live.getTransposeSlider().getValue(), 12.0);

    using namespace SimulatedWendraTovinDumps;
    // Byte 0 is the first row's target and bytes 1 to 64 are its steps. The steps fall from 127 to
    // 127 - 63 = 64, so a shifted or cut load shows at either end.
    SimulatedWendraTovinDumps::Bytes settings (wendraSettingsSize, 0);
    for (int s = 0; s < 64; ++s)
        settings[(size_t) (1 + s)] = (std::uint8_t) (127 - s);
    settings[0] = 35;
    for (const auto& message : wendraSequenceDump (patternBytes (wendraNotesSize, 7), settings, 200))
        instrument->sendToHost (message);
    auto& rows = live.getAnimationRows();
    // Step 63 is the last one written in the settings, so waiting for its 64 shows that the row
    // has loaded to its end.
    ASSERT_TRUE (pumpMessagesUntil ([&] { return rows.graph (0).getStepValue (63) == 64; }));
    EXPECT_EQ (rows.graph (0).getStepValue (0), 127);
    EXPECT_EQ (rows.target (0).getValue(), 2.0) << "RESO";

    // An echo could still be queued here; without this pump the count would be compared too early.
    pumpPendingMessages();
    EXPECT_EQ (instrument->getReceived().size(), before) << "nothing goes back";
    // Closes the tab while the instrument and the device behind it still exist.
    tab.reset();
}

TEST_F (LivePagesOnTabs, TovinSynth2PlaysAndFollows)
{
    auto& frame = open<Velto_TS2_Tab_Legacy> (104);
    auto& live = frame.get<TovinSynth2LiveSection> (Control::livePage);
    // 200 BPM is even: (200 - 40) / 2 = 80 with no remainder, so the fine code is 0. Chord button
    // 1 sends 1 * 16.
    checkEdits<TovinSynth2LiveSection> (
        live,
        {
            { "BPM 200",
              [] (auto& p) { p.getTempoSlider().setValue (200, juce::sendNotificationSync); },
              { cc (76, 80), cc (77, 0) } },
            { "slot 1",
              [] (auto& p) { p.getSlotValueSlider (0).setValue (90, juce::sendNotificationSync); },
              { cc (34, 90) } },
            { "MAJOR", [] (auto& p) { p.getChordButton (1).triggerClick(); }, { cc (73, 16) } },
        });

    const auto before = instrument->getReceived().size();
    // In 0x13 the bit 0x10 is the mute and the low bits are lanes. It goes out before the slot
    // value, so the wait below covers it as well.
    instrument->sendToHost (cc (68, 0x13));
    instrument->sendToHost (cc (35, 77));
    ASSERT_TRUE (pumpMessagesUntil ([&] { return live.getSlotValueSlider (1).getValue() == 77.0; }));
    EXPECT_TRUE (live.getAnimationRows().mute().getToggleState()) << "the hidden rows follow too";

    pumpPendingMessages();
    EXPECT_EQ (instrument->getReceived().size(), before) << "nothing goes back";
    tab.reset();
}
