// The sequencer page as the hub between its children and the instrument: the exact messages each
// user action queues, where each message from the instrument goes (and that none goes back), the
// rule that keeps a parameter on one lane, the shared window and the mode switch.

#include "TabRig.h"
#include "sequencer/device/SequenceMessages.h"
#include "support/gui/MouseEvents.h"

#include <functional>

using namespace TabTest;

namespace
{
// Feeds the press and release straight to the grid's gesture interpreter, naming the cell itself,
// so no pointer position has to be worked out.
void pressCell (SequencerSubTab& tab, int step, int note)
{
    auto& grid = tab.getNoteLane().getGrid();
    auto& cell = grid.getCell (step, note);
    grid.getGestureInterpreter().mouseDown ({ &cell, {} });
    grid.getGestureInterpreter().mouseUp ({ &cell, {} });
}

/** The user draws one bar of an animation lane: press and release at the bar's height for the value. */
void drawBar (AnimationLaneComponent& lane, int step, int value)
{
    // The height is split into 127 bands and y is the middle of the value's band, so rounding
    // cannot tip it into a neighbour. Value 90 gives 1 - 90.5 / 127, about 0.29 of the height from
    // the top. Values 0 to 126 stay inside the display.
    auto& display = lane.getDisplay();
    auto& bar = lane.getBar (step);
    const auto y = (float) display.getHeight() * (1.0f - ((float) value + 0.5f) / 127.0f);
    const juce::Point<float> at ((float) bar.getBounds().getCentreX(), y);
    display.mouseDown (mouseEventAt (display, at));
    display.mouseUp (mouseEventAt (display, at));
}

// The item id is the parameter number itself: choosing item 34 sends 34. An item is disabled while
// another lane animates that parameter.
bool itemEnabled (AnimationLaneComponent& lane, int id)
{
    return lane.getSideBar().getParameterBox().isItemEnabled (id);
}
} // namespace

TEST (SequencerSubTab, EveryUserActionQueuesItsExactMessages)
{
    TabRig rig;
    // Builds the one-message list a note edit should queue. Velocity 0 stands for removing the
    // note, as the last case uses it.
    const auto stepEdit = [] (int step, int slot, int note, int velocity) {
        return Messages { SequencerTest::bytesOf (SequenceMessages::stepEdit (24, { step, slot, note, velocity })) };
    };

    // The expected list is everything the action queues, so an extra message fails the case as
    // much as a wrong one.
    struct Case
    {
        const char* action;
        std::function<void (TabRig&)> act;
        Messages expected;
    };

    using Index = SequencerControlPanel::SliderIndex;
    // The cases run in order on one page and build on each other. The lane word starts with the
    // note lane on; turning it off clears 0x10 and leaves 0x0F, lane 2 on clears 0x02 for 0x0D,
    // and lane 2 off sets it again. Moving a case changes what later ones should expect.
    const Case cases[] {
        { "note lane off", [] (TabRig& r) { clickOn (r.bar().getLaneButton (0)); }, cc (68, 0x0F) },
        { "lane 2 on", [] (TabRig& r) { clickOn (r.bar().getLaneButton (2)); }, cc (68, 0x0D) },
        { "lane 2 off again", [] (TabRig& r) { clickOn (r.bar().getLaneButton (2)); }, cc (68, 0x0F) },
        { "X on Anim3",
          [] (TabRig& r)
          {
              // Id 4 is lane 3, and X sends that lane's bit, 1 << 2 = 0x04. Choosing the lane
              // queues nothing itself.
              TabRig::choose (r.bar().getLaneBox(), 4);
              clickOn (r.bar().getXButton());
          },
          cc (69, 0x04) },
        { "X on Notes",
          [] (TabRig& r)
          {
              // The note lane's bit is 0x10, above the four animation lanes. Afterwards the choice
              // returns to lane 1, so that the later cases do not start on Notes.
              TabRig::choose (r.bar().getLaneBox(), 1);
              clickOn (r.bar().getXButton());
              TabRig::choose (r.bar().getLaneBox(), 2);
          },
          cc (69, 0x10) },
        { "Loop pressed and released",
          [] (TabRig& r)
          {
              // Setting the button state drives the press and the release separately, which a
              // plain click could not show; each change sends one message, 127 and then 0.
              r.bar().getLoopButton().setState (juce::Button::buttonDown);
              r.bar().getLoopButton().setState (juce::Button::buttonNormal);
          },
          cc (71, 127) + cc (71, 0) },
        { "Hold pressed and released",
          [] (TabRig& r)
          {
              r.bar().getHoldButton().setState (juce::Button::buttonDown);
              r.bar().getHoldButton().setState (juce::Button::buttonNormal);
          },
          cc (70, 127) + cc (70, 0) },
        { "Length", [] (TabRig& r) { r.move (Index::lengthSlider, 40); }, cc (67, 40) },
        { "Quantise", [] (TabRig& r) { r.move (Index::quantiseSlider, 100); }, cc (79, 100) },
        { "Step Seq", [] (TabRig& r) { clickOn (r.panel().getModeButton (1)); }, nrpn (0x23, 1, 3, 1) },
        { "Steps", [] (TabRig& r) { r.move (Index::stepsSlider, 12); }, nrpn (0x23, 1, 2, 12) },
        { "Step Length", [] (TabRig& r) { r.move (Index::stepLengthSlider, 7); }, cc (67, 7) },
        { "Playback Mode", [] (TabRig& r) { r.move (Index::playbackModeSlider, 3); }, nrpn (0x23, 1, 0, 3) },
        { "Overdub Mode", [] (TabRig& r) { r.move (Index::overdubModeSlider, 1); }, nrpn (0x23, 1, 1, 1) },
        { "parameter of lane 1", [] (TabRig& r) { TabRig::choose (r.lane (1).getSideBar().getParameterBox(), 34); },
          nrpn (0x21, 4, 0, 34) },
        { "parameter of lane 4", [] (TabRig& r) { TabRig::choose (r.lane (4).getSideBar().getParameterBox(), 35); },
          nrpn (0x21, 7, 0, 35) },
        { "no parameter on lane 4", [] (TabRig& r) { TabRig::choose (r.lane (4).getSideBar().getParameterBox(), 254); },
          nrpn (0x21, 7, 1, 0x7E) },
        { "a step value of lane 2",
          [] (TabRig& r)
          {
              // Id 3 is lane 2, whose step values go out under 0x21 with lane - 1 = 1, then the
              // step and the value. Step 3 lies within the 12 steps set by an earlier case. Press
              // and release at one point must give a single message.
              TabRig::choose (r.bar().getLaneBox(), 3);
              drawBar (r.lane (2), 3, 90);
          },
          nrpn (0x21, 1, 3, 90) },
        { "a note drawn", [] (TabRig& r) { pressCell (r.tab, 4, 60); }, stepEdit (4, 0, 60, 100) },
        { "the note removed", [] (TabRig& r) { pressCell (r.tab, 4, 60); }, stepEdit (4, 0, 60, 0) },
    };

    for (const auto& c : cases)
    {
        c.act (rig);
        // sent() hands over what was queued since its last call, so each case is compared with its
        // own messages alone.
        EXPECT_EQ (rig.sent(), c.expected) << c.action;
    }
}

TEST (SequencerSubTab, RoutesWhatTheInstrumentSendsToTheChildThatShowsItAndSendsNothingBack)
{
    TabRig rig;
    using Index = SequencerControlPanel::SliderIndex;
    // Reads the label the user sees, so the check covers the conversion from the received value to
    // its text as well as the routing.
    const auto sliderText = [&rig] (Index index) { return rig.panel().getSlider (index).getValueLabel().getText(); };
    const auto controller = [] (int number, int value)
    { return juce::MidiMessage::controllerEvent (1, number, value); };

    // The check takes no argument because it captures the rig by reference; it runs after the
    // message and the pump.
    struct Case
    {
        const char* message;
        std::function<void (SequencerSubTab&)> receive;
        std::function<void()> check;
    };

    // One page lives through all the cases, so the order matters: the 64 steps from CC 67, the
    // switch to Step Seq, the 12 steps and the note at step 20 are each relied on further down.
    const Case cases[] {
        { "CC 67: Length and Step Length; the lanes take its steps",
          [&] (SequencerSubTab& tab) { tab.midiMessageReceived (controller (67, 70)); },
          [&]
          {
              // One controller value feeds both sliders, whichever mode is shown. In Realtime the
              // Length slider rules the lanes: 4 bars of 16 steps make 64.
              EXPECT_EQ (sliderText (Index::lengthSlider), "4 Bar");
              EXPECT_EQ (sliderText (Index::stepLengthSlider), "1/1");
              EXPECT_EQ (rig.lane (3).getDisplay().getSequenceLength(), 64);
              EXPECT_EQ (rig.tab.getNoteLane().getGrid().getSequenceLength(), 64);
          } },
        { "CC 79: Quantise", [&] (SequencerSubTab& tab) { tab.midiMessageReceived (controller (79, 40)); },
          [&] { EXPECT_EQ (sliderText (Index::quantiseSlider), "1/32"); } },
        { "settings reply: Quantise from byte 27",
          [&] (SequencerSubTab& tab)
          {
              // The 26 zeros fill body bytes 0 to 25, so the value pushed after them is body byte
              // 26, which is message byte 27. JUCE adds the F0 and F7 around the body.
              std::vector<juce::uint8> body (26, 0); // F0 comes before: body byte i is message byte i + 1
              body[4] = 0x2E;
              body.push_back (100);
              tab.midiMessageReceived (juce::MidiMessage::createSysExMessage (body.data(), (int) body.size()));
          },
          [&] { EXPECT_EQ (sliderText (Index::quantiseSlider), "1/8"); } },
        { "CC 68: the lane word and its buttons",
          [&] (SequencerSubTab& tab) { tab.midiMessageReceived (controller (68, 0x25)); },
          [&]
          {
              // 0x25 is 10 0101 in binary and the page keeps the low five bits, 0x05. Bit 4 is
              // clear, so the note lane is off; bits 0 and 2 are set, so animation lanes 1 and 3
              // are off.
              EXPECT_EQ (rig.tab.getLaneWord(), 0x05);
              std::vector<bool> on;
              for (int lane = 0; lane < 5; ++lane)
                  on.push_back (rig.bar().getLaneButton (lane).getToggleState());
              EXPECT_EQ (on, (std::vector<bool> { false, false, true, false, true }));
          } },
        { "NRPN 0x23/1 playback", [&] (SequencerSubTab& tab) { tab.nrpnReceived (incomingNrpn (0x23, 1, 0, 3)); },
          [&] { EXPECT_EQ (sliderText (Index::playbackModeSlider), "Gate Transp"); } },
        { "NRPN 0x23/1 overdub", [&] (SequencerSubTab& tab) { tab.nrpnReceived (incomingNrpn (0x23, 1, 1, 0)); },
          [&] { EXPECT_EQ (sliderText (Index::overdubModeSlider), "Replace"); } },
        { "NRPN 0x23/1 steps, in Realtime the slider only",
          [&] (SequencerSubTab& tab) { tab.nrpnReceived (incomingNrpn (0x23, 1, 2, 12)); },
          [&]
          {
              // The panel remembers the 12 steps although the mode does not use them, while the
              // lanes keep the 64 that came with CC 67.
              EXPECT_EQ (rig.panel().getSteps(), 12);
              EXPECT_EQ (rig.lane (1).getDisplay().getSequenceLength(), 64);
          } },
        { "NRPN 0x23/1 mode Step Seq", [&] (SequencerSubTab& tab) { tab.nrpnReceived (incomingNrpn (0x23, 1, 3, 1)); },
          [&]
          {
              // A mode switch from the instrument resets the settings just as a click does, so the
              // 12 steps received before are gone and must be sent again.
              EXPECT_EQ (rig.panel().getShownMode(), 1);
              EXPECT_TRUE (rig.lane (2).getDisplay().isInStepMode());
              EXPECT_EQ (sliderText (Index::stepsSlider), "No Steps");
          } },
        { "NRPN 0x23/1 steps, in Step Seq the lanes too",
          [&] (SequencerSubTab& tab) { tab.nrpnReceived (incomingNrpn (0x23, 1, 2, 12)); },
          [&]
          {
              EXPECT_EQ (sliderText (Index::stepsSlider), "12 Steps");
              EXPECT_EQ (rig.lane (1).getDisplay().getSequenceLength(), 12);
              EXPECT_EQ (rig.tab.getNoteLane().getGrid().getSequenceLength(), 12);
          } },
        { "step edit at step 20 lengthens the sequence",
          [&] (SequencerSubTab& tab) { tab.midiMessageReceived (SequencerTest::stepEdit (20, 2, 64, 90)); },
          [&]
          {
              // Steps count from 0, so a note at step 20 needs 21 steps and the 12 grow to 21.
              EXPECT_TRUE (rig.tab.getNoteLane().getGrid().getCell (20, 64).isOn());
              EXPECT_EQ (rig.panel().getSteps(), 21);
              EXPECT_EQ (rig.lane (4).getDisplay().getSequenceLength(), 21);
          } },
        { "step edit at step 3 leaves the length",
          [&] (SequencerSubTab& tab) { tab.midiMessageReceived (SequencerTest::stepEdit (3, 0, 50, 90)); },
          [&] { EXPECT_EQ (rig.panel().getSteps(), 21); } },
        { "step edit for every step clears and leaves the length",
          [&] (SequencerSubTab& tab) { tab.midiMessageReceived (SequencerTest::stepEdit (127, 0, 0, 0)); },
          [&]
          {
              // Step 127 addresses every step rather than a position, so it clears the note set at
              // step 20 without stretching the sequence.
              EXPECT_FALSE (rig.tab.getNoteLane().getGrid().getCell (20, 64).isOn());
              EXPECT_EQ (rig.panel().getSteps(), 21);
          } },
        { "NRPN 0x21/2: a step value of lane 3",
          [&] (SequencerSubTab& tab) { tab.nrpnReceived (incomingNrpn (0x21, 2, 5, 90)); },
          [&] { EXPECT_EQ (rig.lane (3).getStepValue (5), 90); } },
        { "NRPN 0x21/22: every step of lane 2",
          [&] (SequencerSubTab& tab) { tab.nrpnReceived (incomingNrpn (0x21, 22, 1, 50)); },
          [&]
          {
              // Here the third number names the lane, counted from 0, so 1 is lane 2. The first
              // and last steps stand for the whole range, and lane 1 shows that the fill stays in
              // its lane.
              EXPECT_EQ (rig.lane (2).getStepValue (0), 50);
              EXPECT_EQ (rig.lane (2).getStepValue (127), 50);
              EXPECT_EQ (rig.lane (1).getStepValue (0), 0);
          } },
        { "NRPN 0x21/22 naming no lane",
          [&] (SequencerSubTab& tab) { tab.nrpnReceived (incomingNrpn (0x21, 22, 4, 60)); },
          [&]
          {
              // Lanes count from 0 to 3 here, so 4 matches none. The check is for "not 60" because
              // lane 2 still holds 50 at this step from the case before.
              for (int lane = 1; lane <= 4; ++lane)
                  EXPECT_NE (rig.lane (lane).getStepValue (9), 60);
          } },
        { "NRPN 0x21/5: lane 2's parameter",
          [&] (SequencerSubTab& tab) { tab.nrpnReceived (incomingNrpn (0x21, 5, 0, 34)); },
          [&]
          {
              // Parameters use lane + 3 as the second number, so 5 is lane 2. Taking 34 disables
              // it for lane 1 but not for lane 2 itself.
              EXPECT_EQ (rig.lane (2).getLaneParameter(), 34);
              EXPECT_FALSE (itemEnabled (rig.lane (1), 34));
              EXPECT_TRUE (itemEnabled (rig.lane (2), 34));
          } },
        { "the sequence name", [&] (SequencerSubTab& tab) { tab.sequenceNameReceived ("Groove", 0, 7); },
          [&]
          {
              EXPECT_EQ (rig.panel().getPresetEditor().getNameLabel().getText(), "Groove");
              EXPECT_EQ (rig.panel().getPresetEditor().getCurrentSlot(), 7);
          } },
        { "other controllers and parameters",
          [&] (SequencerSubTab& tab)
          {
              // None of these concerns the page. The case has no check of its own and rests on the
              // loop's test that nothing is sent back.
              tab.midiMessageReceived (controller (1, 64));
              tab.midiMessageReceived (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100));
              tab.nrpnReceived (incomingNrpn (0x30, 1, 2, 3));
              tab.nrpnReceived (incomingNrpn (0x23, 1, 9, 3));
          },
          [] {} },
    };

    for (const auto& c : cases)
    {
        c.receive (rig.tab);
        // Pumping before the checks lets deferred updates land, and also brings out a reply that
        // would be queued late.
        pumpPendingMessages();
        SCOPED_TRACE (c.message);
        c.check();
        EXPECT_TRUE (rig.sent().empty()) << c.message;
    }
}

TEST (SequencerSubTab, OnlyAStepEditTheGridTakesLengthensTheSequenceInEitherMode)
{
    using Index = SequencerControlPanel::SliderIndex;
    constexpr int stepsBefore = 12;

    struct Case
    {
        const char* edit;
        int step, slot, stepsAfter;
    };

    // The edges are the grid's 64 steps, 0 to 63, and the model's eight slots, 0 to 7. Step 63 in
    // slot 7 is the last one accepted and gives 64 steps; step 64 or slot 8 is refused and must
    // leave the length at 12.
    const Case cases[] {
        { "step 20", 20, 0, 21 },
        { "the last step, 63", 63, 7, 64 },
        { "step 64, past the grid", 64, 0, stepsBefore },
        { "step 100", 100, 0, stepsBefore },
        { "step 126", 126, 127, stepsBefore },
        { "step 127, every step", 127, 0, stepsBefore },
        { "step 30 in a slot the model lacks", 30, 8, stepsBefore },
    };

    for (const int mode : { 0, 1 })
        for (const auto& c : cases)
        {
            SCOPED_TRACE (std::string (mode == 0 ? "Realtime, " : "Step Seq, ") + c.edit);
            // A fresh page for each pair of mode and edit, as a length grown by one edit would
            // hide whether the next one changes it.
            TabRig rig;
            // The mode has to come before the steps, since switching to Step Seq resets the number
            // of steps.
            rig.tab.nrpnReceived (incomingNrpn (0x23, 1, 3, mode));
            rig.tab.nrpnReceived (incomingNrpn (0x23, 1, 2, stepsBefore));
            // Taken after the setup and before the edit: in Realtime these lengths must survive
            // the edit even when the panel's number of steps grows.
            const auto laneLengthBefore = rig.lane (4).getDisplay().getSequenceLength();
            const auto gridLengthBefore = rig.tab.getNoteLane().getGrid().getSequenceLength();

            rig.tab.midiMessageReceived (SequencerTest::stepEdit (c.step, c.slot, 64, 90));
            pumpPendingMessages();

            EXPECT_EQ (rig.panel().getSteps(), c.stepsAfter);
            EXPECT_EQ (rig.panel().getSlider (Index::stepsSlider).getValueLabel().getText(),
                       juce::String (c.stepsAfter) + " Steps");
            // In Step Seq the number of steps is the lanes' length; in Realtime the Length slider's.
            EXPECT_EQ (rig.lane (4).getDisplay().getSequenceLength(), mode == 1 ? c.stepsAfter : laneLengthBefore);
            EXPECT_EQ (rig.tab.getNoteLane().getGrid().getSequenceLength(),
                       mode == 1 ? c.stepsAfter : gridLengthBefore);
            EXPECT_TRUE (rig.sent().empty());
        }
}

TEST (SequencerSubTab, AParameterIsAnimatedByOneLaneAtMostAndOnlyAUsersChoiceIsSent)
{
    TabRig rig;
    auto& box1 = rig.lane (1).getSideBar().getParameterBox();

    TabRig::choose (box1, 34);
    EXPECT_EQ (rig.sent(), nrpn (0x21, 4, 0, 34));
    // Lane 1's choice must be withdrawn from the boxes of the other three lanes.
    for (int lane = 2; lane <= 4; ++lane)
        EXPECT_FALSE (itemEnabled (rig.lane (lane), 34)) << lane;
    EXPECT_TRUE (itemEnabled (rig.lane (1), 34)) << "a lane's own choice stays enabled";

    TabRig::choose (box1, 35);
    EXPECT_EQ (rig.sent(), nrpn (0x21, 4, 0, 35));
    // Giving up 34 has to free it in the other lanes at the same time as 35 is taken, or a
    // parameter once used would stay blocked.
    for (int lane = 2; lane <= 4; ++lane)
    {
        EXPECT_TRUE (itemEnabled (rig.lane (lane), 34)) << lane;
        EXPECT_FALSE (itemEnabled (rig.lane (lane), 35)) << lane;
    }

    // The instrument moves lane 2 to 34 and then to 33: silently, and 34 comes back to the others.
    rig.lane (2).setStepValue (4, 70);
    // Lane 1 has moved on to 35, so 34 is free for lane 2 to take.
    rig.tab.nrpnReceived (incomingNrpn (0x21, 5, 0, 34));
    rig.tab.nrpnReceived (incomingNrpn (0x21, 5, 0, 33));
    EXPECT_EQ (rig.lane (2).getLaneParameter(), 33);
    EXPECT_EQ (rig.lane (2).getStepValue (4), 70) << "a new parameter keeps the values";
    EXPECT_TRUE (itemEnabled (rig.lane (1), 34));
    EXPECT_FALSE (itemEnabled (rig.lane (1), 33));
    EXPECT_FALSE (itemEnabled (rig.lane (3), 35)) << "lane 1's choice still holds";

    // The number is split in sevens of bits: 1 * 128 + 0x7E = 254, the id that means no parameter.
    // Unlike a change to another parameter, this clears the lane's values.
    rig.tab.nrpnReceived (incomingNrpn (0x21, 5, 1, 0x7E));
    EXPECT_EQ (rig.lane (2).getStepValue (4), 0) << "no parameter clears the lane";
    EXPECT_TRUE (rig.sent().empty());
}

TEST (SequencerSubTab, SwitchingTheModeResetsTheSettingsAndShowsTheLaneOfTheMode)
{
    TabRig rig;
    using Index = SequencerControlPanel::SliderIndex;
    const auto sliderText = [&rig] (Index index) { return rig.panel().getSlider (index).getValueLabel().getText(); };
    EXPECT_TRUE (rig.lane (1).isVisible()) << "a new page shows animation lane 1";
    EXPECT_EQ (rig.bar().getLaneControl(), &rig.lane (1).getControlPanel());
    // A value other than 0, so that the clearing by the mode switch can be seen; setting it here
    // queues nothing.
    rig.lane (1).setStepValue (0, 99);

    clickOn (rig.panel().getModeButton (1));
    // The mode message is the whole list: the resets checked below happen on the page and are not
    // sent.
    EXPECT_EQ (rig.sent(), nrpn (0x23, 1, 3, 1));
    EXPECT_EQ (sliderText (Index::stepsSlider), "No Steps");
    // The panel's lowest setting is 1 step, yet it reads "No Steps" and gives the lanes a length
    // of 0.
    EXPECT_EQ (rig.panel().getSteps(), 1);
    EXPECT_EQ (sliderText (Index::stepLengthSlider), "1/16");
    EXPECT_EQ (sliderText (Index::playbackModeSlider), "Clock");
    EXPECT_EQ (sliderText (Index::overdubModeSlider), "Replace");
    EXPECT_EQ (rig.lane (1).getDisplay().getSequenceLength(), 0);
    EXPECT_EQ (rig.tab.getNoteLane().getGrid().getSequenceLength(), 0);
    EXPECT_EQ (rig.lane (1).getStepValue (0), 0) << "the lanes' values are cleared on the screen";
    EXPECT_TRUE (rig.tab.getNoteLane().isVisible()) << "Step Seq shows the note lane";
    EXPECT_FALSE (rig.lane (1).isVisible());
    // The bar's hosted control has to follow the shown lane, or the user would edit the settings
    // of a hidden one.
    EXPECT_EQ (rig.bar().getLaneControl(), &rig.tab.getNoteLane().getControlPanel());
    // isVisible() tells a component's own flag whatever its parents show, so this holds although
    // lane 1 itself is hidden: the mode sets the window control in each lane's panel.
    EXPECT_TRUE (rig.lane (1).getControlPanel().getWindowControl().isVisible());

    clickOn (rig.panel().getModeButton (0));
    EXPECT_EQ (rig.sent(), nrpn (0x23, 1, 3, 0));
    // Going back sets Length to its default of 2 bars, which is 2 * 16 = 32 steps.
    EXPECT_EQ (sliderText (Index::lengthSlider), "2 Bar");
    EXPECT_EQ (rig.lane (1).getDisplay().getSequenceLength(), 32);
    EXPECT_EQ (rig.lane (1).getDisplay().getNumVisibleSteps(), 32) << "Realtime shows the whole sequence";
    EXPECT_TRUE (rig.lane (1).isVisible());
    EXPECT_FALSE (rig.tab.getNoteLane().isVisible());
    EXPECT_FALSE (rig.lane (1).getControlPanel().getWindowControl().isVisible());
}

TEST (SequencerSubTab, OneWindowOfStepsForEveryLane)
{
    TabRig rig;
    clickOn (rig.panel().getModeButton (1));
    // Drops the message of the mode switch, so the last check sees what moving the window queued.
    rig.sent();

    // The note lane's "+" twice: steps 16-31 everywhere.
    auto& noteWindow = rig.tab.getNoteLane().getControlPanel().getWindowControl();
    // The button is found by its text among the control's children; the cast passes over children
    // that are not buttons.
    for (auto* child : noteWindow.getChildren())
        if (auto* button = dynamic_cast<juce::Button*> (child); button != nullptr && button->getButtonText() == "+")
        {
            clickOn (*button);
            clickOn (*button);
        }

    for (int lane = 1; lane <= 4; ++lane)
    {
        // The first visible step counts from 0 and the text from 1, so 16 with sixteen steps in
        // view reads "Step 17 - 32". The window moves although the mode switch left a sequence
        // length of 0.
        EXPECT_EQ (rig.lane (lane).getDisplay().getFirstVisibleStep(), 16) << lane;
        EXPECT_EQ (rig.lane (lane).getControlPanel().getWindowControl().getText(), "Step 17 - 32") << lane;
    }

    // A wheel move over animation lane 3 reaches the note lane and the others.
    rig.lane (3).moveVisibleSteps (-1);
    // One step back from 16 is 15, shown as 16 to 31. The note lane's control must follow a move
    // that began in another lane.
    EXPECT_EQ (noteWindow.getText(), "Step 16 - 31");
    EXPECT_EQ (rig.lane (1).getDisplay().getFirstVisibleStep(), 15);
    EXPECT_EQ (rig.lane (4).getDisplay().getFirstVisibleStep(), 15);
    EXPECT_TRUE (rig.sent().empty());
}

TEST (SequencerSubTab, ASettingsBlockSetsThePanelTheLaneWordAndTheLanesSilently)
{
    TabRig rig;
    juce::Array<juce::uint8> block;
    // The block holds four lane records of 131 bytes, then eight bytes of settings from 4 * 131 =
    // 524. In a record, byte 0 is the parameter, the step values start at byte 1, and byte 130 is
    // the off flag.
    block.insertMultiple (0, 0, 532);
    block.set (526, 1);
    block.set (527, 1);  // Step Seq
    // In Step Seq this length must not reach the lanes: they take the 24 steps below.
    block.set (524, 70); // length
    block.set (528, 24); // steps
    block.set (529, 1);  // overdub Add
    block.set (530, 2);  // Gate Thru
    // The two flags run opposite ways: 0 turns the note lane off, while 1 turns an animation lane
    // off. Lanes 2 to 4 are therefore on from the zero fill.
    block.set (525, 0);  // note lane off
    block.set (130, 1);  // animation lane 1 off
    block.set (131, 34); // lane 2 animates the cutoff
    // Lane 2's record starts at 131, so this is its step 3. The valid 77 in the next byte shows
    // that a value out of range does not disturb its neighbour.
    block.set (131 + 1 + 3, 0x90);
    block.set (131 + 1 + 4, 77);
    block.set (262, 254); // lane 3 none

    rig.tab.settingsBlockReceived (block);
    pumpPendingMessages();

    using Index = SequencerControlPanel::SliderIndex;
    EXPECT_EQ (rig.panel().getShownMode(), 1);
    EXPECT_EQ (rig.panel().getSlider (Index::stepsSlider).getValueLabel().getText(), "24 Steps");
    EXPECT_EQ (rig.panel().getSlider (Index::overdubModeSlider).getValueLabel().getText(), "Add");
    EXPECT_EQ (rig.panel().getSlider (Index::playbackModeSlider).getValueLabel().getText(), "Gate Thru");
    EXPECT_EQ (rig.lane (3).getDisplay().getSequenceLength(), 24);
    // Bit 4 is clear because the note lane is off, bit 0 is set because lane 1 is off, and the
    // lanes that are on leave theirs clear: 0x01.
    EXPECT_EQ (rig.tab.getLaneWord(), 0x01);
    EXPECT_FALSE (rig.bar().getLaneButton (0).getToggleState());
    EXPECT_FALSE (rig.bar().getLaneButton (1).getToggleState());
    EXPECT_TRUE (rig.bar().getLaneButton (2).getToggleState());
    EXPECT_EQ (rig.lane (2).getLaneParameter(), 34);
    // A parameter that arrives in a block must block the other lanes' boxes just as a user's
    // choice does.
    EXPECT_FALSE (itemEnabled (rig.lane (4), 34));
    EXPECT_EQ (rig.lane (2).getStepValue (3), 0) << "a byte of 128 or more reads 0";
    EXPECT_EQ (rig.lane (2).getStepValue (4), 77);
    EXPECT_TRUE (rig.sent().empty());
}
