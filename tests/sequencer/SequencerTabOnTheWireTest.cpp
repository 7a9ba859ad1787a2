// The sequencer page against a simulated Zelka 8 on the virtual MIDI ports: a lane drawn by the
// user reaches the instrument as paced NRPNs, a note cell clicked on the screen as a step edit, and
// a sequence the instrument sends sets the panel, the lane words, the lanes and the grid through
// the state object without anything going back.

#include "TabRig.h"
#include "WireRig.h"
#include "support/gui/MouseEvents.h"
#include "support/gui/OnScreen.h"
#include "support/models/SimulatedDumps.h"

using namespace TabTest;

namespace
{
/** The page on the test frame's queue, laid out at 1440 x 810, its first lane choice arrived. */
struct TabOnTheWire : WireRig::Wire
{
    TabOnTheWire()
    {
        tab.setBounds (0, 0, 1440, 810);
        pumpPendingMessages();
    }

    SequencerSubTab tab { &frame.sequencer, WireRig::zelka8, WireRig::slotsPerStep };
};

int componentsIn (const juce::Component& component)
{
    auto count = 1;
    for (auto* child : component.getChildren())
        count += componentsIn (*child);
    return count;
}

Messages onChannelOne (Messages messages)
{
    for (auto& message : messages)
        message[0] &= 0xF0;
    return messages;
}
} // namespace

TEST (SequencerTabOnTheWire, ADrawnAnimationLaneReachesTheInstrumentAsStepValueNrpns)
{
    TabOnTheWire wire;
    auto& display = wire.tab.getAnimationLane (1).getDisplay();
    const auto barX = [&display] (int step)
    { return (float) display.getChildComponent (step)->getBounds().getCentreX(); };
    const auto y = [&display] (int value)
    { return (float) display.getHeight() * (1.0f - ((float) value + 0.5f) / 127.0f); };

    display.mouseDown (mouseEventAt (display, { barX (1), y (30) }));
    display.mouseDrag (mouseEventAt (display, { barX (3), y (50) }));
    display.mouseUp (mouseEventAt (display, { barX (3), y (50) }));
    ASSERT_TRUE (wire.allReceived());
    wire.runFor (100);

    EXPECT_EQ (onChannelOne (wire.received()), nrpn (0x21, 0, 1, 30) + nrpn (0x21, 0, 3, 50) + nrpn (0x21, 0, 2, 40));
    EXPECT_TRUE (wire.rig.instrument.takeUnexpected().empty());
}

// The grid of 64 steps x 128 notes is drawn by one component: a window component per cell made
// thousands per editor, and megabytes per instrument.
TEST (SequencerTabOnTheWire, TheNoteGridIsOneComponentAndAClickedCellGoesOutAsAStepEdit)
{
    TabOnTheWire wire;
    clickOn (wire.tab.getControlPanel().getModeButton (1)); // Step Seq, where the note lane is chosen
    TabRig::choose (wire.tab.getSelectionBar().getLaneBox(), SequencerSelectionBar::notesId);
    auto& grid = wire.tab.getNoteLane().getGrid();
    OnScreen screen (wire.tab);
    ASSERT_TRUE (grid.isShowing());
    ASSERT_TRUE (wire.allReceived());
    wire.runFor (100);
    const auto sentBefore = wire.received().size();

    EXPECT_EQ (grid.getNumChildComponents(), 0);
    EXPECT_LT (componentsIn (wire.tab), 1000) << "the whole page: a component per note cell made it 8,855";

    const auto cell = grid.getCellBounds (3, 50);
    ASSERT_FALSE (cell.isEmpty());
    screen.click (wire.tab.getLocalPoint (&grid, cell.getCentre()));
    EXPECT_TRUE (grid.getCell (3, 50).isOn());
    ASSERT_TRUE (wire.allReceived());
    wire.runFor (100);

    const auto received = wire.received();
    ASSERT_EQ (received.size(), sentBefore + 1);
    EXPECT_EQ (received.back(), SequencerTest::bytesOf (SequencerTest::stepEdit (3, 0, 50, 100)));
    EXPECT_TRUE (wire.rig.instrument.takeUnexpected().empty());
}

TEST (SequencerTabOnTheWire, ASequenceFromTheInstrumentSetsThePageAndSendsNothing)
{
    TabOnTheWire wire;

    std::vector<juce::uint8> notes (3073, 255);
    for (int step = 0; step < 8; ++step)
    {
        notes[(size_t) (step * 8 * 6)] = (juce::uint8) (48 + step);
        notes[(size_t) (step * 8 * 6 + 1)] = (juce::uint8) (60 + step);
    }

    std::vector<juce::uint8> settings (532, 0);
    settings[526] = settings[527] = 1; // Step Seq
    settings[528] = 8;                 // steps
    settings[530] = 4;                 // Sync Gate
    settings[525] = 1;                 // the note lane on
    settings[131 + 130] = 1;           // animation lane 2 off
    settings[2 * 131] = 33;            // lane 3 animates Morph
    for (int step = 0; step < 128; ++step)
        settings[(size_t) (2 * 131 + 1 + step)] = (juce::uint8) (step % 100);

    for (const auto& message : SimulatedDumps::zelkaDravikSequence (WireRig::zelka8, 3, notes, settings, 2))
        wire.rig.instrument.sendToHost (message);
    ASSERT_TRUE (pumpMessagesUntil ([&wire] { return wire.frame.sequencesAnnounced == 1; }));
    pumpPendingMessages();

    auto& panel = wire.tab.getControlPanel();
    EXPECT_EQ (panel.getShownMode(), 1);
    EXPECT_EQ (panel.getSlider (SequencerControlPanel::stepsSlider).getValueLabel().getText(), "8 Steps");
    EXPECT_EQ (panel.getSlider (SequencerControlPanel::playbackModeSlider).getValueLabel().getText(), "Sync Gate");
    EXPECT_EQ (wire.tab.getLaneWord(), 0x12);
    EXPECT_TRUE (wire.tab.getSelectionBar().getLaneButton (0).getToggleState());
    EXPECT_FALSE (wire.tab.getSelectionBar().getLaneButton (2).getToggleState());
    EXPECT_EQ (wire.tab.getAnimationLane (3).getLaneParameter(), 33);
    EXPECT_EQ (wire.tab.getAnimationLane (3).getStepValue (57), 57);
    EXPECT_FALSE (wire.tab.getAnimationLane (1).getSideBar().getParameterBox().isItemEnabled (33));
    EXPECT_EQ (wire.tab.getNoteLane().getGrid().getSequenceLength(), 8);
    EXPECT_TRUE (wire.tab.getNoteLane().getGrid().getCell (5, 53).isOn());
    EXPECT_EQ (wire.tab.getNoteLane().getGrid().getCell (5, 53).getVelocity(), 65);
    EXPECT_TRUE (wire.tab.getNoteLane().isVisible()) << "Step Seq shows the notes";

    wire.runFor (100);
    EXPECT_EQ (wire.frame.sent, 0);
    EXPECT_TRUE (wire.received().empty());
}
