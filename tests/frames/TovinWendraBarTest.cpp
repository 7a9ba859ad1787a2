// What the Wendra and Tovin synthesizer 2.0 frames' own controls send, byte for byte, to simulated
// instruments: requests, commands, switches, stepping, sliders and renaming.

#include "library/device/LocalTovinSynth2FileManager.h"
#include "library/device/LocalWendraFileManager.h"
#include "support/gui/TovinWendraFrameRig.h"

using namespace TovinWendraFrameRig;

namespace
{
// Drives the two frames' own buttons and sliders and compares the MIDI bytes that a rig collects
// with literal expectations. Table rows pair an action with its bytes, and one checker runs them
// in order on a single frame, so a row starts from the state its predecessors left. Reading the
// rig's bytes also clears them, which limits each comparison to what was sent since the last read.
// The renaming tests follow one path: SAVE opens it, stepping picks a number, and a second SAVE
// writes the name while EXIT drops it.
Bytes sysEx (int model, std::vector<int> bytes)
{
    return DeviceProbe::bytesOf (SimulatedModels::frame (model, std::move (bytes)));
}

/** A control's action and the bytes it sends. */
template <typename FrameType>
struct Action
{
    const char* what;
    std::function<void (FrameType&)> act;
    // An empty list is a claim too: the action must send nothing, as with a second click on PATCH.
    std::vector<Bytes> sent;
};

// Runs the rows in the order given, and that order matters: "ARP off" is the same click as "ARP
// on" and depends on it. A failed row is reported by its name and the rows after it still run.
template <typename RigType, typename FrameType>
void checkActions (RigType& rig, const std::vector<Action<FrameType>>& actions)
{
    for (const auto& action : actions)
    {
        action.act (*rig.frame);
        EXPECT_EQ (rig.sent(), action.sent) << action.what;
    }
}

// The control is captured by value because the returned function is stored in a table and outlives
// this call. FrameType appears only in the result, so callers must name it.
template <typename FrameType>
std::function<void (FrameType&)> clicking (Control control)
{
    return [control] (FrameType& frame) { click (frame, control); };
}

// The synchronous notification runs the slider's listeners before setValue returns, so the message
// is out when the checker reads the rig. A slider notifies only on a change, so a row must use a
// value that differs from the current one.
template <typename FrameType>
std::function<void (FrameType&)> sliding (Control control, double value)
{
    return [control, value] (FrameType& frame)
    { frame.template get<juce::Slider> (control).setValue (value, juce::sendNotificationSync); };
}
} // namespace

TEST (WendraFrame, ItsControlsSendTheirMessages)
{
    WendraRig rig;
    // Channels count from 1, so 11 becomes the low nibble 0x0A: controller messages start with
    // 0xBA and program changes with 0xCA.
    rig.states.handle->midiChannel = 11; // the frame's own channel messages carry it already
    using F = RecordingFrame<WendraSection>;

    // The text sliders send spread values, not positions: clock division 7 goes out as 7 * 16 =
    // 112 and octave position 3 as 3 * 32 = 96. The stepping rows work in pairs: minus wraps patch
    // 0 to 127, and plus then wraps it back to 0. Sequences do the same between 0 and 63.
    checkActions<WendraRig, F> (
        rig,
        {
            { "INIT", clicking<F> (Control::init), { sysEx (120, { 0x1C, 0 }) } },
            { "RAND", clicking<F> (Control::rand), { sysEx (120, { 0x64, 0 }) } },
            { "ARP on", clicking<F> (Control::arp), { { 0xBA, 58, 127 } } },
            { "ARP off", clicking<F> (Control::arp), { { 0xBA, 58, 0 } } },
            { "SUSTAIN", clicking<F> (Control::sustain), { { 0xBA, 64, 127 } } },
            { "LFO1", clicking<F> (Control::lfo1Sync), { { 0xBA, 52, 127 } } },
            { "LFO2", clicking<F> (Control::lfo2Sync), { { 0xBA, 54, 127 } } },
            { "DELAY", clicking<F> (Control::delaySync), { { 0xBA, 55, 127 } } },
            { "volume", sliding<F> (Control::volume, 64.0), { { 0xBA, 7, 64 } } },
            { "clock division 1/2", sliding<F> (Control::textSlider0, 7.0), { { 0xBA, 61, 112 } } },
            { "direction BACK-NOTE", sliding<F> (Control::textSlider1, 4.0), { { 0xBA, 60, 85 } } },
            { "direction PEND-NOTE", sliding<F> (Control::textSlider1, 5.0), { { 0xBA, 60, 106 } } },
            { "octave 4", sliding<F> (Control::textSlider2, 3.0), { { 0xBA, 59, 96 } } },
            { "patch - at 0", clicking<F> (Control::patchMinus), { { 0xCA, 127 } } },
            { "patch + at 127", clicking<F> (Control::patchPlus), { { 0xCA, 0 } } },
            { "PATCH asks for bank 0 once", clicking<F> (Control::patchMode), { sysEx (120, { 0x07, 0 }) } },
            { "PATCH again", clicking<F> (Control::patchMode), {} },
            { "SEQ asks for bank 0 once", clicking<F> (Control::sequenceMode), { sysEx (120, { 0x12, 0 }) } },
            { "SEQ again", clicking<F> (Control::sequenceMode), {} },
            { "sequence - at 0", clicking<F> (Control::sequenceMinus), { { 0xBA, 0, 63 } } },
            { "sequence + at 63", clicking<F> (Control::sequencePlus), { { 0xBA, 0, 0 } } },
            { "CLEAR SEQ", clicking<F> (Control::clearSequence), { sysEx (120, { 0x1C, 1 }) } },
            { "bank requests are limited",
              [] (F& frame)
              {
                  // A bank out of range on either side becomes the last one of its kind: 9 turns
                  // into patch bank 7, and -1 turns into sequence bank 3, not 0.
                  frame.requestBank (9);
                  frame.requestPresetNames (-1);
              },
              { sysEx (120, { 0x07, 7 }), sysEx (120, { 0x12, 3 }) } },
        });

    auto& frame = *rig.frame;
    // RAND is a momentary button: unlike the ARP and sync switches, it does not stay lit after its
    // click.
    EXPECT_FALSE (button (frame, Control::rand).getToggleState());
    // The sync switches clicked in the table also have to reach the pages that show their effect,
    // not just the instrument.
    EXPECT_TRUE (frame.get<TovinWendraLfoPage> (Control::lfo1Page).isClockSynced());
    EXPECT_TRUE (frame.get<TovinWendraFxPage> (Control::effectsPage).isDelaySynced());
    // The last sequence step wrapped 63 to 0, which is bank 0, slot 0.
    EXPECT_EQ (rig.state().sequenceBank, 0);
    EXPECT_EQ (rig.state().sequenceSlot, 0);
    // Nothing in this test answers the name requests, so both kinds must still be waiting for a
    // reply.
    EXPECT_TRUE (rig.state().owedAnswers()->owes (OwedAnswers::Kind::patchNames));
    EXPECT_TRUE (rig.state().owedAnswers()->owes (OwedAnswers::Kind::sequenceNames));
    // The first opening of each view showed the names of local bank 1 of its kind.
    auto& presetSection = frame.get<WendraPresetSection> (Control::presetPage);
    const auto library = LocalWendraFileManager::open (PresetLibraryLocation::get());
    EXPECT_EQ (presetSection.area (0).local[15]->getShownName(), library->getPatchName (0, 15));
    EXPECT_EQ (presetSection.area (1).local[15]->getShownName(), library->getSequenceName (0, 15));

    // The live page followed the sliders' arpeggiator messages: 4 OCT is lit.
    EXPECT_TRUE (frame.get<WendraLiveSection> (Control::livePage).getOctaveRangeButton (3).getToggleState());
}

TEST (WendraFrame, SteppingStoresTheNewNumberInTheStateObject)
{
    WendraRig rig;
    auto& frame = *rig.frame;

    // Bank 7, slot 15 is 7 * 16 + 15 = 127, the last patch, so one step up wraps to 0 and one step
    // down returns.
    rig.state().patchBank = 7;
    rig.state().patchSlot = 15;
    click (frame, Control::patchPlus);
    EXPECT_EQ (std::make_pair (rig.state().patchBank, rig.state().patchSlot), std::make_pair (0, 0));
    click (frame, Control::patchMinus);
    EXPECT_EQ (std::make_pair (rig.state().patchBank, rig.state().patchSlot), std::make_pair (7, 15));
    // Starts away from both ends: 2 * 16 + 9 = 41 steps to 42, and the bank stays as it is.
    rig.state().patchBank = 2;
    rig.state().patchSlot = 9;
    click (frame, Control::patchPlus);
    EXPECT_EQ (std::make_pair (rig.state().patchBank, rig.state().patchSlot), std::make_pair (2, 10));
    // One read covers the three clicks, so this checks their order as well. The channel is left at
    // its default here, hence 0xC0.
    EXPECT_EQ (rig.sent(), (std::vector<Bytes> { { 0xC0, 0 }, { 0xC0, 127 }, { 0xC0, 42 } }));
    // The labels wait for the instrument's name reply.
    EXPECT_EQ (text (frame, Control::patchNumber), "000");
}

TEST (TovinSynth2Frame, ItsControlsSendTheirMessages)
{
    TovinSynth2Rig rig;
    auto& frame = *rig.frame;
    using F = RecordingFrame<TovinSynth2Section>;

    // This model has 64 patches in 8 banks of 8, so minus at 0 gives 63. The scale names count
    // from 1 and the slider from 0: scale 3 is position 2 and goes out as 2 * 16 = 32.
    checkActions<TovinSynth2Rig, F> (
        rig,
        {
            { "INIT", clicking<F> (Control::init), { sysEx (104, { 0x1C, 0 }) } },
            { "RAND", clicking<F> (Control::rand), { sysEx (104, { 0x64, 0 }) } },
            { "PROGRAM on", clicking<F> (Control::program), { sysEx (104, { 0x1A, 1 }) } },
            { "PROGRAM off", clicking<F> (Control::program), { sysEx (104, { 0x1A, 0 }) } },
            { "ARP", clicking<F> (Control::arp), { { 0xB0, 58, 127 } } },
            { "root note", sliding<F> (Control::textSlider0, 64.0), { { 0xB0, 79, 64 } } },
            { "scale 3", sliding<F> (Control::textSlider1, 2.0), { { 0xB0, 73, 32 } } },
            { "scale 8", sliding<F> (Control::textSlider1, 7.0), { { 0xB0, 73, 112 } } },
            { "- at 0", clicking<F> (Control::patchMinus), { { 0xC0, 63 } } },
            { "+ at 63", clicking<F> (Control::patchPlus), { { 0xC0, 0 } } },
            { "name button asks for bank 0 once",
              clicking<F> (Control::patchNameButton),
              { sysEx (104, { 0x07, 0 }) } },
            { "name button again", clicking<F> (Control::patchNameButton), {} },
            { "bank requests are limited",
              [] (F& f)
              {
                  // Both 8 and -2 become the last bank, 7, while 6 is in range and passes
                  // unchanged.
                  f.requestBank (8);
                  f.requestBank (-2);
                  f.requestBank (6);
              },
              { sysEx (104, { 0x07, 7 }), sysEx (104, { 0x07, 7 }), sysEx (104, { 0x07, 6 }) } },
        });

    EXPECT_TRUE (button (frame, Control::patchNameButton).getToggleState());
    auto& presetSection = frame.get<TovinSynth2PresetSection> (Control::presetPage);
    EXPECT_TRUE (presetSection.isVisible());
    const auto library = LocalTovinSynth2FileManager::open (PresetLibraryLocation::get());
    for (int slot = 0; slot < 8; ++slot)
        EXPECT_EQ (presetSection.area (0).local[slot]->getShownName(), library->getPatchName (0, slot)) << slot;
}

TEST (TovinWendraFrames, RenamingWritesTheNameUnderTheChosenNumberAndExitRestoresTheCurrentOne)
{
    struct Case
    {
        const char* what;
        juce::String typed;
        std::vector<int> stored; // the characters that reach the instrument
    };
    // The second name shows the order of the two rules: the accented letter is dropped first and
    // the rest is then cut to 16 characters, "Caf", a space and 12 times z. Cutting first would
    // leave only 15.
    const Case cases[] = {
        { "plain", "Warm Pad", { 'W', 'a', 'r', 'm', ' ', 'P', 'a', 'd' } },
        { "accented and long",
          juce::String::fromUTF8 ("Caf\xc3\xa9 ") + juce::String::repeatedString ("z", 200),
          { 'C', 'a', 'f', ' ', 'z', 'z', 'z', 'z', 'z', 'z', 'z', 'z', 'z', 'z', 'z', 'z' } },
    };

    for (const auto& c : cases)
    {
        // Each name gets a fresh rig, so no chosen number or open editor carries over.
        TovinSynth2Rig rig;
        auto& frame = *rig.frame;
        auto& presetSection = frame.get<TovinSynth2PresetSection> (Control::presetPage);
        auto& name = frame.get<juce::Label> (Control::patchName);
        // Bank 7, slot 7 is patch 7 * 8 + 7 = 63, the last one, so the first step up wraps.
        rig.state().patchBank = 7;
        rig.state().patchSlot = 7;
        rig.state().patchName = "Current";

        // The first SAVE only opens the renaming; the write comes with the second.
        click (frame, Control::save);
        EXPECT_TRUE (button (frame, Control::exit).isVisible());
        EXPECT_FALSE (presetSection.isEnabled());

        click (frame, Control::patchPlus); // 63 -> 0
        click (frame, Control::patchPlus);
        EXPECT_EQ (text (frame, Control::patchNumber), "001");
        EXPECT_EQ (text (frame, Control::patchName), "Init Patch 001");

        // During renaming this button opens the name's editor rather than asking for a bank's
        // names.
        click (frame, Control::patchNameButton);
        // This must stop the test on failure, because the next line uses the editor through the
        // pointer.
        ASSERT_NE (name.getCurrentTextEditor(), nullptr) << c.what;
        name.getCurrentTextEditor()->setText (c.typed);
        // Passing false keeps the typed text; true would discard it.
        name.hideEditor (false);
        EXPECT_EQ (name.getText().length(), (int) c.stored.size()) << c.what;

        click (frame, Control::save);
        // Written out by hand instead of through sysEx, so the framing is checked too: 0x68 is
        // model 104, and the last byte before the name is the chosen number, 1.
        Bytes expected { 0xF0, 0x00, 0x51, 0x56, 0x68, 0x08, 0x41, 1 };
        expected.insert (expected.end(), c.stored.begin(), c.stored.end());
        expected.push_back (0xF7);
        // A single message is expected, which also proves that stepping and editing sent nothing
        // while renaming.
        EXPECT_EQ (rig.sent(), std::vector<Bytes> { expected }) << c.what;
        EXPECT_TRUE (presetSection.isEnabled());
        EXPECT_FALSE (button (frame, Control::exit).isVisible());
        // The name went to patch 1, but the current patch is still 63.
        EXPECT_FALSE (presetSection.area (0).device[0]->innerButton.getToggleState()) << "bank 7 is not the shown bank";

        // EXIT after browsing shows the current patch again and sends nothing.
        click (frame, Control::save);
        click (frame, Control::patchMinus);
        click (frame, Control::exit);
        EXPECT_EQ (text (frame, Control::patchNumber), "063");
        EXPECT_EQ (text (frame, Control::patchName), "Current");
        EXPECT_FALSE (button (frame, Control::save).getToggleState());
        EXPECT_TRUE (presetSection.isEnabled());
        // The last read was before the second renaming, so this covers its SAVE, step and EXIT.
        EXPECT_TRUE (rig.sent().empty());
    }
}

TEST (WendraFrame, RenamingASequenceNumbersItsUserNameAndWritesItAsASequence)
{
    WendraRig rig;
    auto& frame = *rig.frame;
    // Bank 3, slot 15 is sequence 3 * 16 + 15 = 63, the last one.
    rig.state().sequenceBank = 3;
    rig.state().sequenceSlot = 15;
    click (frame, Control::sequenceMode);
    // Drops the bank request that the mode switch sent, so the final comparison sees only the
    // write.
    rig.sent();
    frame.setSequenceNameLabel ("User Seq 63");
    auto& presetSection = frame.get<WendraPresetSection> (Control::presetPage);
    auto& firstSlot = presetSection.area (1).device[0]->innerButton;
    // Lit by hand and without a message, so that the check at the end can see the frame put it
    // out.
    firstSlot.setToggleState (true, juce::dontSendNotification);

    click (frame, Control::save);
    // Wraps 63 to 0, and the number at the end of the user name has to follow, from "User Seq 63"
    // to "User Seq 00".
    click (frame, Control::sequencePlus);
    EXPECT_EQ (text (frame, Control::sequenceNumber), "00");
    EXPECT_EQ (text (frame, Control::sequenceName), "User Seq 00");
    click (frame, Control::save);
    EXPECT_EQ (rig.sent(), std::vector<Bytes> {
                               sysEx (120, { 0x13, 0x41, 0, 'U', 's', 'e', 'r', ' ', 'S', 'e', 'q', ' ', '0', '0' }) });
    EXPECT_FALSE (firstSlot.getToggleState())
        << "the highlight follows the current sequence, 63, not in the shown bank";
}
