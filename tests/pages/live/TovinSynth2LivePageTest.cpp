// The Tovin synthesizer 2.0 live page on its real frame and a simulated instrument: what each
// control sends, tap tempo on the driven clock, what the instrument's messages show (and that they
// are not echoed), the performance slots over the patch image, and pictures of both layouts.

#include "pages/TovinSynth2Pages.h"
#include "support/LogCapture.h"
#include "support/MessagePump.h"
#include "support/gui/GroupFrames.h"
#include "support/gui/LivePageChecks.h"
#include "support/gui/MouseEvents.h"
#include "support/gui/Pictures.h"
#include "support/gui/SmallScreen.h"
#include "support/gui/TovinWendraFrameRig.h"
#include "support/models/SimulatedModels.h"

#include <gtest/gtest.h>

using namespace TovinWendraFrameRig;
using namespace LivePageChecks;

namespace
{
// Gives bytes to compare with what the page sent, while the function below gives the same frame as
// a message to feed in through receive().
Bytes tovinSynth2SysEx (const std::vector<int>& data)
{
    return DeviceProbe::bytesOf (SimulatedModels::frame (0x68, data));
}

juce::MidiMessage tovinSynth2SysExMessage (const std::vector<int>& data) { return SimulatedModels::frame (0x68, data); }

// Reads the sliders as whole numbers so that all eight can be compared with one list.
std::vector<int> noteValues (TovinSynth2LiveSection& page)
{
    std::vector<int> notes;
    for (int i = 0; i < 8; ++i)
        notes.push_back ((int) page.getNoteSlider (i).getValue());
    return notes;
}

struct TovinSynth2LivePage : ::testing::Test
{
    // The page needs a size before any test clicks or drags on it, since mouse positions come from
    // the layout.
    TovinSynth2LivePage() { rig.frame->setBounds (0, 0, 1280, 720); }

    TovinSynth2LiveSection& page() { return rig.frame->get<TovinSynth2LiveSection> (Control::livePage); }

    void receive (const std::vector<juce::MidiMessage>& messages) { rig.fromInstrument (messages); }

    TovinSynth2Rig rig;
};
} // namespace

// The cases share one page and build on each other, so their order matters. The scale list edits
// button 1 because MAJOR was clicked just before, and note 2 can be dragged only after CUSTOM.
TEST_F (TovinSynth2LivePage, EveryControlSendsItsMessage)
{
    struct Case
    {
        const char* what;
        std::function<void (TovinSynth2LiveSection&)> act;
        std::vector<Bytes> expected;
    };
    // Signed values are sent with 63 added: -10 on FINE becomes 53. The custom note is sent as its
    // distance from the root, which an earlier case set to 62: 57 - 62 = -5, and -5 + 63 = 58, or
    // 0x3A.
    const Case cases[] {
        { "odd tempo",
          [] (auto& p) { p.getTempoSlider().setValue (121, juce::sendNotificationSync); },
          { ccBytes (76, 40), ccBytes (77, 64) } },
        { "even tempo",
          [] (auto& p) { p.getTempoSlider().setValue (200, juce::sendNotificationSync); },
          { ccBytes (76, 80), ccBytes (77, 0) } },
        { "mod wheel",
          [] (auto& p) { p.getModWheel().setValue (99, juce::sendNotificationSync); },
          { ccBytes (1, 99) } },
        { "pitch bend",
          [] (auto& p) { p.getPitchBendWheel().setValue (-8192, juce::sendNotificationSync); },
          { { 0xE0, 0, 0 } } },
        { "key", [] (auto& p) { p.getKeyboardState().noteOn (1, 60, 1.0f); }, { { 0x90, 60, 127 } } },
        { "key release", [] (auto& p) { p.getKeyboardState().noteOff (1, 60, 0.0f); }, { { 0x80, 60, 0 } } },
        { "root", [] (auto& p) { dragTo (p.getRootNoteSlider(), 62); }, { ccBytes (79, 62) } },
        { "MAJOR", [] (auto& p) { clickOn (p.getChordButton (1)); }, { ccBytes (73, 16) } },
        { "scale of button 1",
          [] (auto& p) { p.getScaleList().setSelectedItemIndex (9, juce::sendNotificationSync); },
          { tovinSynth2SysEx ({ 0x24, 0x01, 9, 2, 3, 4, 5, 6, 7 }) } },
        { "CUSTOM", [] (auto& p) { clickOn (p.getChordButton (0)); }, { ccBytes (73, 0) } },
        { "custom note 2 a fifth down",
          [] (auto& p) { dragTo (p.getNoteSlider (2), 57); },
          { tovinSynth2SysEx ({ 0x25, 0x02, 2, 0x3A }) } },
        { "slot 0 on CUTOFF", [] (auto& p) { dragTo (p.getSlotValueSlider (0), 100); }, { ccBytes (34, 100) } },
        { "slot 5 on signed FINE", [] (auto& p) { dragTo (p.getSlotValueSlider (5), -10); }, { ccBytes (31, 53) } },
    };
    for (auto& c : cases)
    {
        c.act (page());
        // Each comparison expects this case's messages alone, so sent() has to hand over what came
        // since the last call.
        EXPECT_EQ (rig.sent(), c.expected) << c.what;
    }
    EXPECT_EQ (noteValues (page())[2], 57);
    EXPECT_TRUE (page().getNoteSlider (0).isEnabled()) << "CUSTOM lets the user set the notes";
    // The scale picked from the list, number 9, has replaced MAJOR as the label of button 1.
    EXPECT_EQ (page().getChordButton (1).getButtonText(), "MINOR PENTATONIC");
}

TEST_F (TovinSynth2LivePage, ChordButtonsShowTheirScaleOverTheRoot)
{
    clickOn (page().getChordButton (1));
    EXPECT_EQ (noteValues (page()), (std::vector<int> { 60, 62, 64, 65, 67, 69, 71, 72 }));
    // A scale sets the notes itself, so the sliders are locked until CUSTOM is chosen.
    EXPECT_FALSE (page().getNoteSlider (0).isEnabled());
    EXPECT_EQ (page().getScaleList().getSelectedItemIndex(), 1);

    // A note slider stops 63 semitones from the root.
    clickOn (page().getChordButton (0));
    rig.sent();
    page().getNoteSlider (3).setValue (0, juce::sendNotificationSync);
    pumpPendingMessages();
    EXPECT_EQ (page().getNoteSlider (3).getValue(), 0.0) << "60 - 63 is below 0: the bound is 0";
    // Moving the root moves the bound with it: 100 - 63 = 37, so the 10 set below is held at 37.
    receive ({ ccMessage (79, 100) });
    page().getNoteSlider (3).setValue (10, juce::sendNotificationSync);
    pumpPendingMessages();
    EXPECT_EQ (page().getNoteSlider (3).getValue(), 37.0);
}

TEST_F (TovinSynth2LivePage, TapTempoOnTheDrivenClock) { checkTapTempo (rig, page().getTapButton()); }

TEST_F (TovinSynth2LivePage, TheInstrumentsMessagesMoveTheControlsWithoutEcho)
{
    // The starting coarse code of 40 gives 40 + 2 * 40 = 120, and a fine code of 0 adds nothing.
    receive ({ ccMessage (77, 0) });
    EXPECT_EQ (page().getTempoSlider().getValue(), 120.0) << "a lone fine code keeps 120";
    receive ({ ccMessage (76, 40), ccMessage (77, 64) });
    EXPECT_EQ (page().getTempoSlider().getValue(), 121.0);

    // Slot 5 shows FINE, which is signed, so 70 reads as 70 - 63 = 7. Slot 0 is unsigned and shows
    // 11 as it came.
    receive ({ ccMessage (31, 70), ccMessage (34, 11) });
    EXPECT_EQ (page().getSlotValueSlider (5).getValue(), 7.0);
    EXPECT_EQ (page().getSlotValueSlider (0).getValue(), 11.0);

    // The button number is the value divided by 16: 32 selects button 2, and the scale list
    // follows it.
    receive ({ ccMessage (73, 32) });
    EXPECT_TRUE (page().getChordButton (2).getToggleState());
    EXPECT_EQ (page().getScaleList().getSelectedItemIndex(), 2);
    // The chosen scale stays and is laid over the new root, so the notes start at 48 and end an
    // octave up at 60.
    receive ({ ccMessage (79, 48) });
    EXPECT_EQ (noteValues (page()), (std::vector<int> { 48, 50, 51, 53, 55, 56, 58, 60 }));

    // The seven bytes after 0x24, 0x01 are scale numbers for buttons 1 to 7. Button 0 is CUSTOM
    // and has none, which is why the loop below reads button i + 1.
    receive ({ tovinSynth2SysExMessage ({ 0x24, 0x01, 2, 5, 0x0a, 0x0b, 0x13, 0x1c, 0 }) });
    const char* names[] { "NATURAL MINOR", "BLUES PENTATONC", "BLUES", "ROCK 'N' ROLL", "IONIAN", "5THS", "CHROMATIC" };
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ (page().getChordButton (i + 1).getButtonText(), names[i]);
    // The frame's scale slider names them from the same table of 29 scales.
    receive ({ tovinSynth2SysExMessage ({ 0x24, 0x01, 7, 28, 0x0a, 0x0b, 0x13, 0x1c, 0 }) });
    // Entry 0 is the CUSTOM button, so here both sides use the same index and the text counts from
    // 1. The message above uses 28, the last number of the table.
    const auto sliderTexts = rig.frame->get<WendraTextSlider> (Control::textSlider1).getValueTexts();
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ (sliderTexts[i], juce::String (i + 1) + " - " + page().getChordButton (i).getButtonText()) << i;
    EXPECT_EQ (page().getChordButton (1).getButtonText(), "HARMONIC MINOR");

    // The offsets are sent with 63 added, so 63 to 70 mean 0 to 7 semitones above the root. The
    // root is still 48 from the earlier message, which gives 48 to 55.
    receive ({ ccMessage (73, 0), tovinSynth2SysExMessage ({ 0x25, 0x02, 63, 64, 65, 66, 67, 68, 69, 70 }) });
    EXPECT_EQ (noteValues (page()), (std::vector<int> { 48, 49, 50, 51, 52, 53, 54, 55 }));

    // Checked once at the end, so it covers every message received in this test.
    EXPECT_TRUE (rig.sent().empty());
}

TEST_F (TovinSynth2LivePage, BadInputIsIgnored)
{
    // MAJOR is selected first to give the page known labels and notes that a wrongly accepted
    // message would change.
    receive ({ ccMessage (73, 16) });
    const auto notes = noteValues (page());
    struct Case
    {
        const char* what;
        std::vector<int> data;
    };
    // A scale message needs seven values and has six here; an offset message needs eight and has
    // seven. The whole message is dropped, with no part of it applied.
    const Case cases[] {
        { "scales one byte short", { 0x24, 0x01, 3, 3, 3, 3, 3, 3 } },
        { "offsets one byte short", { 0x25, 0x02, 0, 0, 0, 0, 0, 0, 0 } },
    };
    for (auto& c : cases)
    {
        receive ({ tovinSynth2SysExMessage (c.data) });
        EXPECT_EQ (page().getChordButton (1).getButtonText(), "MAJOR") << c.what;
        EXPECT_EQ (noteValues (page()), notes) << c.what;
    }

    // A scale number outside the table leaves that button as it was.
    receive ({ tovinSynth2SysExMessage ({ 0x24, 0x01, 29, 8, 8, 8, 8, 8, 8 }) });
    EXPECT_EQ (page().getChordButton (1).getButtonText(), "MAJOR");
    // The other bytes of the same message still count: button 2 takes scale 8 although the 29 for
    // button 1 was refused.
    EXPECT_EQ (page().getChordButton (2).getButtonText(), "MAJOR PENTATONIC");
    EXPECT_TRUE (rig.sent().empty());
}

TEST_F (TovinSynth2LivePage, SlotSelectorsReadThePatchImage)
{
    auto& selector = page().getSlotSelector (0);
    auto& value = page().getSlotValueSlider (0);

    dragTo (selector, 5); // FINE: signed, but no dump has filled the image yet
    // The range changes with the parameter even when there is no stored value to show.
    EXPECT_EQ (value.getMinimum(), -63.0);
    EXPECT_EQ (value.getValue(), 0.0) << "the value stays";

    // FINE's position gets 70 and all others 1, so a lookup at a wrong position would not show the
    // expected 7.
    rig.state().patchImage.resize (TovinSynth2::patchValueCount);
    for (int position = 0; position < TovinSynth2::patchValueCount; ++position)
        rig.state().patchImage.set (position,
                                    (juce::uint16) (TovinSynth2::patchDumpCcNumbers[(size_t) position] == 31 ? 70 : 1));
    // The selector already stands on 5, so it has to leave and come back for the value to be
    // looked up again.
    dragTo (selector, 6);
    dragTo (selector, 5);
    EXPECT_EQ (value.getValue(), 7.0);

    dragTo (selector, 35); // VELO DEPTH, CC 62: not a patch controller
    // With no position in the patch image for CC 62, the slider keeps the 7 it showed before.
    EXPECT_EQ (value.getValue(), 7.0);
    EXPECT_TRUE (rig.sent().empty()) << "choosing a parameter sends nothing";
}

TEST_F (TovinSynth2LivePage, AReassignedSlotShowsWhatTheInstrumentLastSentOfItsParameter)
{
    auto& selector = page().getSlotSelector (0);
    auto& value = page().getSlotValueSlider (0);
    // With 70 everywhere the image alone would show 70 - 63 = 7, which sets it apart from the 27
    // expected from the later message.
    rig.state().patchImage.resize (TovinSynth2::patchValueCount);
    for (int position = 0; position < TovinSynth2::patchValueCount; ++position)
        rig.state().patchImage.set (position, (juce::uint16) 70);

    // FINE (CC 31) turned on the instrument while the slot shows another parameter; a bank select
    // touches neither position without a control.
    dragTo (selector, 6);
    // Sent while slot 0 shows parameter 6, so its slider cannot be what remembers the 90.
    receive ({ ccMessage (31, 90), ccMessage (0, 3) });
    dragTo (selector, 5);
    EXPECT_EQ (value.getValue(), 90.0 - 63.0);
    // The image entry keeps its 70: the newer value shown by the slot was not written here.
    EXPECT_EQ (rig.state().patchImage[45], 70);
    EXPECT_TRUE (rig.sent().empty());
}

TEST_F (TovinSynth2LivePage, EveryControlLiesWhollyInARoundedFrameAtEveryWindowSize)
{
    // The small layout leaves its zoom buttons unframed: no control may reach past a frame.
    expectEachControlInAFrameAtEveryWindowSize (
        page(), Framed::controlsUnderAFrame, [this] (bool editing) { page().setAnimationEditModeForTest (editing); });
}

TEST_F (TovinSynth2LivePage, Pictures)
{
    ContactSheet images;
    page().setVisible (true);
    // Gives four pictures, two per mode, laid out in two columns. Nothing is compared here; the
    // sheet is for looking at.
    for (bool editing : { false, true })
    {
        page().setAnimationEditModeForTest (editing);
        const juce::String mode = editing ? ", animation rows (test mode)" : "";
        page().setBounds (0, 0, 1100, 620);
        images.push_back ({ "normal" + mode, snapshotOf (page()) });
        // Lives until the end of the loop body, so it is in force for the small picture and gone
        // before the next normal one. The bounds are set after it so that the layout runs under
        // it.
        SmallScreen small;
        page().setBounds (0, 0, 800, 451);
        images.push_back ({ "small" + mode, snapshotOf (page()) });
    }
    writeContactSheet ("TovinSynth2LivePage", images, 2);
}

TEST_F (TovinSynth2LivePage, AnimationRowsFollowTheInstrumentWhileHidden)
{
    auto& rows = page().getAnimationRows();
    // 0x13 sets lanes 1 and 2 (bits 0 and 1) and the mute (0x10). The bar length steps by 32, so
    // 70 falls in 64 to 95 and selects bar button 2.
    receive ({ ccMessage (68, 0x13), ccMessage (67, 70), ccMessage (81, 46), ccMessage (82, 21) });
    const bool lanesOn[] { true, true, false, false };
    for (int lane = 0; lane < 4; ++lane)
        EXPECT_EQ (rows.lane (lane).getToggleState(), lanesOn[lane]) << lane;
    EXPECT_TRUE (rows.mute().getToggleState());
    EXPECT_TRUE (rows.bar (2).getToggleState());
    // The bar length applies to all four rows at once, though they are hidden.
    for (int row = 0; row < 4; ++row)
        EXPECT_EQ (rows.graph (row).getNumSteps(), 32);
    EXPECT_EQ (rows.target (1).getValue(), 31.0) << "MOD-EG RELEASE";
    EXPECT_EQ (rows.target (2).getValue(), 0.0) << "a controller that is not animated shows -";

    // The loop indicator blinks on the device's timers.
    receive ({ ccMessage (71, 127) });
    EXPECT_TRUE (rows.loop().getToggleState());
    const auto onColour = [&] { return rows.loop().findColour (juce::TextButton::buttonOnColourId).getARGB(); };
    // The colour changes every 500 ms of the driven clock, so two advances give one full blink and
    // the test does not wait in real time.
    rig.clock().advance (500);
    EXPECT_EQ (onColour(), 0xff373737u);
    rig.clock().advance (500);
    EXPECT_EQ (onColour(), 0xff1b8cccu);
    // A value of 0 ends the blinking as well as the toggle state; otherwise the button would go on
    // changing colour.
    receive ({ ccMessage (71, 0) });
    EXPECT_FALSE (rows.isBlinking());
    EXPECT_FALSE (rows.loop().getToggleState());

    for (int row = 0; row < 4; ++row)
        EXPECT_FALSE (rows.graph (row).isVisible());
    EXPECT_TRUE (rig.sent().empty());
}

TEST_F (TovinSynth2LivePage, AnimationRowsSendInTheModeSetForTheTest)
{
    // The graphs are hidden outside this mode, and the mouse events below need a visible, laid-out
    // one.
    page().setAnimationEditModeForTest (true);
    auto& rows = page().getAnimationRows();
    clickOn (rows.anim (2));
    auto& graph = rows.graph (2);
    ASSERT_TRUE (graph.isVisible());
    // 5.5 / 16 of the width is the middle of step 5 when 16 steps are shown, and heightOf gives
    // the y position for 100, so rounding cannot hit a neighbour.
    graph.mouseDown (mouseEventAt (graph, { (float) graph.getWidth() * 5.5f / 16.0f, (float) graph.heightOf (100) }));
    graph.mouseUp (mouseEventAt (graph, { 0.0f, 0.0f }));
    // One step is sent as an NRPN: 99 and 98 carry 0x21 and the row, then 38 the value and 6 the
    // step number. The value goes before the step.
    EXPECT_EQ (rig.sent(),
               (std::vector<Bytes> { ccBytes (99, 0x21), ccBytes (98, 2), ccBytes (38, 100), ccBytes (6, 5) }));
    EXPECT_EQ (graph.getStepValue (5), 100);

    struct Case
    {
        const char* what;
        std::function<void()> act;
        std::vector<Bytes> expected;
    };
    // The cases run in order on the same rows. MUTE adds 16 to the four lanes' 15 and sends 31;
    // lane 2 then goes off and takes its bit of 2 away, leaving 29. REC and CLEAR send the row as
    // a bit, so row 3 is 4, and button 3 sends 3 * 32 = 96.
    const Case cases[] {
        { "CLEAR NOTE", [&] { clickOn (rows.clearNote()); }, { ccBytes (69, 16) } },
        { "MUTE", [&] { clickOn (rows.mute()); }, { ccBytes (68, 31) } },
        { "lane 2 off", [&] { clickOn (rows.lane (1)); }, { ccBytes (68, 29) } },
        { "REC of row 3", [&] { clickOn (rows.rec (2)); }, { ccBytes (72, 4) } },
        { "CLEAR of row 3", [&] { clickOn (rows.clear (2)); }, { ccBytes (69, 4) } },
        { "8 BAR", [&] { clickOn (rows.bar (3)); }, { ccBytes (67, 96) } },
        { "HOLD press", [&] { rows.hold().setState (juce::Button::buttonDown); }, { ccBytes (70, 127) } },
        { "HOLD release", [&] { rows.hold().setState (juce::Button::buttonNormal); }, { ccBytes (70, 0) } },
    };
    for (auto& c : cases)
    {
        c.act();
        EXPECT_EQ (rig.sent(), c.expected) << c.what;
    }
    // Row 3 is the graph at index 2, where step 5 was drawn as 100 above.
    EXPECT_EQ (graph.getStepValue (5), 0) << "CLEAR zeroes the row";
    // The 8 BAR case changed the length, which an edit on the page sets just as a received message
    // does.
    EXPECT_EQ (graph.getNumSteps(), 64);
}

TEST_F (TovinSynth2LivePage, LoopLatchesOnAPressDespiteTheFramesEcho)
{
    // The loop button belongs to the animation rows, so the mode has to be on before the shared
    // check uses it.
    page().setAnimationEditModeForTest (true);
    checkLoopLatch (rig, page().getAnimationRows());
}

TEST_F (TovinSynth2LivePage, AnimationEditModeVisibilityInBothLayouts)
{
    auto& rows = page().getAnimationRows();
    // The braces fill the struct by position, so a new field or a changed order there has to be
    // matched here.
    checkViewsInBothLayouts ({ page(),
                               rows,
                               [this] (bool editing) { page().setAnimationEditModeForTest (editing); },
                               { &page().getSlotValueSlider (0), &page().getChordButton (1) },
                               [this] { return page().getChordButton (0).getBounds(); },
                               page().getKeyboardView(),
                               page().getTapButton(),
                               {},
                               { &rows.clearNote() } });

    page().setAnimationEditModeForTest (true);
    // Leaving the mode must undo both halves of the switch: the rows go and the slots come back.
    page().exitAnimationEditMode();
    EXPECT_FALSE (rows.graph (0).isVisible());
    EXPECT_TRUE (page().getSlotValueSlider (0).isVisible());
}

TEST_F (TovinSynth2LivePage, AnRpnIsOnlyLoggedAndTheSlotSwitchesStayHidden)
{
    {
        LogCapture log;
        receive ({ ccMessage (101, 0), ccMessage (100, 0), ccMessage (6, 2) });
        // This NRPN has the form the rows send themselves: row 0, step 1, value 5. With one log
        // line expected over both groups, only one of them may be reported.
        receive ({ ccMessage (99, 0x21), ccMessage (98, 0), ccMessage (38, 5), ccMessage (6, 1) });
        EXPECT_EQ (log.linesStartingWith ("[TovinSynth2LiveSection] NOT VALID NRPN").size(), 1);
    }

    // No parameter is a switch: each switch stays hidden, and choosing a parameter hides it again.
    auto& onOff = page().getSlotSwitch (3);
    EXPECT_FALSE (onOff.isVisible());
    // The click reaches the switch though it is hidden, which shows that its sending does not
    // depend on being visible.
    clickOn (onOff);
    EXPECT_EQ (rig.sent(), (std::vector<Bytes> { ccBytes (16, 127) })) << "slot 4 is WAVE 1";
    dragTo (page().getSlotSelector (3), 4);
    EXPECT_FALSE (onOff.isVisible());
    // The slider takes the place of the switch for the newly chosen parameter.
    EXPECT_TRUE (page().getSlotValueSlider (3).isVisible());
}
