// The Wendra and Tovin synthesizer 2.0 frames on simulated instruments: what a page's message does
// on its way out (to the instrument, into the patch image, to the pages that show the parameter),
// and where each of the instrument's messages goes.

#include "support/gui/TovinWendraFrameRig.h"

#include "support/models/SimulatedDumps.h"
#include "support/models/SimulatedWendraTovinDumps.h"

using namespace TovinWendraFrameRig;
namespace Bit = TovinWendraRouting::Bit;

namespace
{
// One message sent by one page, with the effects it should have. Rows run one after another on the
// same frame, so a control moved by one row keeps its position for later rows and for the checks
// after the table.
struct SendCase
{
    const char* what;
    // The Bit of the page that sends. The same message can take a different route from another
    // source, so a row means little without it.
    int source;
    juce::MidiMessage message;
    // Compared as a whole list, so order counts: where several pages are handed a message, the
    // live page comes first in these rows.
    std::vector<Handed> handed;
    // Left out, it means the row makes no claim about "SUSTAIN". A given false still counts as a
    // value, so "off" is checked and not skipped.
    std::optional<bool> sustainAfter = {};
};

// The third value is called source here, but for what arrives through the rig it follows the
// message's length: 3 for a control change, 1 for Start, and for SysEx the size without its first
// and last byte. The default therefore suits control changes.
Handed toPage (RoutePage page, const Bytes& bytes, int source = 3) { return { page, bytes, source }; }

/** The modulation slots switched on. */
int slotsOn (TovinWendraModSection& modulation)
{
    // Tests switch one slot off beforehand, so the total tells whether a message switched it back
    // on (8) or left the slots alone (7).
    int on = 0;
    for (int slot = 0; slot < TovinWendraModTables::slotCount; ++slot)
        on += modulation.getSlotSwitch (slot).getToggleState() ? 1 : 0;
    return on;
}

/** Each case from a frame whose "SUSTAIN" is on: what the pages were handed, what reached the
    instrument (the message, once) and what "SUSTAIN" shows. */
template <typename RigType>
void checkSendRoute (RigType& rig, const std::vector<SendCase>& cases)
{
    auto& frame = *rig.frame;

    for (const auto& c : cases)
    {
        // Set again for each row because an earlier one may have switched it off. Without
        // notification the button's listeners are not called, so preparing the row cannot itself
        // send a message.
        button (frame, Control::sustain).setToggleState (true, juce::dontSendNotification);
        // Drops whatever the pages were handed before this send, so the list compared below comes
        // from this message alone.
        frame.handed.clear();

        frame.sendMidi (c.source, c.message);

        EXPECT_EQ (frame.takeHanded(), c.handed) << c.what;
        // A list of exactly one message catches both a lost send and a doubled one. It relies on
        // sent() giving only what went out since it was last asked, otherwise the second row would
        // already see two messages.
        EXPECT_EQ (rig.sent(), std::vector<Bytes> { DeviceProbe::bytesOf (c.message) }) << c.what;
        if (c.sustainAfter.has_value())
        {
            EXPECT_EQ (button (frame, Control::sustain).getToggleState(), *c.sustainAfter) << c.what;
        }
    }
}
} // namespace

// The table works through the sources in turn. A live page message is also treated like one from
// the instrument, so it reaches the page that owns the parameter, while other sources reach the
// live page and at most one linked page, such as the LFO page for a rate changed on the modulation
// page.
TEST (WendraFrame, EachSourcesMessageGoesOutAndReachesThePagesThatShowItsParameter)
{
    WendraRig rig;
    using P = RoutePage;

    // Sustain 40 is the telling value: as an incoming message it lies below 64 and means off, but
    // the sending route takes it as on, and the route has the last word. With 0 both agree on off.
    // From the modulation page even 0 leaves the button on, whereas from the voice page the button
    // follows.
    checkSendRoute (
        rig, {
                 { "live page: as if from the instrument",
                   Bit::live,
                   ccMessage (16, 5),
                   { toPage (P::live, ccBytes (16, 5)), toPage (P::oscillator, ccBytes (16, 5)) } },
                 { "live page: the dispatcher sets sustain off, the route on again",
                   Bit::live,
                   ccMessage (64, 40),
                   {},
                   true },
                 { "live page: sustain 0", Bit::live, ccMessage (64, 0), {}, false },
                 { "live page: the direction slider follows",
                   Bit::live,
                   ccMessage (60, 85),
                   { toPage (P::live, ccBytes (60, 85)) } },
                 { "modulation: LFO 1 rate",
                   Bit::modulation,
                   ccMessage (37, 9),
                   { toPage (P::live, ccBytes (37, 9)), toPage (P::lfo1, ccBytes (37, 9)) } },
                 { "modulation: LFO 2 rate",
                   Bit::modulation,
                   ccMessage (48, 9),
                   { toPage (P::live, ccBytes (48, 9)), toPage (P::lfo2, ccBytes (48, 9)) } },
                 { "modulation: mod envelope",
                   Bit::modulation,
                   ccMessage (49, 9),
                   { toPage (P::live, ccBytes (49, 9)), toPage (P::modEnvelope, ccBytes (49, 9)) } },
                 { "modulation: sustain stays",
                   Bit::modulation,
                   ccMessage (64, 0),
                   { toPage (P::live, ccBytes (64, 0)) },
                   true },
                 { "LFO 1 rate to the modulation page",
                   Bit::lfo1,
                   ccMessage (37, 70),
                   { toPage (P::live, ccBytes (37, 70)), toPage (P::modulation, ccBytes (37, 70)) } },
                 { "LFO 2 rate to the modulation page",
                   Bit::lfo2,
                   ccMessage (48, 70),
                   { toPage (P::live, ccBytes (48, 70)), toPage (P::modulation, ccBytes (48, 70)) } },
                 { "LFO 1 leaves the LFO 2 rate alone",
                   Bit::lfo1,
                   ccMessage (48, 70),
                   { toPage (P::live, ccBytes (48, 70)) } },
                 { "voice page: sustain follows",
                   Bit::voice,
                   ccMessage (64, 0),
                   { toPage (P::live, ccBytes (64, 0)) },
                   false },
                 { "oscillator: only the live page",
                   Bit::oscillator,
                   ccMessage (37, 1),
                   { toPage (P::live, ccBytes (37, 1)) } },
                 { "frame controls", Bit::frameControls, ccMessage (58, 127), { toPage (P::live, ccBytes (58, 127)) } },
                 { "SysEx: out, to no page", Bit::settings, SimulatedModels::frame (120, { 0x0A, 3 }), {} },
             });

    // Left there by the live page row with controller 60 and value 85. No later row sends
    // controller 60, so the slider still stands on its fifth text, counted from 0.
    EXPECT_EQ (rig.frame->get<WendraTextSlider> (Control::textSlider1).getValue(), 4.0); // "BACK-NOTE"

    // With the device gone nothing goes out, but the pages still follow.
    rig.frame->setMidiDevice (nullptr);
    rig.frame->sendMidi (Bit::modulation, ccMessage (37, 3));
    // The LFO 1 page is handed the rate as before, so the links between pages do not depend on a
    // device being present.
    EXPECT_EQ (rig.frame->takeHanded(),
               (std::vector<Handed> { toPage (P::live, ccBytes (37, 3)), toPage (P::lfo1, ccBytes (37, 3)) }));
    EXPECT_TRUE (rig.sent().empty());
}

// The same routes on the other model, where controller numbers can mean something else. Controller
// 37 is an oscillator parameter here but the LFO 1 rate on the Wendra, so sent from the modulation
// page it reaches only the live page.
TEST (TovinSynth2Frame, EachSourcesMessageGoesOutAndReachesThePagesThatShowItsParameter)
{
    TovinSynth2Rig rig;
    using P = RoutePage;

    checkSendRoute (
        rig,
        {
            { "live page: a scale", Bit::live, ccMessage (73, 37), { toPage (P::live, ccBytes (73, 37)) } },
            { "live page: a root note", Bit::live, ccMessage (79, 64), { toPage (P::live, ccBytes (79, 64)) } },
            { "live page: sustain", Bit::live, ccMessage (64, 40), {}, true },
            { "live page: an oscillator parameter",
              Bit::live,
              ccMessage (37, 2),
              { toPage (P::live, ccBytes (37, 2)), toPage (P::oscillator, ccBytes (37, 2)) } },
            { "modulation: mod envelope",
              Bit::modulation,
              ccMessage (49, 9),
              { toPage (P::live, ccBytes (49, 9)), toPage (P::modEnvelope, ccBytes (49, 9)) } },
            { "modulation: no LFO echo on this model",
              Bit::modulation,
              ccMessage (37, 9),
              { toPage (P::live, ccBytes (37, 9)) } },
            { "modulation: sustain stays",
              Bit::modulation,
              ccMessage (64, 0),
              { toPage (P::live, ccBytes (64, 0)) },
              true },
            { "LFO 1: sustain follows", Bit::lfo1, ccMessage (64, 0), { toPage (P::live, ccBytes (64, 0)) }, false },
            { "oscillator: mod envelope only from the modulation page",
              Bit::oscillator,
              ccMessage (49, 9),
              { toPage (P::live, ccBytes (49, 9)) } },
        });

    // Set by the first row, controller 73 with value 37. Slider values count from 0 while the
    // texts count from 1, so value 2 reads "3 - MINOR".
    EXPECT_EQ (rig.frame->get<WendraTextSlider> (Control::textSlider1).getValue(), 2.0);
    EXPECT_EQ (rig.frame->get<WendraTextSlider> (Control::textSlider1).getValueLabel().getText(), "3 - MINOR");
    // Set by the second row, controller 79 with value 64. Note 64 reading E4 puts middle C, note
    // 60, at C4.
    EXPECT_EQ (rig.frame->get<WendraTextSlider> (Control::textSlider0).getValueLabel().getText(), "E4");
}

// The patch image starts empty, and a sent control change does not make it grow. Once a dump has
// given it its size, 71 values on one model and 81 on the other, a control change overwrites the
// positions that belong to its controller and no others.
TEST (TovinWendraFrames, ASentControlChangeWritesThePatchImageOnlyOnceADumpHasSizedIt)
{
    {
        TovinSynth2Rig rig;
        rig.frame->sendMidi (Bit::oscillator, ccMessage (0, 7));
        EXPECT_TRUE (rig.state().patchImage.isEmpty());

        // Each value in the dump is 1, which differs from the 99 sent below, so any written
        // position stands out.
        rig.fromInstrument ({ SimulatedDumps::tovinSynth2PatchDump (2, 3, [] (int) { return 1; }) });
        ASSERT_EQ (rig.state().patchImage.size(), 71);

        // Controller 0 fills two positions, 37 and 95 one each, with 70 being the last index of
        // the image. Controllers 127 and 7 belong to no position and must leave the image as it
        // is.
        for (const auto& [controller, positions] : std::vector<std::pair<int, std::vector<int>>> {
                 { 0, { 45, 46 } }, { 37, { 5 } }, { 95, { 70 } }, { 127, {} }, { 7, {} } })
        {
            rig.frame->sendMidi (Bit::modulation, ccMessage (controller, 99));
            // Goes through the whole image and not just the expected positions, so a write to a
            // wrong place fails too.
            for (int position = 0; position < 71; ++position)
            {
                const auto written = std::find (positions.begin(), positions.end(), position) != positions.end();
                EXPECT_EQ (rig.state().patchImage[position], written ? 99 : 1) << controller << " at " << position;
            }
            // Puts the written positions back to 1 for the next controller. Otherwise 45 and 46
            // would still hold 99 when controller 37 is checked, and would count as stray writes.
            for (const auto position : positions)
                rig.state().patchImage.set (position, 1);
        }
    }
    {
        WendraRig rig;
        rig.frame->sendMidi (Bit::filter, ccMessage (34, 7));
        EXPECT_TRUE (rig.state().patchImage.isEmpty());

        rig.fromInstrument ({ SimulatedWendraTovinDumps::wendraPatchDump (1, 2, std::vector<int> (81, 1)) });
        ASSERT_EQ (rig.state().patchImage.size(), 81);
        // Sent a second time now that the image has its size. The same message left it empty
        // above, and here it lands at position 24.
        rig.frame->sendMidi (Bit::filter, ccMessage (34, 7));
        // The replay test below shows positions 11, 55 and 56 going out under controller 127.
        // Sending 127 must not be taken as a write to those three, so they are expected to stay at
        // 1.
        rig.frame->sendMidi (Bit::live, ccMessage (127, 7));
        for (int position = 0; position < 81; ++position)
            EXPECT_EQ (rig.state().patchImage[position], position == 24 ? 7 : 1) << position;
    }
}

// Loading a patch turns each position into a control change and hands it to the pages as if it had
// arrived from the instrument. The frame's own sliders follow as well, and nothing may go back
// out.
TEST (TovinWendraFrames, APatchReplayReachesThePagesAsControlChangesAndSendsNothing)
{
    WendraRig rig;
    // Values run from 100 to 180. Position 27 holds 127, the largest data byte MIDI allows, and
    // position 28 holds 128, which is masked to 0.
    juce::Array<juce::uint8> patch;
    for (int i = 0; i < 81; ++i)
        patch.add ((juce::uint8) (i + 100)); // values above 127 are masked

    rig.frame->loadPatchIntoPages (patch);
    const auto handed = rig.frame->takeHanded();

    int toLiveOnly = 0;
    // The second byte is the controller number. Where it is 127 the live page must be the only
    // receiver: a copy to another page would fail the page check and also raise the count above 3.
    for (size_t i = 0; i < handed.size(); ++i)
        if (handed[i].bytes[1] == 127)
        {
            EXPECT_EQ (handed[i].page, RoutePage::live);
            ++toLiveOnly;
        }
    EXPECT_EQ (toLiveOnly, 3); // positions 11, 55 and 56
    // Position 0 goes first, as controller 5 with its value of 100, and the live page is the first
    // to be handed it.
    EXPECT_EQ (handed.front(), (Handed { RoutePage::live, ccBytes (5, 100), 3 }));
    // Position 48 holds 148, which masks to 20, and the slider shows that as its value 1.
    EXPECT_EQ (rig.frame->get<WendraTextSlider> (Control::textSlider0).getValue(), 1.0); // CC 61 = (48 + 100) & 0x7F
    EXPECT_TRUE (rig.sent().empty());
}

// Switches such as arpeggiator, sustain and the sync buttons are taken by the frame and reach no
// page as messages. Other controllers are handed to the pages that show them, in a fixed order.
TEST (TovinWendraFrames, TheFrameKeepsSomeControlChangesForItselfAndRoutesTheRest)
{
    struct Case
    {
        int controller, value;
        Control control;
        // The control and this state are read only for rows without pages. In the other rows they
        // merely fill the columns.
        bool on;
        std::vector<RoutePage> pages;
    };
    // The switches do not share one threshold: the arpeggiator is on from 1, while sustain and LFO
    // 1 sync change between 63 and 64. Row order matters, because the last row for a controller
    // sets the state the sync checks at the end rely on.
    const std::vector<Case> cases {
        { 58, 1, Control::arp, true, {} },
        { 58, 0, Control::arp, false, {} },
        { 64, 64, Control::sustain, true, {} },
        { 64, 63, Control::sustain, false, {} },
        { 52, 64, Control::lfo1Sync, true, {} },
        { 52, 63, Control::lfo1Sync, false, {} },
        { 54, 127, Control::lfo2Sync, true, {} },
        { 55, 100, Control::delaySync, true, {} },
        { 99, 32, Control::arp, false, { RoutePage::modulation, RoutePage::live, RoutePage::preset } },
        { 38, 1, Control::arp, false, { RoutePage::modulation, RoutePage::live, RoutePage::preset } },
        { 124, 5, Control::arp, false, { RoutePage::live, RoutePage::settings } },
        { 85,
          5,
          Control::arp,
          false,
          { RoutePage::live, RoutePage::ampEnvelope, RoutePage::filterEnvelope, RoutePage::modEnvelope } },
        { 120, 5, Control::arp, false, { RoutePage::live } },
    };

    TovinSynth2Rig rig;
    auto& frame = *rig.frame;

    // One by one, so each control's state can be read after its message.
    for (const auto& c : cases)
    {
        std::vector<Handed> expected;
        for (const auto page : c.pages)
            expected.push_back ({ page, ccBytes (c.controller, c.value), 3 });
        // Rows without pages expect an empty list, which proves that the frame kept the message to
        // itself.
        EXPECT_EQ (rig.fromInstrument ({ ccMessage (c.controller, c.value) }), expected)
            << c.controller << "=" << c.value;
        if (c.pages.empty())
        {
            EXPECT_EQ (button (frame, c.control).getToggleState(), c.on) << c.controller << "=" << c.value;
        }
    }

    // Volume is kept by the frame too, and the slider takes the value unscaled.
    EXPECT_TRUE (rig.fromInstrument ({ ccMessage (7, 90) }).empty());
    EXPECT_EQ (frame.get<juce::Slider> (Control::volume).getValue(), 90.0);
    // Notes and pitch bend change nothing; Start goes to the live page.
    EXPECT_TRUE (rig.fromInstrument ({ juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100),
                                       juce::MidiMessage::pitchWheel (1, 9000) })
                     .empty());
    EXPECT_EQ (rig.fromInstrument ({ juce::MidiMessage::midiStart() }),
               (std::vector<Handed> { { RoutePage::live, { 0xFA }, 1 } }));

    // The sync states reach the pages even though the messages do not. LFO 1 ends unsynced because
    // its last value was 63; LFO 2 got 127 and the delay 100.
    auto& lfo1 = frame.get<TovinWendraLfoPage> (Control::lfo1Page);
    EXPECT_FALSE (lfo1.isClockSynced());
    EXPECT_TRUE (frame.get<TovinWendraLfoPage> (Control::lfo2Page).isClockSynced());
    EXPECT_TRUE (frame.get<TovinWendraFxPage> (Control::effectsPage).isDelaySynced());

    // Nothing the instrument said went back to it.
    EXPECT_TRUE (rig.sent().empty());
}

// Unlike the switches, these controllers both move a slider of the frame and go on to the live
// page. The values are chosen near the places where one text gives way to the next.
TEST (WendraFrame, TheSequencerSlidersShowWhatTheInstrumentSends)
{
    WendraRig rig;
    auto& frame = *rig.frame;
    struct Case
    {
        int controller, value;
        Control slider;
        juce::String text;
    };
    // For controller 60, 42 reads "PEND", 63 and 64 both "FWD-NOTE", 85 "BACK-NOTE", and 106 up to
    // 127 "PEND-NOTE". The top value has to stay on the last text and not run past it.
    const Case cases[] = {
        { 60, 63, Control::textSlider1, "FWD-NOTE" },   { 60, 127, Control::textSlider1, "PEND-NOTE" },
        { 60, 64, Control::textSlider1, "FWD-NOTE" },   { 60, 85, Control::textSlider1, "BACK-NOTE" },
        { 60, 106, Control::textSlider1, "PEND-NOTE" }, { 60, 42, Control::textSlider1, "PEND" },
        { 61, 127, Control::textSlider0, "1/2" },       { 61, 15, Control::textSlider0, "1/32" },
        { 59, 95, Control::textSlider2, "3 OCT" },
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ (rig.fromInstrument ({ ccMessage (c.controller, c.value) }),
                   (std::vector<Handed> { { RoutePage::live, ccBytes (c.controller, c.value), 3 } }));
        EXPECT_EQ (frame.get<WendraTextSlider> (c.slider).getValueLabel().getText(), c.text)
            << c.controller << "=" << c.value;
    }
    EXPECT_TRUE (rig.sent().empty());
}

// The message type, and for some types the byte after it, picks the pages. A name also updates the
// frame's bar and the highlighted preset, unless an ask for that name is still open, in which case
// the bar stays as it was.
TEST (TovinWendraFrames, SysExGoesToItsPagesByMessageTypeAndNamesReachTheBarOnlyWhenNobodyAskedForThem)
{
    const auto sysEx = [] (int model, std::vector<int> bytes) { return SimulatedModels::frame (model, bytes); };

    {
        TovinSynth2Rig rig;
        auto& frame = *rig.frame;
        auto& presetSection = frame.get<TovinSynth2PresetSection> (Control::presetPage);
        auto& modulation = frame.get<TovinSynth2ModSection> (Control::modulationPage);
        // Switched off so that a patch name has something to change: the count of 8 further down
        // holds only if the name switched this slot on again.
        modulation.getSlotSwitch (2).setToggleState (false, juce::dontSendNotification);

        // A highlight update turns off what no longer is the current patch of the shown bank.
        auto& firstSlot = presetSection.area (0).device[0]->innerButton;
        firstSlot.setToggleState (true, juce::dontSendNotification);
        const auto name = SimulatedDumps::tovinSynth2PatchName (7, 7, "Deep Pad");
        // The raw size includes the opening 0xF0 and the closing 0xF7. The pages are given the
        // length without these two.
        const auto size = name.getRawDataSize() - 2;
        EXPECT_EQ (rig.fromInstrument ({ name }),
                   (std::vector<Handed> { { RoutePage::preset, DeviceProbe::bytesOf (name), size } }));
        // Bank and patch both count from 0 with 8 patches to a bank, so 7 * 8 + 7 = 63, shown with
        // three digits.
        EXPECT_EQ (text (frame, Control::patchNumber), "063");
        EXPECT_EQ (text (frame, Control::patchName), "Deep Pad");
        EXPECT_FALSE (firstSlot.getToggleState()) << "highlighted";
        EXPECT_EQ (slotsOn (modulation), 8);
        // Lit again by hand, so the check after the two asked-for names can tell whether either of
        // them ran another highlight update.
        firstSlot.setToggleState (true, juce::dontSendNotification);

        // While the preset page waits for a bank's names, they are its alone.
        OwedAnswers::Asker presetPage (*rig.state().owedAnswers());
        // Asks for the names of bank 0, to which the name sent next belongs.
        presetPage.ask ({ OwedAnswers::Kind::patchNames, 0 }, 2000.0);
        rig.fromInstrument ({ SimulatedDumps::tovinSynth2PatchName (0, 1, "Other") });
        EXPECT_EQ (text (frame, Control::patchName), "Deep Pad");
        // Ends the first ask before the next one is made, so the second name is held back by the
        // ask for that single patch and not by the one for the bank.
        presetPage.withdrawAll();
        // The name of a patch the preset page fetches is its alone too.
        presetPage.ask ({ OwedAnswers::Kind::patch, 0, 1 }, 2000.0);
        rig.fromInstrument ({ SimulatedDumps::tovinSynth2PatchName (0, 1, "Other") });
        EXPECT_EQ (text (frame, Control::patchName), "Deep Pad");
        EXPECT_TRUE (firstSlot.getToggleState()) << "no second highlight";
        // With no ask left open, the messages below meet a frame that waits for nothing.
        presetPage.withdrawAll();
        frame.takeHanded();

        struct Case
        {
            // Starts at the message type; the lambda above puts the model's frame around it.
            std::vector<int> bytes;
            std::vector<RoutePage> pages;
        };
        // For type 0x19 a second byte of 1 leaves out the settings page, while 0 or no byte at all
        // includes it. For type 0x24 it is the other way round for the live page: 1 brings it in
        // and 0 leaves it out. The preset page is in each row, and last.
        const Case cases[] = {
            { { 0x19, 1 }, { RoutePage::preset } },
            { { 0x19, 0 }, { RoutePage::settings, RoutePage::preset } },
            { { 0x19 }, { RoutePage::settings, RoutePage::preset } },
            { { 0x1A, 1 }, { RoutePage::preset } },
            { { 0x25, 3 }, { RoutePage::live, RoutePage::preset } },
            { { 0x24, 0, 1, 2, 3, 4, 5, 6, 7 }, { RoutePage::preset } },
            { { 0x24, 1, 1, 2, 3, 4, 5, 6, 40 }, { RoutePage::live, RoutePage::preset } },
            { { 0x0A, 2 }, { RoutePage::settings, RoutePage::preset } },
            { { 0x03, 5 }, { RoutePage::preset } }, // too short for a name: the labels stay
        };
        for (const auto& c : cases)
        {
            const auto message = sysEx (104, c.bytes);
            // The length given is 12 whatever the real size, and the pages must be handed the same
            // 12. This shows that the frame passes the number on and does not work it out again.
            frame.handleIncomingMidi (message, 12);
            std::vector<Handed> expected;
            for (const auto page : c.pages)
                expected.push_back ({ page, DeviceProbe::bytesOf (message), 12 });
            EXPECT_EQ (frame.takeHanded(), expected) << std::hex << c.bytes[0];
        }

        EXPECT_TRUE (button (frame, Control::program).getToggleState());
        EXPECT_EQ (text (frame, Control::patchName), "Deep Pad");
        // The assignment named scales 1 to 6 and number 40, which has no name; the live page then
        // gave the slider its chord buttons' names, the last one kept.
        EXPECT_EQ (
            frame.get<WendraTextSlider> (Control::textSlider1).getValueTexts(),
            (juce::StringArray { "1 - CUSTOM", "2 - MAJOR", "3 - NATURAL MINOR", "4 - DIMINISHED",
                                 "5 - MAJOR AUGMENTED", "6 - BLUES PENTATONC", "7 - MELODIC MINOR", "8 - BLUES" }));

        // Frames too short for a type are dropped.
        frame.handleIncomingMidi (
            juce::MidiMessage::createSysExMessage (std::vector<juce::uint8> { 0x00, 0x51, 0x56, 0x68 }.data(), 4), 4);
        // The last of the four bytes, 0x68, is 104, the model number used above, so the frame ends
        // just where the message type would stand.
        EXPECT_TRUE (frame.takeHanded().empty());
    }
    {
        WendraRig rig;
        auto& frame = *rig.frame;
        auto& presetSection = frame.get<WendraPresetSection> (Control::presetPage);
        auto& modulation = frame.get<WendraModSection> (Control::modulationPage);
        modulation.getSlotSwitch (2).setToggleState (false, juce::dontSendNotification);

        // Lights the first patch and the first sequence alike, so the checks can show that a
        // sequence name clears only the sequence side.
        for (int kind : { 0, 1 })
            presetSection.area (kind).device[0]->innerButton.setToggleState (true, juce::dontSendNotification);
        rig.fromInstrument ({ SimulatedWendraTovinDumps::wendraName (0x11, 3, 15, "Long Run") });
        // Here a bank holds 16, so bank 3 and place 15 give 3 * 16 + 15 = 63, shown with two
        // digits.
        EXPECT_EQ (text (frame, Control::sequenceNumber), "63");
        EXPECT_EQ (text (frame, Control::sequenceName), "Long Run");
        EXPECT_FALSE (presetSection.area (1).device[0]->innerButton.getToggleState())
            << "the sequences are highlighted";
        EXPECT_TRUE (presetSection.area (0).device[0]->innerButton.getToggleState()) << "the patches are not";
        EXPECT_EQ (slotsOn (modulation), 7) << "a sequence name leaves the slots alone";

        OwedAnswers::Asker presetPage (*rig.state().owedAnswers());
        // Asks for sequence names of bank 0, which covers the name sent next, so the bar keeps
        // "Long Run".
        presetPage.ask ({ OwedAnswers::Kind::sequenceNames, 0 }, 2000.0);
        rig.fromInstrument ({ SimulatedWendraTovinDumps::wendraName (0x11, 0, 0, "Other") });
        EXPECT_EQ (text (frame, Control::sequenceName), "Long Run");

        const auto scales = sysEx (120, { 0x24, 1, 2, 3 });
        EXPECT_EQ (rig.fromInstrument ({ scales }),
                   (std::vector<Handed> {
                       { RoutePage::live, DeviceProbe::bytesOf (scales), scales.getRawDataSize() - 2 },
                       { RoutePage::preset, DeviceProbe::bytesOf (scales), scales.getRawDataSize() - 2 } }));
        const auto report = sysEx (120, { 0x19, 1 });
        EXPECT_EQ (rig.fromInstrument ({ report }),
                   (std::vector<Handed> {
                       { RoutePage::preset, DeviceProbe::bytesOf (report), report.getRawDataSize() - 2 } }));
        // Covers the whole block: neither the names, the open ask nor the routed messages made the
        // frame send anything to the instrument.
        EXPECT_TRUE (rig.sent().empty());
    }
}
