// The Wendra live page on its real frame and a simulated instrument: what each control sends (and
// what goes straight to the instrument), tap tempo on the driven clock, what the instrument's
// messages show without echo, knob re-assignment over the patch values, the sequencer view's rows
// both ways with the animation block of a sequence dump, both views in both layouts, and pictures.

#include "pages/live/WendraLiveSection.h"
#include "support/LogCapture.h"
#include "support/MessagePump.h"
#include "support/gui/GroupFrames.h"
#include "support/gui/LivePageChecks.h"
#include "support/gui/MouseEvents.h"
#include "support/gui/OnScreen.h"
#include "support/gui/Pictures.h"
#include "support/gui/SmallScreen.h"
#include "support/gui/TovinWendraFrameRig.h"
#include "support/models/SimulatedModels.h"
#include "support/models/SimulatedWendraTovinDumps.h"

#include <gtest/gtest.h>

using namespace TovinWendraFrameRig;
using namespace LivePageChecks;

namespace
{
// The SysEx as plain bytes, to compare with what rig.sent() returns; wendraSysExMessage builds the
// same frame as a message to feed to receive().
Bytes wendraSysEx (const std::vector<int>& data) { return DeviceProbe::bytesOf (SimulatedModels::frame (0x78, data)); }

juce::MidiMessage wendraSysExMessage (const std::vector<int>& data) { return SimulatedModels::frame (0x78, data); }

// An NRPN of MSB 33 as the instrument sends it, with CC 6 last. CC 38 carries the value and CC 6
// the row or step it is for: (2, 64, 10) sets step 10 of graph 2 to 64.
std::vector<juce::MidiMessage> incomingNrpn (int parameterLsb, int dataLsb, int dataMsb)
{
    return { ccMessage (99, 33), ccMessage (98, parameterLsb), ccMessage (38, dataLsb), ccMessage (6, dataMsb) };
}

// Each test gets a fresh rig and page, but the cases inside one test share them, so a case starts
// from what the case before it left.
struct WendraLivePage : ::testing::Test
{
    WendraLivePage()
    {
        // The tests work out mouse points from component sizes, so the page needs a real layout
        // before the first click.
        rig.frame->setBounds (0, 0, 1280, 720);
        page().setVisible (true);
    }

    WendraLiveSection& page() { return rig.frame->get<WendraLiveSection> (Control::livePage); }
    AnimationRows& rows() { return page().getAnimationRows(); }

    // Messages enter through the frame, as from the instrument, so its routing to the page is
    // tested along with the page.
    void receive (const std::vector<juce::MidiMessage>& messages) { rig.fromInstrument (messages); }

    WendraRig rig;
};
} // namespace

TEST_F (WendraLivePage, EveryControlSendsItsMessage)
{
    struct Case
    {
        const char* what;
        std::function<void (WendraLiveSection&)> act;
        std::vector<Bytes> expected;
    };
    // Tempo goes out as (BPM - 40) * 64 split into two seven-bit parts, CC 76 the high one: 121
    // gives 81 * 64 = 5184 = 40 * 128 + 64. Transpose is 2 * (semitones + 24), so 36 gives 120.
    // Divisions step by 16 (button 7 sends 112), octave ranges by 32 (button 3 sends 96), and
    // bipolar knobs add 63.
    const Case cases[] {
        { "PLAY, straight to the instrument",
          [] (auto& p) { clickOn (p.getPlayButton()); },
          { wendraSysEx ({ 0x24, 0x01 }) } },
        { "STOP", [] (auto& p) { clickOn (p.getPlayButton()); }, { wendraSysEx ({ 0x24, 0x00 }) } },
        { "key", [] (auto& p) { p.getKeyboardState().noteOn (5, 60, 1.0f); }, { { 0x90, 60, 127 } } },
        { "key release", [] (auto& p) { p.getKeyboardState().noteOff (5, 60, 0.0f); }, { { 0x80, 60, 0 } } },
        { "pitch bend down",
          [] (auto& p) { p.getPitchBendWheel().setValue (-8192, juce::sendNotificationSync); },
          { { 0xE0, 0, 0 } } },
        { "mod wheel",
          [] (auto& p) { p.getModWheel().setValue (99, juce::sendNotificationSync); },
          { ccBytes (1, 99) } },
        { "BPM 121",
          [] (auto& p) { p.getTempoSlider().setValue (121, juce::sendNotificationSync); },
          { ccBytes (76, 40), ccBytes (77, 64) } },
        { "BPM 200",
          [] (auto& p) { p.getTempoSlider().setValue (200, juce::sendNotificationSync); },
          { ccBytes (76, 80), ccBytes (77, 0) } },
        { "SWING",
          [] (auto& p) { p.getSwingSlider().setValue (90, juce::sendNotificationSync); },
          { ccBytes (78, 90) } },
        { "TRANSPOSE -24", [] (auto& p) { dragTo (p.getTransposeSlider(), -24); }, { ccBytes (75, 0) } },
        { "TRANSPOSE 36", [] (auto& p) { dragTo (p.getTransposeSlider(), 36); }, { ccBytes (75, 120) } },
        { "CHORD", [] (auto& p) { clickOn (p.getChordButton()); }, { ccBytes (21, 127) } },
        { "1/2", [] (auto& p) { clickOn (p.getDivisionButton (7)); }, { ccBytes (61, 112) } },
        { "NOTE", [] (auto& p) { clickOn (p.getNoteOrderButton()); }, { ccBytes (60, 64) } },
        { "BACK with NOTE", [] (auto& p) { clickOn (p.getDirectionButton (1)); }, { ccBytes (60, 85) } },
        { "4 OCT", [] (auto& p) { clickOn (p.getOctaveRangeButton (3)); }, { ccBytes (59, 96) } },
        { "octave count sends nothing", [] (auto& p) { clickOn (p.getOctaveCountButton (2)); }, {} },
        { "knob 1 on CUTOFF", [] (auto& p) { dragTo (p.getKnobSlot (0).knob, 100); }, { ccBytes (34, 100) } },
        { "bipolar FINE at -63", [] (auto& p) { dragTo (p.getKnobSlot (5).knob, -63); }, { ccBytes (31, 0) } },
        { "bipolar FINE at 63", [] (auto& p) { dragTo (p.getKnobSlot (5).knob, 63); }, { ccBytes (31, 126) } },
        { "RING MOD switch", [] (auto& p) { clickOn (p.getKnobSlot (8).onOff); }, { ccBytes (53, 127) } },
        { "RING MOD switch off", [] (auto& p) { clickOn (p.getKnobSlot (8).onOff); }, { ccBytes (53, 0) } },
        { "RECORD", [] (auto& p) { clickOn (p.getRecordButton()); }, { ccBytes (72, 127) } },
    };
    // The order of the cases matters. The second click on PLAY stops because the first one
    // started, and BACK sends 85 = 64 + 21 because NOTE is still on from the case before.
    for (auto& c : cases)
    {
        // rig.sent() hands over what went out since it was last called, so the comparison sees
        // this case's messages alone, and an extra one fails it.
        c.act (page());
        EXPECT_EQ (rig.sent(), c.expected) << c.what;
    }

    // The frame routed the page's control changes, but not what goes straight to the instrument.
    for (const auto& routed : rig.frame->takeRouted())
    {
        EXPECT_EQ (routed.source, 512);
        // The mask drops the channel and leaves the status, 0xB0 for a control change. A note,
        // pitch bend or SysEx from the cases above would fail here if the frame had routed it.
        EXPECT_EQ (routed.bytes[0] & 0xF0, 0xB0);
    }
    // The text names what the next click does, so after the STOP case it reads PLAY again.
    EXPECT_EQ (page().getPlayButton().getButtonText(), "PLAY");
    for (int row = 0; row < 4; ++row)
        EXPECT_TRUE (rows().rec (row).getToggleState()) << "RECORD arms every row";
}

TEST_F (WendraLivePage, SetChordCapturesWhatIsPlayed)
{
    // CHORD has to be on first, or SET CHORD would have nothing to switch off and later restore.
    // Its own CC 21 is then discarded.
    clickOn (page().getChordButton());
    rig.sent();
    clickOn (page().getSetChordButton());
    // The order is part of the check: the chord goes off before the capture starts with CC 64, so
    // that a held chord does not sound over the notes being set.
    EXPECT_EQ (rig.sent(), (std::vector<Bytes> { ccBytes (21, 0), ccBytes (64, 127) }));
    EXPECT_FALSE (page().getChordButton().getToggleState());
    clickOn (page().getSetChordButton());
    // The second click turns the chord back on and then ends the capture.
    EXPECT_EQ (rig.sent(), (std::vector<Bytes> { ccBytes (21, 127), ccBytes (64, 0) }));
    EXPECT_TRUE (page().getChordButton().getToggleState());
}

TEST_F (WendraLivePage, NotesAndPitchBendGoOutOnTheInstrumentsChannels)
{
    auto& device = *rig.frame->getMidiDevice();
    struct Case
    {
        bool mpe;
        int channel, master, expected;
    };
    // Without MPE the notes and bends use the device's channel, with MPE its master channel.
    // Channel 5 gives status 0x90 + 5 - 1 = 0x94, master 16 gives 0x9F.
    for (auto c : { Case { false, 5, 16, 5 }, Case { true, 5, 16, 16 } })
    {
        device.mpeEnabled = c.mpe;
        device.midiChannel = c.channel;
        device.mpeMasterChannel = c.master;
        // The channel 1 given to the keyboard state must not reach the output; the channel there
        // comes from the device alone.
        page().getKeyboardState().noteOn (1, 64, 1.0f);
        // The top of the wheel, 8191, is 16383 on the wire, so both data bytes are 127.
        page().getPitchBendWheel().setValue (8191, juce::sendNotificationSync);
        // Back to the centre, which is the third message counted below. Without it the next pass
        // would set 8191 again, and a slider gives no notice of an unchanged value.
        page().getPitchBendWheel().setValue (0, juce::sendNotificationSync);
        const auto sent = rig.sent();
        ASSERT_EQ (sent.size(), 3u);
        EXPECT_EQ (sent[0], (Bytes { 0x90 + c.expected - 1, 64, 127 })) << c.mpe;
        EXPECT_EQ (sent[1], (Bytes { 0xE0 + c.expected - 1, 127, 127 })) << c.mpe;
        // Releases the key and discards its note-off, so the next pass starts with nothing held
        // and nothing waiting.
        page().getKeyboardState().noteOff (1, 64, 0.0f);
        rig.sent();
    }

    // With no instrument, a key and PLAY must still be accepted. The button changes on the click
    // itself and does not wait for a play report.
    rig.unplug();
    page().getKeyboardState().noteOn (1, 60, 1.0f);
    clickOn (page().getPlayButton());
    EXPECT_EQ (page().getPlayButton().getButtonText(), "STOP") << "the page still answers the click";
}

TEST_F (WendraLivePage, TapTempoOnTheDrivenClock) { checkTapTempo (rig, page().getTapButton()); }

TEST_F (WendraLivePage, TheInstrumentsMessagesMoveTheControlsWithoutEcho)
{
    // The start value 120 is 40 + 2 * 40, so the high part in force is 40. Taking the shown 120
    // itself for the high part would give 40 + 2 * 120 = 280.
    receive ({ ccMessage (77, 0) });
    EXPECT_EQ (page().getTempoSlider().getValue(), 120.0) << "a lone CC 77 = 0 keeps 120, not 280";

    struct Case
    {
        const char* what;
        std::vector<juce::MidiMessage> messages;
        std::function<double (WendraLiveSection&)> read;
        double expected;
    };
    // Turns a button's state into a number, so that one read function and one expected value serve
    // both sliders and buttons.
    const auto toggled = [] (juce::Button& b) { return b.getToggleState() ? 1.0 : 0.0; };
    // Several cases rest on the one before. CC 60 = 20 must clear the NOTE that 106 set, the play
    // report without a state byte must leave PLAY on, and the stop report must end the RECORD that
    // CC 72 started. Transpose 127 decodes to 39 and is held at the slider's 36.
    const Case cases[] {
        { "BPM 121",
          { ccMessage (76, 40), ccMessage (77, 64) },
          [] (auto& p) { return p.getTempoSlider().getValue(); },
          121 },
        { "transpose 127 limited",
          { ccMessage (75, 127) },
          [] (auto& p) { return p.getTransposeSlider().getValue(); },
          36 },
        { "transpose 47 truncates to 0",
          { ccMessage (75, 47) },
          [] (auto& p) { return p.getTransposeSlider().getValue(); },
          0 },
        { "CC 60 = 85: BACK", { ccMessage (60, 85) }, [=] (auto& p) { return toggled (p.getDirectionButton (1)); }, 1 },
        { "CC 60 = 85: NOTE", { ccMessage (60, 85) }, [=] (auto& p) { return toggled (p.getNoteOrderButton()); }, 1 },
        { "CC 60 = 106: PEND",
          { ccMessage (60, 106) },
          [=] (auto& p) { return toggled (p.getDirectionButton (2)); },
          1 },
        { "CC 60 = 20: FWD, no NOTE",
          { ccMessage (60, 20) },
          [=] (auto& p) { return toggled (p.getNoteOrderButton()); },
          0 },
        { "CC 61 = 32: 1/16", { ccMessage (61, 32) }, [=] (auto& p) { return toggled (p.getDivisionButton (2)); }, 1 },
        { "CC 59 = 64: 3 OCT",
          { ccMessage (59, 64) },
          [=] (auto& p) { return toggled (p.getOctaveRangeButton (2)); },
          1 },
        { "CC 21", { ccMessage (21, 1) }, [=] (auto& p) { return toggled (p.getChordButton()); }, 1 },
        { "SWING", { ccMessage (78, 33) }, [] (auto& p) { return p.getSwingSlider().getValue(); }, 33 },
        { "CUTOFF knob", { ccMessage (34, 11) }, [] (auto& p) { return p.getKnobSlot (0).knob.getValue(); }, 11 },
        { "bipolar 127 shows 63",
          { ccMessage (31, 127) },
          [] (auto& p) { return p.getKnobSlot (5).knob.getValue(); },
          63 },
        { "bipolar 0 shows -63",
          { ccMessage (31, 0) },
          [] (auto& p) { return p.getKnobSlot (5).knob.getValue(); },
          -63 },
        { "RING MOD 64 turns on",
          { ccMessage (53, 64) },
          [=] (auto& p) { return toggled (p.getKnobSlot (8).onOff); },
          1 },
        { "CC 72 = 127: RECORD", { ccMessage (72, 127) }, [=] (auto& p) { return toggled (p.getRecordButton()); }, 1 },
        { "play report",
          { wendraSysExMessage ({ 0x24, 0x01 }) },
          [=] (auto& p) { return toggled (p.getPlayButton()); },
          1 },
        { "a play report without its state byte is ignored",
          { wendraSysExMessage ({ 0x24 }) },
          [=] (auto& p) { return toggled (p.getPlayButton()); },
          1 },
        { "stop report stops RECORD",
          { wendraSysExMessage ({ 0x24, 0x00 }) },
          [=] (auto& p) { return toggled (p.getRecordButton()); },
          0 },
    };
    for (auto& c : cases)
    {
        receive (c.messages);
        EXPECT_EQ (c.read (page()), c.expected) << c.what;
    }
    EXPECT_EQ (page().getPlayButton().getButtonText(), "PLAY");
    // Nothing read rig.sent() during the loop, so this one check covers the lone CC 77 and all the
    // cases.
    EXPECT_TRUE (rig.sent().empty()) << "nothing goes back";
}

TEST_F (WendraLivePage, AltClickOnSwingCentresIt)
{
    // The bar and its label must both react. The casts give the list one pointer type, which the
    // loop needs.
    for (juce::Component* target :
         { (juce::Component*) &page().getSwingSlider(), (juce::Component*) &page().getSwingLabel() })
    {
        // Moves the bar away from 63 first, so the reset has something to change, and discards the
        // CC 78 this sends.
        page().getSwingSlider().setValue (10, juce::sendNotificationSync);
        rig.sent();
        // The event goes to the page's own mouseDown with the target as its component, so the page
        // has to tell from the component that swing was meant.
        page().mouseDown (mouseEventAt (*target, { 2.0f, 2.0f }, juce::ModifierKeys::altModifier));
        pumpPendingMessages();
        EXPECT_EQ (page().getSwingSlider().getValue(), 63.0);
        const auto sent = rig.sent();
        ASSERT_FALSE (sent.empty());
        // Only the last message is compared here; the next test uses real presses and counts them.
        EXPECT_EQ (sent.back(), ccBytes (78, 63));
    }
}

// The reset sends the centre itself, also from the centre: a reset waiting for a change notice
// heard none there, and the user's next drag then went out as 63 and the bar snapped back.
TEST_F (WendraLivePage, AnAltClickOnSwingSendsTheCentreOnceAlsoFromTheCentre)
{
    inEachLayout (
        [this] (bool small)
        {
            const auto where = small ? "small" : "large";
            rig.frame->setBounds (0, 0, small ? 800 : 1280, small ? 451 : 720);
            OnScreen screen (*rig.frame);
            auto& swing = page().getSwingSlider();
            ASSERT_TRUE (swing.isShowing()) << where;
            // A point at half height of the bar, at a proportion of its width, in the frame's
            // coordinates because the presses are made on the frame.
            const auto pointOnSwing = [&] (float proportion)
            {
                return rig.frame->getLocalPoint (
                    &swing,
                    juce::Point<int> (juce::roundToInt (proportion * (float) swing.getWidth()), swing.getHeight() / 2));
            };
            // Off the bar's middle, where a press that moved it would not land on the centre.
            const auto at = pointOnSwing (0.25f);
            // Makes sure that nothing covers the bar at this point; otherwise the press would land
            // on another component and the rest would prove nothing.
            ASSERT_EQ (rig.frame->getComponentAt (at), &swing) << where;

            // From 90 the reset changes the value; from 63 it does not, so no change notice can be
            // what sends the centre.
            for (const int from : { 90, 63 })
            {
                // The start value comes from the instrument and so sends nothing itself, which
                // lets the check below demand exactly one message.
                receive ({ ccMessage (78, from) });
                screen.setModifierKeys (juce::ModifierKeys::altModifier);
                screen.press (at);
                screen.release (at);
                // Alt has to be let go before the drag below, or that press would count as another
                // reset.
                screen.setModifierKeys ({});
                EXPECT_EQ (rig.sent(), (std::vector<Bytes> { ccBytes (78, 63) })) << where << " from " << from;
                EXPECT_EQ (swing.getValue(), 63.0) << where << " from " << from;
            }

            // The next drag sends its own values and keeps the last.
            const auto to = pointOnSwing (0.9f);
            screen.press (at);
            screen.dragTo (to);
            screen.release (to);
            const auto sent = rig.sent();
            ASSERT_FALSE (sent.empty()) << where;
            // A 63 among the drag's messages would be the reset sent once more.
            EXPECT_EQ (std::count (sent.begin(), sent.end(), ccBytes (78, 63)), 0) << where;
            // Shows that the bar stayed near the place of release and did not return to 63.
            EXPECT_GT (swing.getValue(), 100.0) << where;
            EXPECT_EQ (sent.back(), ccBytes (78, juce::roundToInt (swing.getValue()))) << where;
        });
}

TEST_F (WendraLivePage, KnobReassignmentReadsThePatchValues)
{
    auto& slot = page().getKnobSlot (0);
    // Selector positions count from 0 in the list of knob parameters. The value 0 read for FINE is
    // shown as 0 - 63 = -63.
    dragTo (slot.selector, 5); // FINE, before any dump: a position not held reads 0
    EXPECT_EQ (slot.knob.getMinimum(), -63.0);
    EXPECT_EQ (slot.knob.getValue(), -63.0);

    // The table gives the controller of each position in the patch image, so the image is filled
    // in the table's order: 70 for FINE (CC 31), 0x13f for RING MOD (CC 53) and 100 for the rest.
    // Read whole, 0x13f is 319 and would turn the switch on; its low byte is 63.
    const auto& table = Wendra::patchControllers();
    for (size_t position = 0; position < table.size(); ++position)
        rig.state().patchImage.add ((juce::int16) (table[position] == 31 ? 70 : table[position] == 53 ? 0x13f : 100));
    // The slot already stands on FINE, so it has to leave and come back to read the filled image:
    // 70 - 63 = 7.
    dragTo (slot.selector, 6);
    dragTo (slot.selector, 5);
    EXPECT_EQ (slot.knob.getValue(), 7.0);

    dragTo (slot.selector, 8); // RING MOD: only the low byte (63) counts, and it is not above 63
    EXPECT_TRUE (slot.onOff.isVisible());
    EXPECT_FALSE (slot.knob.isVisible());
    EXPECT_FALSE (slot.onOff.getToggleState());

    // Leaving the switch parameter must bring the knob back, with the plain value and no offset of
    // 63.
    dragTo (slot.selector, 3); // WAVE 1
    EXPECT_TRUE (slot.knob.isVisible());
    EXPECT_EQ (slot.knob.getValue(), 100.0);
    EXPECT_TRUE (rig.sent().empty()) << "choosing a parameter sends nothing";

    dragTo (slot.knob, 101);
    EXPECT_EQ (rig.sent(), (std::vector<Bytes> { ccBytes (16, 101) })) << "the knob sends its new controller";
}

TEST_F (WendraLivePage, AReassignedKnobShowsWhatTheInstrumentLastSentOfItsParameter)
{
    auto& slot = page().getKnobSlot (0);
    const auto& table = Wendra::patchControllers();
    // Every position holds 70, so a FINE read from the old image would show 7, clearly apart from
    // the 27 expected below.
    for (size_t position = 0; position < table.size(); ++position)
        rig.state().patchImage.add ((juce::int16) 70);

    // FINE (CC 31) turned on the instrument while the knob shows another parameter.
    dragTo (slot.selector, 3);
    // No knob shows CC 31 at this moment, so the value must be kept somewhere other than in a
    // control.
    receive ({ ccMessage (31, 90) });
    dragTo (slot.selector, 5);
    EXPECT_EQ (slot.knob.getValue(), 90.0 - 63.0);
    EXPECT_TRUE (rig.sent().empty());
}

TEST_F (WendraLivePage, SequencerRowsSend)
{
    page().setAnimationEditMode (true);
    // Brings up the graph of row 2; rows count from 0 in the code and from 1 in the case names.
    clickOn (rows().anim (1));
    auto& graph = rows().graph (1);
    ASSERT_TRUE (graph.isVisible());
    // With sixteen steps across the width, 5.5 / 16 is the middle of step 5, well away from its
    // neighbours.
    graph.mouseDown (mouseEventAt (graph, { (float) graph.getWidth() * 5.5f / 16.0f, (float) graph.heightOf (100) }));
    graph.mouseUp (mouseEventAt (graph, { 0.0f, 0.0f }));
    // The row is the NRPN's LSB, the value goes out in CC 38 and the step in CC 6, the same layout
    // that incomingNrpn builds.
    EXPECT_EQ (rig.sent(), nrpnBytes (33, 1, 100, 5));
    EXPECT_EQ (graph.getStepValue (5), 100) << "the echo sets the same value";

    // 0x15 is 1 + 4 + 16: one bit for each row that is on and 16 for MUTE. Switching row 2 on adds
    // 2 and must keep the other bits, hence 23 in the first case.
    receive ({ ccMessage (68, 0x15) }); // rows 1 and 3, MUTE
    struct Case
    {
        const char* what;
        std::function<void()> act;
        std::vector<Bytes> expected;
    };
    // CLEAR and REC use the same row bits, so row 2 is 2, and CLEAR NOTE is 16. Bars and the row
    // division step by 32, so position 3 sends 96. A drag to "-" lands on the next entry, CC 34.
    // HOLD follows the press, while LOOP latches on one press and unlatches on the next, so its
    // messages depend on the states set before them.
    const Case cases[] {
        { "row 2 on", [&] { clickOn (rows().lane (1)); }, { ccBytes (68, 23) } },
        { "destination \"-\" is never picked", [&] { dragTo (rows().target (1), 0); }, { ccBytes (81, 34) } },
        { "destination FM", [&] { dragTo (rows().target (1), 9); }, { ccBytes (81, 19) } },
        { "CLEAR of row 2", [&] { clickOn (rows().clear (1)); }, { ccBytes (69, 2) } },
        { "REC of row 2", [&] { clickOn (rows().rec (1)); }, { ccBytes (72, 2) } },
        { "CLEAR NOTE", [&] { clickOn (rows().clearNote()); }, { ccBytes (69, 16) } },
        { "8 BAR", [&] { clickOn (rows().bar (3)); }, { ccBytes (67, 96) } },
        { "row division 1/8", [&] { dragTo (page().getRowDivision(), 3); }, { ccBytes (79, 96) } },
        { "HOLD press", [&] { rows().hold().setState (juce::Button::buttonDown); }, { ccBytes (70, 127) } },
        { "HOLD release", [&] { rows().hold().setState (juce::Button::buttonNormal); }, { ccBytes (70, 0) } },
        { "HOLD hover", [&] { rows().hold().setState (juce::Button::buttonOver); }, {} },
        { "LOOP press latches", [&] { rows().loop().setState (juce::Button::buttonDown); }, { ccBytes (71, 127) } },
        { "LOOP release", [&] { rows().loop().setState (juce::Button::buttonOver); }, { ccBytes (71, 0) } },
        { "LOOP leave", [&] { rows().loop().setState (juce::Button::buttonNormal); }, { ccBytes (71, 0) } },
        { "LOOP press unlatches", [&] { rows().loop().setState (juce::Button::buttonDown); }, { ccBytes (71, 127) } },
        { "LOOP release after", [&] { rows().loop().setState (juce::Button::buttonNormal); }, {} },
    };
    for (auto& c : cases)
    {
        c.act();
        EXPECT_EQ (rig.sent(), c.expected) << c.what;
    }
    EXPECT_EQ (graph.getStepValue (5), 0) << "CLEAR zeroes the row";
    // 8 BAR, chosen in the cases, means 64 steps; each bar button doubles the 8 steps of 1 BAR.
    EXPECT_EQ (graph.getNumSteps(), 64);
    // The second LOOP press released the latch, and the blinking ended with it.
    EXPECT_FALSE (rows().isBlinking());
    EXPECT_EQ (rows().target (1).getValue(), 9.0);
    EXPECT_FALSE (graph.isEnabled()) << "row 2 records";
}

TEST_F (WendraLivePage, SequencerRowsFollowTheInstrument)
{
    receive (incomingNrpn (2, 64, 10));
    EXPECT_EQ (rows().graph (2).getStepValue (10), 64);
    // Here CC 6 names the row and CC 38 the value for all its steps, so the last step, 63, is
    // looked at to show that the fill reaches the end.
    receive (incomingNrpn (22, 5, 1));
    EXPECT_EQ (rows().graph (1).getStepValue (63), 5) << "NRPN 33/22 fills a row";
    // Step 64 must be dropped, not wrapped round to step 0, which still holds the 5 from the fill.
    receive (incomingNrpn (1, 99, 64));
    EXPECT_EQ (rows().graph (1).getStepValue (0), 5) << "a step beyond 63 is ignored";
    receive (incomingNrpn (22, 0, 1));
    EXPECT_EQ (rows().graph (1).getStepValue (63), 0);

    {
        LogCapture log;
        // CC 101 and 100 make this an RPN, which the page reports in the log instead of taking its
        // value for a row.
        receive ({ ccMessage (101, 0), ccMessage (100, 2), ccMessage (6, 7) });
        EXPECT_TRUE (log.contains ("[WendraLiveSection] NOT VALID NRPN"));
    }

    // CC 81 to 83 are the targets of rows 2 to 4. CC 67 = 32 is bar button 1, 2 BAR with 16 steps,
    // and CC 79 = 64 is row division 2.
    receive ({ ccMessage (67, 32), ccMessage (81, 46), ccMessage (82, 127), ccMessage (83, 1), ccMessage (79, 64) });
    EXPECT_TRUE (rows().bar (1).getToggleState());
    EXPECT_EQ (rows().graph (3).getNumSteps(), 16);
    EXPECT_EQ (rows().target (1).getValue(), 31.0) << "MOD-EG RELEASE";
    EXPECT_EQ (rows().target (2).getValue(), 0.0) << "127 shows -";
    EXPECT_EQ (rows().target (3).getValue(), 0.0) << "a controller without a destination shows -";
    EXPECT_EQ (page().getRowDivision().getValue(), 2.0);

    // Record state: RECORD disables every row; one recording row waits while the others edit.
    struct Case
    {
        // 127 means RECORD for the whole sequence; a smaller value holds row bits, so 4 is row 3
        // alone. The final 0 must make every row editable again.
        int cc72;
        bool record;
        std::array<bool, 4> graphEnabled;
        bool recEnabled;
    };
    for (auto c :
         { Case { 127, true, { false, false, false, false }, false },
           Case { 4, false, { true, true, false, true }, true }, Case { 0, false, { true, true, true, true }, true } })
    {
        receive ({ ccMessage (72, c.cc72) });
        EXPECT_EQ (page().getRecordButton().getToggleState(), c.record) << c.cc72;
        for (int row = 0; row < 4; ++row)
        {
            EXPECT_EQ (rows().graph (row).isEnabled(), c.graphEnabled[(size_t) row]) << c.cc72 << " row " << row;
            EXPECT_EQ (rows().target (row).isEnabled(), c.graphEnabled[(size_t) row]) << c.cc72 << " row " << row;
            EXPECT_EQ (rows().rec (row).isEnabled(), c.recEnabled) << c.cc72 << " row " << row;
        }
    }

    // The LOOP blink runs on the device's timers, in the family's orange.
    receive ({ ccMessage (71, 127) });
    const auto onColour = [&] { return rows().loop().findColour (juce::TextButton::buttonOnColourId).getARGB(); };
    // The blink changes colour every 500 ms of the driven clock: dark after the first half second,
    // orange after the second.
    rig.clock().advance (500);
    EXPECT_EQ (onColour(), 0xff373737u);
    rig.clock().advance (500);
    EXPECT_EQ (onColour(), 0xfff47b20u);
    receive ({ ccMessage (71, 0) });
    EXPECT_FALSE (rows().isBlinking());
    // What was sent is never read before this point, so the check covers the whole test.
    EXPECT_TRUE (rig.sent().empty());
}

TEST_F (WendraLivePage, ASequenceDumpLoadsTheAnimationRows)
{
    using namespace SimulatedWendraTovinDumps;
    SimulatedWendraTovinDumps::Bytes settings (wendraSettingsSize, 0);
    // Controllers 34 and 19 are destinations 1 and 9; 200 and 127 name none, so their rows have to
    // show "-", position 0.
    const int destinations[] { 34, 200, 19, 127 };
    for (int r = 0; r < 4; ++r)
    {
        // Each row takes 67 bytes: its destination, 64 steps from offset 1, and its on switch at
        // offset 66. Row 2 therefore starts at 134, and its switch, byte 200, is the one left off.
        const int b = 67 * r;
        settings[(size_t) b] = (std::uint8_t) destinations[r];
        for (int s = 0; s < 64; ++s)
            settings[(size_t) (b + 1 + s)] = (std::uint8_t) (s == 7 ? 200 : r * 10 + s);
        settings[(size_t) (b + 66)] = r == 2 ? 0 : 1;
    }
    // The length byte follows the four rows, at 4 * 67 = 268. 0x60 is 96 = 3 * 32, bar button 3.
    settings[268] = 0x60;
    const auto dump = wendraSequenceDump (patternBytes (wendraNotesSize, 3), settings, 200);

    // The dump would put 0 * 10 + 3 = 3 in this step, so a wrongful load would show here.
    const int untouched = rows().graph (0).getStepValue (3);
    // The sequence the librarian asked for, its name first, also when its wait runs out on its way.
    for (const double pauseMs : { 0.0, 1001.0 })
    {
        SCOPED_TRACE (pauseMs);
        // The asker lives for one pass of the loop, so none is left when the same dump arrives
        // again below, and that time the page has to load it.
        OwedAnswers::Asker librarian (*rig.state().owedAnswers());
        librarian.ask ({ OwedAnswers::Kind::sequence, 1, 2 }, 1000.0);
        receive ({ wendraName (0x11, 1, 2, "Asked"), dump[0], dump[1] });
        // The librarian waits 1000 ms, so 1001 runs past its deadline after the first two messages
        // of the dump. The rest must still count as its answer.
        rig.clock().advance (pauseMs);
        receive ({ dump.begin() + 2, dump.end() });
        EXPECT_EQ (rows().graph (0).getStepValue (3), untouched) << "no load of the sequence the librarian asked for";
    }
    // The settings the librarian asked for are kept in full, although the rows did not take them.
    EXPECT_EQ (rig.state().answeredSequenceSettings().size(), wendraSettingsSize);

    receive (dump);
    const int expectedTargets[] { 1, 0, 9, 0 };
    for (int r = 0; r < 4; ++r)
    {
        EXPECT_EQ (rows().target (r).getValue(), expectedTargets[r]) << r;
        EXPECT_EQ (rows().graph (r).getStepValue (3), r * 10 + 3) << r;
        EXPECT_EQ (rows().graph (r).getStepValue (7), 0) << "a step above 127 reads 0";
        EXPECT_EQ (rows().graph (r).getStepValue (63), r * 10 + 63) << r;
        EXPECT_EQ (rows().graph (r).getNumSteps(), 64) << "length byte 0x60 is 8 BAR";
        EXPECT_EQ (rows().lane (r).getToggleState(), r != 2) << r;
    }
    EXPECT_TRUE (rows().bar (3).getToggleState());
    EXPECT_TRUE (rig.sent().empty()) << "nothing echoed";
}

TEST_F (WendraLivePage, TheAnimationBlockKeepsOrSetsTheLength)
{
    struct Case
    {
        const char* what;
        int size, lengthByte, steps;
    };
    // Four rows of 67 bytes make 268, the least that loads. At that size there is no length byte
    // and the length falls to 1 BAR; 0x80 is no valid length, so the 4 BAR set before each case
    // stay.
    const Case cases[] {
        { "268 bytes: 1 BAR", 268, -1, 8 },
        { "0x80 leaves the length", 271, 0x80, 32 },
        { "0x20: 2 BAR", 271, 0x20, 16 },
        { "shorter than the rows: ignored", 267, -1, 32 },
    };
    for (auto& c : cases)
    {
        receive ({ ccMessage (67, 64) }); // 4 BAR
        // The block is written straight into the rig's state; the page reads it only when NRPN
        // 33/127 arrives below.
        auto& block = rig.state().sequenceSettings;
        block.clearQuick();
        // Every byte is 1, so a loaded row shows 1 in its steps and an ignored block leaves 0.
        block.insertMultiple (0, 1, c.size);
        if (c.lengthByte >= 0)
            block.set (268, (juce::uint8) c.lengthByte);
        receive (incomingNrpn (127, 2, 0));
        EXPECT_EQ (rows().graph (0).getNumSteps(), c.steps) << c.what;
        EXPECT_EQ (rows().graph (0).getStepValue (0), c.size >= 268 ? 1 : 0) << c.what;
        // Clears the 1 this case loaded, or the ignored block of the last case would seem to have
        // been read.
        rows().fillRow (0, 0);
    }
}

TEST_F (WendraLivePage, ViewsInBothLayouts)
{
    checkViewsInBothLayouts ({ page(),
                               rows(),
                               [this] (bool editing) { page().setAnimationEditMode (editing); },
                               { &page().getKnobSlot (0).knob, &page().getKnobSlot (0).selector,
                                 &page().getKnobSlot (8).onOff, &page().getDivisionButton (0) },
                               [this] {
                                   return areaOf ({ &page().getDivisionButton (0), &page().getDivisionButton (7) });
                               },
                               page().getKeyboard().viewport,
                               page().getTapButton(),
                               { &rows().clearNote(), &page().getRowDivision() },
                               {} });
}

TEST_F (WendraLivePage, EveryControlLiesWhollyInARoundedFrameAtEveryWindowSize)
{
    // A control outside every frame shows square ends and may reach the page's edge; one a pixel
    // past its frame shows its edge as a line beside the frame's rounded end.
    expectEachControlInAFrameAtEveryWindowSize (page(), Framed::everyControl,
                                                [this] (bool editing) { page().setAnimationEditMode (editing); });
}

TEST_F (WendraLivePage, OctaveCountSetsTheKeyWidthAndKeepsTheView)
{
    page().setBounds (0, 0, 1100, 600);
    auto& keys = page().getKeyboard();
    // Three octaves show at first, which is 21 white keys across the 1100 pixels.
    EXPECT_NEAR (keys.keyboard.getKeyWidth(), 1100.0f / 21.0f, 0.01f);
    // The four octaves below note 48 have 4 * 7 = 28 white keys.
    EXPECT_EQ (keys.viewport.getViewPosition().x, juce::roundToInt (28 * keys.keyboard.getKeyWidth()))
        << "starts at note 48";
    // The left edge counted in white keys, so it can be compared after the key width changes.
    const auto firstKey = (float) keys.viewport.getViewPosition().x / keys.keyboard.getKeyWidth();

    clickOn (page().getOctaveCountButton (2)); // "1"
    EXPECT_NEAR (keys.keyboard.getKeyWidth(), 1100.0f / 7.0f, 0.01f);
    // The tolerance is needed because the view moves in whole pixels.
    EXPECT_NEAR ((float) keys.viewport.getViewPosition().x / keys.keyboard.getKeyWidth(), firstKey, 0.05f);
    // Notes 0 to 127 have 75 white keys: ten octaves of 7 and the 5 from note 120 up.
    EXPECT_EQ (keys.keyboard.getWidth(), juce::roundToInt (75 * keys.keyboard.getKeyWidth()));
}

TEST_F (WendraLivePage, Pictures)
{
    ContactSheet images;
    for (bool editing : { false, true })
    {
        page().setAnimationEditMode (editing);
        const juce::String view = editing ? "sequencer" : "controller";
        page().setBounds (0, 0, 1100, 620);
        images.push_back ({ "large, " + view, snapshotOf (page()) });
        // Lives until the end of the pass, so the large picture of the next view is taken without
        // it.
        SmallScreen small;
        page().setBounds (0, 0, 800, 451);
        images.push_back ({ "small, " + view, snapshotOf (page()) });
    }
    writeContactSheet ("WendraLivePage", images, 2);
}
