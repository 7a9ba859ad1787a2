// The four Zelka and Dravik editors end to end: a device manager finds the simulated instrument on
// virtual ports, the model's tab builds its frame on the legacy device's handle, and messages
// travel both ways: what the instrument reports moves the frame's controls and sends nothing back;
// what a page sends reaches the instrument by the frame's route; on the Zelka 8 a sequence dump
// fills the sequencer page, drawn notes leave as paced step edits in a bulk bracket and a drawn
// animation lane as step-value NRPNs; a sequencer page first shown after the dump shows it and sends.

#include "pages/filter/ZelkaFilterSection.h"
#include "sequencer/SequencerPageHost.h"
#include "sequencer/StepSequencerComponent.h"
#include "sequencer/StepsContainer.h"
#include "support/gui/LayoutCheck.h"
#include "support/gui/MouseEvents.h"
#include "support/gui/OnScreen.h"
#include "support/gui/Pictures.h"
#include "support/gui/ZelkaDravikWireRig.h"
#include "support/models/SimulatedDumps.h"

using DeviceProbe::bytesOf;

namespace
{
using Bytes = std::vector<int>;

bool isSysExOfType (const juce::MidiMessage& m, int type)
{
    return m.isSysEx() && m.getRawDataSize() > 5 && m.getRawData()[5] == type;
}

/** Every value a slider takes, as it takes it (its value object tells at once). */
struct SliderValuesTaken : juce::Value::Listener
{
    explicit SliderValuesTaken (juce::Slider& slider)
    {
        followed.referTo (slider.getValueObject());
        followed.addListener (this);
    }

    ~SliderValuesTaken() override { followed.removeListener (this); }

    void valueChanged (juce::Value& value) override { taken.push_back ((double) value.getValue()); }

    juce::Value followed;
    std::vector<double> taken;
};
} // namespace

/** The model's instrument, device and tab (without ports, the device's bus is the instrument's
    side), marked once connected. */
struct ZelkaDravikOnTheWire : ZelkaDravikWireRig, testing::WithParamInterface<int>
{
    void connect (int modelId)
    {
        ASSERT_NO_FATAL_FAILURE (connectTab (modelId));
        mark();
    }

    void fromInstrument (const juce::MidiMessage& message)
    {
        if (hasPorts)
            instrument->sendToHost (message);
        else
            device->getNetwork().broadcast (nullptr, message);
    }

    /** From here on, everything new on the bus is on its way to the instrument. */
    void mark()
    {
        busMark = onBus.size();
        receivedMark = received().size();
    }

    std::vector<Bytes> sinceMark() const
    {
        const auto all = received();
        return { all.begin() + (long) juce::jmin (receivedMark, all.size()), all.end() };
    }

    bool allArrived()
    {
        return pumpMessagesUntil ([this] { return received().size() - receivedMark >= onBus.size() - busMark; });
    }

    /** Runs the driven clock in 1 ms steps, letting each message reach the instrument before time
        moves on, so the instrument's clock reads the time each one left. */
    void runFor (int milliseconds)
    {
        for (int ms = 0; ms < milliseconds; ++ms)
        {
            rig.clock.advance (1);
            ASSERT_TRUE (allArrived());
        }
    }

    /** A Zelka 8 Step Seq dump over 8 steps with `notes` (255 where a slot holds none). */
    void sendEightStepSequence (const std::vector<juce::uint8>& notes)
    {
        std::vector<juce::uint8> settings (532, 0);
        settings[526] = settings[527] = 1;
        settings[528] = 8;
        for (const auto& message : SimulatedDumps::zelkaDravikSequence (24, 3, notes, settings, 2))
            instrument->sendToHost (message);
    }

    /** A while later, nothing has gone to the instrument since the mark. */
    void expectNothingSentBack (const char* what)
    {
        rig.clock.advance (50);
        pumpPendingMessages();
        EXPECT_TRUE (sinceMark().empty()) << what;
    }

    size_t busMark = 0, receivedMark = 0;
};

TEST_P (ZelkaDravikOnTheWire, ShowsWhatTheInstrumentReportsAndSendsAPagesParameterByItsRoute)
{
    connect (GetParam());
    auto& controls = frame->getControls();

    const std::vector<juce::MidiMessage> reports { juce::MidiMessage::controllerEvent (1, 7, 0),
                                                   juce::MidiMessage::controllerEvent (1, 76, 40),
                                                   juce::MidiMessage::controllerEvent (1, 77, 64) };
    for (const auto& report : reports)
        fromInstrument (report);
    ASSERT_TRUE (pumpMessagesUntil ([&] { return controls.tempoLabel->getText() == "121 bpm"; }));
    EXPECT_EQ (controls.volumeLabel->getText(), "Muted");
    EXPECT_EQ (controls.volumeSlider->getValue(), 0.0);
    EXPECT_EQ (controls.tempoSlider->getValue(), 121.0);
    rig.clock.advance (20);
    pumpPendingMessages();

    // Nothing echoes back; without ports the bus shows the reports themselves.
    std::vector<Bytes> expected;
    if (!hasPorts)
        for (const auto& report : reports)
            expected.push_back (bytesOf (report));
    EXPECT_EQ (sinceMark(), expected);

    // The oscillator page's parameter 182 (linked sequence) as its NRPN, the data LSB before the
    // MSB.
    mark();
    const juce::uint8 parameter[] = { 0xB0, 182, 5 };
    ZelkaDravikFrameTables::NrpnGroup group;
    ASSERT_TRUE (frame->convertToNrpn (parameter, group));
    frame->sendNrpn (group, ZelkaDravikFrameTables::Source::osc);
    runFor (20);
    // The instrument's channel, or with MPE its master channel.
    const int status = handle->withOutgoingChannel (juce::MidiMessage::controllerEvent (1, 99, 0)).getRawData()[0];
    EXPECT_EQ (sinceMark(),
               (std::vector<Bytes> { { status, 99, 36 }, { status, 98, 3 }, { status, 38, 5 }, { status, 6, 0 } }));

    if (hasPorts)
    {
        EXPECT_TRUE (instrument->takeUnexpected().empty());
    }
}

INSTANTIATE_TEST_SUITE_P (Models, ZelkaDravikOnTheWire, testing::Values (24, 25, 26, 27));

TEST_F (ZelkaDravikOnTheWire, AHiddenTabsEditorTakesOnlyTheLatestValuesAndThemWhenShown)
{
    connect (24);
    auto& controls = frame->getControls();
    tab->holdEditorWhileHidden();
    tab->updateVisibility(); // the running instrument's editor, as the tab strip shows it
    tab->setVisible (false);
    ASSERT_TRUE (frame->isVisible());

    const auto volumeBefore = controls.volumeSlider->getValue();
    const auto deliver = [this] (std::initializer_list<juce::MidiMessage> messages)
    {
        const auto expected = onBus.size() + messages.size();
        for (const auto& message : messages)
            fromInstrument (message);
        ASSERT_TRUE (pumpMessagesUntil ([&] { return onBus.size() >= expected; }));
        pumpPendingMessages();
    };

    auto& cutoff =
        dynamic_cast<ZelkaFilterSection&> (*frame->getPage (ZelkaDravikFrame::Role::filter)).getControls().cutoff;

    // Streamed values the pages only show wait while the tab is hidden...
    deliver ({ juce::MidiMessage::controllerEvent (1, 7, 10), juce::MidiMessage::controllerEvent (1, 34, 40),
               juce::MidiMessage::controllerEvent (1, 7, 20), juce::MidiMessage::controllerEvent (1, 34, 64),
               juce::MidiMessage::controllerEvent (1, 7, 30) });
    EXPECT_EQ (controls.volumeSlider->getValue(), volumeBefore);

    // ... and the latest of each reaches the frame when it is shown.
    tab->setVisible (true);
    EXPECT_EQ (controls.volumeSlider->getValue(), 30.0);
    EXPECT_EQ (cutoff.getValue(), 64.0);

    // Hidden again: a message that may not wait (Start) first hands on the waiting value.
    tab->setVisible (false);
    deliver ({ juce::MidiMessage::controllerEvent (1, 7, 0), juce::MidiMessage::midiStart() });
    EXPECT_EQ (controls.volumeLabel->getText(), "Muted");
    EXPECT_TRUE (controls.isPlaying());
}

namespace
{
/** Values a frame reads by the ones before them, held by a hidden tab or within a display frame. */
struct HeldReaderCase
{
    const char* what;
    int modelId;
    bool hidden; // hidden while the values come, then shown; else shown, all within one display frame
    std::vector<juce::MidiMessage> messages;
    std::function<bool (ZelkaDravikControls&)> shows;
};

const std::vector<HeldReaderCase>& heldReaderCases()
{
    const auto cc = [] (int controller, int value)
    { return juce::MidiMessage::controllerEvent (1, controller, value); };
    static const std::vector<HeldReaderCase> cases {
        { "the tempo turned 120, 121, 122, 123 (coarse, then fine)",
          24,
          false,
          { cc (76, 40), cc (77, 64), cc (76, 41), cc (77, 0), cc (76, 41), cc (77, 64) },
          [] (ZelkaDravikControls& c)
          { return c.tempoLabel->getText() == "123 bpm" && c.tempoSlider->getValue() == 123; } },
        { "Record on, then off, switches Play on",
          26,
          true,
          { cc (72, 127), cc (72, 0) },
          [] (ZelkaDravikControls& c) { return c.isPlaying() && !c.isRecording(); } },
    };
    return cases;
}
} // namespace

struct ZelkaDravikHeldReaders : ZelkaDravikOnTheWire
{
};

TEST_P (ZelkaDravikHeldReaders, AHeldEditorEndsAsOneThatHeardEveryValue)
{
    const auto& c = heldReaderCases()[(size_t) GetParam()];
    SCOPED_TRACE (c.what);
    connect (c.modelId);
    tab->holdEditorWhileHidden();
    tab->updateVisibility();
    tab->setVisible (!c.hidden);
    ASSERT_TRUE (frame->isVisible());

    const auto expected = onBus.size() + c.messages.size();
    for (const auto& message : c.messages)
        fromInstrument (message);
    ASSERT_TRUE (pumpMessagesUntil ([&] { return onBus.size() >= expected; }));
    pumpPendingMessages();

    tab->setVisible (true);
    rig.clock.advance (HiddenFrameHold::displayFrameMs);
    EXPECT_TRUE (c.shows (frame->getControls()));
}

INSTANTIATE_TEST_SUITE_P (Cases, ZelkaDravikHeldReaders, testing::Range (0, 2));

TEST_F (ZelkaDravikOnTheWire, AShownEditorTakesEachValueAtMostOncePerDisplayFrame)
{
    connect (24);
    tab->holdEditorWhileHidden();
    tab->updateVisibility();
    tab->setVisible (true);
    ASSERT_TRUE (frame->isVisible());

    auto& cutoff =
        dynamic_cast<ZelkaFilterSection&> (*frame->getPage (ZelkaDravikFrame::Role::filter)).getControls().cutoff;
    SliderValuesTaken cutoffValues (cutoff);
    const auto& shown = cutoffValues.taken;
    const auto cutoffAt = [] (int value) { return juce::MidiMessage::controllerEvent (1, 34, value); };
    const auto deliver = [this] (const std::vector<juce::MidiMessage>& messages)
    {
        const auto expected = onBus.size() + messages.size();
        for (const auto& message : messages)
            fromInstrument (message);
        ASSERT_TRUE (pumpMessagesUntil ([&] { return onBus.size() >= expected; }));
    };

    // The first value of a display frame shows at once, the rest of the frame's stream waits ...
    std::vector<juce::MidiMessage> stream;
    for (int value = 10; value <= 30; ++value)
        stream.push_back (cutoffAt (value));
    deliver (stream);
    EXPECT_EQ (shown, (std::vector<double> { 10.0 }));

    // ... and its latest value shows when the frame ends, once.
    rig.clock.advance (HiddenFrameHold::displayFrameMs);
    EXPECT_EQ (shown, (std::vector<double> { 10.0, 30.0 }));
    EXPECT_EQ (cutoff.getValueLabel().getText(), "30");

    // A frame with nothing new ends the run: the next lone value shows at once again.
    rig.clock.advance (HiddenFrameHold::displayFrameMs);
    deliver ({ cutoffAt (40) });
    EXPECT_EQ (shown.back(), 40.0);

    // A message that may not wait hands on what waits first, in order.
    deliver ({ cutoffAt (41), cutoffAt (42), juce::MidiMessage::midiStart() });
    EXPECT_EQ (shown, (std::vector<double> { 10.0, 30.0, 40.0, 42.0 }));
    EXPECT_TRUE (frame->getControls().isPlaying());

    rig.clock.advance (HiddenFrameHold::displayFrameMs * 2);
    EXPECT_TRUE (sinceMark().empty()) << "what the instrument reports goes back nowhere";
}

TEST_F (ZelkaDravikOnTheWire, OnScreenAShownEditorsWaitingValuesGoAtTheScreensVerticalBlank)
{
    connect (24);
    tab->holdEditorWhileHidden();
    tab->updateVisibility();
    tab->setSize (1440, 810);
    const OnScreen window (*tab);
    ASSERT_TRUE (frame->isShowing());

    auto& cutoff =
        dynamic_cast<ZelkaFilterSection&> (*frame->getPage (ZelkaDravikFrame::Role::filter)).getControls().cutoff;
    SliderValuesTaken cutoffValues (cutoff);

    // Once the screen blanks, the instruments' control changes come at its blanks.
    int blanks = 0;
    const juce::VBlankAttachment screen (frame, [&blanks] { ++blanks; });
    ASSERT_TRUE (pumpMessagesUntil ([&] { return blanks >= 2; }));

    // Values that came between two blanks reach the knob together at the next, the latest of each:
    // the device's clock stands still, so only the screen ends the display frame.
    for (const auto value : { 10, 20, 30 })
        fromInstrument (juce::MidiMessage::controllerEvent (1, 34, value));
    // A busy machine can stall the blanks past the receiver's tenth of a second: the first value then
    // comes at once and opens a display frame of its own, which only the device's clock ends.
    if (!pumpMessagesUntil ([&] { return cutoff.getValue() == 30.0; }, 1000))
        rig.clock.advance (HiddenFrameHold::screenFrameMs);
    ASSERT_TRUE (pumpMessagesUntil ([&] { return cutoff.getValue() == 30.0; }));
    EXPECT_EQ (cutoffValues.taken.back(), 30.0);
    EXPECT_LE (cutoffValues.taken.size(), 2u) << "the values that waited together hand on only the latest";

    // A stream reaches the knob once per display frame of the device's clock, however often the
    // window system blanks (the virtual display, which reports no rate, 100 times a second): the
    // values of a frame come over several blanks, and only the frame's end hands the latest on.
    int value = 30;
    for (int frameIndex = 0; frameIndex < 3; ++frameIndex)
    {
        const auto takenBefore = cutoffValues.taken.size();
        for (int i = 0; i < 4; ++i)
        {
            const auto expected = onBus.size() + 1;
            fromInstrument (juce::MidiMessage::controllerEvent (1, 34, ++value));
            ASSERT_TRUE (pumpMessagesUntil ([&] { return onBus.size() >= expected; }));
            pumpMessagesFor (12);
        }
        EXPECT_EQ (cutoffValues.taken.size(), takenBefore) << "frame " << frameIndex;

        rig.clock.advance (HiddenFrameHold::screenFrameMs);
        ASSERT_TRUE (pumpMessagesUntil ([&] { return cutoff.getValue() == value; }));
        pumpMessagesFor (30); // blanks enough for another hand-over, were there one
        EXPECT_EQ (cutoffValues.taken.size() - takenBefore, 1u) << "frame " << frameIndex;
    }
}

TEST_F (ZelkaDravikOnTheWire, TheZelka8sSequencerTakesADumpAndSendsDrawnNotesAndLanesPaced)
{
    connect (24);
    instrument->acceptSilently ([] (const juce::MidiMessage& m) { return isSysExOfType (m, 0x40); });
    auto& sequencerTab = frame->getSequencerTab();
    sequencerTab.setBounds (0, 0, 1440, 810);
    pumpPendingMessages();

    // A sequence from the instrument: Step Seq over 8 steps with a note on each.
    std::vector<juce::uint8> notes (3073, 255);
    for (int step = 0; step < 8; ++step)
    {
        notes[(size_t) (step * 8 * 6)] = (juce::uint8) (48 + step);
        notes[(size_t) (step * 8 * 6 + 1)] = (juce::uint8) (60 + step);
    }
    sendEightStepSequence (notes);

    auto& grid = sequencerTab.getNoteLane().getGrid();
    ASSERT_TRUE (pumpMessagesUntil ([&] { return grid.getSequenceLength() == 8; }));
    EXPECT_TRUE (grid.getCell (5, 53).isOn());
    expectNothingSentBack ("the dump goes back nowhere");

    // Eight notes drawn along a row leave as eight step edits, 20 ms apart, in a bulk bracket.
    mark();
    auto& gestures = grid.getGestureInterpreter();
    gestures.mouseDown ({ &grid.getCell (8, 60), {} });
    gestures.mouseDrag ({ &grid.getCell (15, 60), {} });
    gestures.mouseUp ({ &grid.getCell (15, 60), {} });
    ASSERT_TRUE (allArrived());
    runFor (250);

    const auto arrived = instrument->getReceived();
    std::vector<Bytes> wire;
    std::vector<double> editTimes;
    for (auto i = receivedMark; i < arrived.size(); ++i)
    {
        wire.push_back (bytesOf (arrived[i].message));
        if (isSysExOfType (arrived[i].message, 0x40))
            editTimes.push_back (arrived[i].timeMs);
    }
    ASSERT_EQ (wire.size(), 10u);
    EXPECT_EQ (wire.front(), (Bytes { 0xB0, 127, 6 }));
    EXPECT_EQ (wire.back(), (Bytes { 0xB0, 127, 7 }));
    ASSERT_EQ (editTimes.size(), 8u);
    for (size_t i = 1; i < editTimes.size(); ++i)
        EXPECT_EQ (editTimes[i] - editTimes[i - 1], 20.0) << i;
    EXPECT_TRUE (instrument->takeUnexpected().empty());

    // A value drawn on animation lane 1: its step-value NRPN 0x21.
    mark();
    auto& display = sequencerTab.getAnimationLane (1).getDisplay();
    const auto barX = [&display] (int step)
    { return (float) display.getChildComponent (step)->getBounds().getCentreX(); };
    const auto y = [&display] (int value)
    { return (float) display.getHeight() * (1.0f - ((float) value + 0.5f) / 127.0f); };
    display.mouseDown (mouseEventAt (display, { barX (1), y (30) }));
    display.mouseUp (mouseEventAt (display, { barX (1), y (30) }));
    ASSERT_TRUE (allArrived());
    runFor (50);
    EXPECT_EQ (sinceMark(),
               (std::vector<Bytes> { { 0xB0, 99, 0x21 }, { 0xB0, 98, 0 }, { 0xB0, 38, 30 }, { 0xB0, 6, 1 } }));

    // The page as the user sees it, its layout checked, for review.
    sequencerTab.setVisible (true);
    Pictures::writeForReview (LayoutCheck::checkedSnapshotOf (sequencerTab, "Zelka 8 1440x810 sequencer after a dump"),
                              "vaz_frames", "zelka8_sequencer_after_dump");
}

TEST_F (ZelkaDravikOnTheWire, ASequencerPageFirstShownAfterADumpShowsItAndSends)
{
    connect (24);
    instrument->acceptSilently ([] (const juce::MidiMessage& m) { return isSysExOfType (m, 0x40); });
    frame->setBounds (0, 0, 1440, 810);

    // Step Seq over 8 steps with a note on step 5; then a cutoff, which says the dump has arrived.
    std::vector<juce::uint8> notes (3073, 255);
    notes[5 * 8 * 6] = 53;
    notes[5 * 8 * 6 + 1] = 60;
    sendEightStepSequence (notes);
    fromInstrument (juce::MidiMessage::controllerEvent (1, 34, 77));
    auto& cutoff =
        dynamic_cast<ZelkaFilterSection&> (*frame->getPage (ZelkaDravikFrame::Role::filter)).getControls().cutoff;
    ASSERT_TRUE (pumpMessagesUntil ([&] { return cutoff.getValue() == 77.0; }));
    ASSERT_FALSE (frame->getSequencerPageHost().isPageBuilt());

    frame->showMainPage (3);
    ASSERT_TRUE (frame->getSequencerPageHost().isPageBuilt());
    auto& sequencerTab = frame->getSequencerTab();
    EXPECT_TRUE (sequencerTab.isVisible());
    EXPECT_EQ (sequencerTab.getBounds(), frame->getPage (ZelkaDravikFrame::Role::sequencer)->getLocalBounds());
    auto& grid = sequencerTab.getNoteLane().getGrid();
    EXPECT_EQ (grid.getSequenceLength(), 8);
    EXPECT_TRUE (grid.getCell (5, 53).isOn());
    expectNothingSentBack ("the dump goes back nowhere");

    // A note drawn on the page leaves as a step edit.
    mark();
    auto& gestures = grid.getGestureInterpreter();
    gestures.mouseDown ({ &grid.getCell (2, 60), {} });
    gestures.mouseUp ({ &grid.getCell (2, 60), {} });
    ASSERT_TRUE (allArrived());
    runFor (50);
    const auto sent = sinceMark();
    ASSERT_EQ (sent.size(), 1u);
    EXPECT_EQ (sent.front()[5], 0x40);
}
