// The animation lanes: drawing values with the mouse (with the steps a fast drag skips filled on
// the line), values from the instrument and the settings block shown without a report, clamping,
// the windows of Realtime and Step Seq, the staircase's edges and the value label's place.

#include "TabRig.h"
#include "sequencer/AnimationLaneComponent.h"
#include "support/gui/MouseEvents.h"
#include "support/gui/SmallScreen.h"

using namespace TabTest;

namespace
{
/** Animation lane 1 of a Zelka 8, its display 800 x 100 over 16 steps of 50 pixels. */
struct Lane
{
    // Switches to Step Seq, since a new lane starts in Realtime. The display's bounds are set
    // last, so that laying out the lane cannot replace the 800 x 100 the tests calculate with.
    explicit Lane (int laneIndex = 0)
        : lane (24, laneIndex)
    {
        lane.setListener (&log);
        lane.setSequencerMode (1);
        lane.setBounds (0, 0, 900, 100);
        display().setBounds (0, 0, 800, 100);
    }

    AnimationLaneDisplay& display() { return lane.getDisplay(); }

    // The middle of a step's 50 pixels, so step 3 is at x = 175 and rounding cannot move the
    // pointer into a neighbouring step.
    juce::Point<float> at (int step, float y) { return { (float) step * 50.0f + 25.0f, y }; }
    void press (int step, float y) { display().mouseDown (mouseEventAt (display(), at (step, y))); }
    void drag (int step, float y) { display().mouseDrag (mouseEventAt (display(), at (step, y))); }
    void release (int step, float y) { display().mouseUp (mouseEventAt (display(), at (step, y))); }
    /** The height that draws `value` on a display of 100. */
    static float yOf (int value) { return 100.0f - ((float) value + 0.5f) * 100.0f / 127.0f; }

    AnimationLaneComponent lane;
    LaneLog log;
};

using Reports = std::vector<std::string>;
} // namespace

TEST (AnimationLane, APressDrawsTheValueAtItsHeightAndADragBelowGivesZero)
{
    Lane l;
    // The value is the height above the bottom times 127 / 100, cut to a whole number: y = 50
    // gives 63.5 and so 63, y = 99 gives 1.27 and so 1.
    for (const auto& [y, value] : { std::pair { 0.0f, 127 }, { 50.0f, 63 }, { 99.0f, 1 } })
    {
        l.press (3, y);
        l.release (3, y);
        EXPECT_EQ (l.lane.getStepValue (3), value) << y;
    }

    l.press (3, 60.0f);
    // The pointer is 80 pixels below the display, where the same formula turns negative, and the
    // result is held at 0.
    l.drag (3, 180.0f);
    EXPECT_EQ (l.lane.getStepValue (3), 0);
    EXPECT_EQ (l.display().getValueLabel().getText(), "0") << "the label shows the clamped value";
    l.release (3, 180.0f);
    // A report reads lane, step and value. Five values were drawn and five are reported, so
    // releasing the button adds none.
    EXPECT_EQ (l.log.take(),
               (Reports { "value 0 3=127", "value 0 3=63", "value 0 3=1", "value 0 3=50", "value 0 3=0" }));
}

TEST (AnimationLane, AFastDragFillsTheSkippedStepsOnTheLineAfterTheDrawnOne)
{
    Lane l;
    // yOf aims at the middle of a value's band, so float rounding cannot turn 10 into 9 or 11.
    l.press (2, Lane::yOf (10));
    // From 10 at step 2 to 50 at step 6 the line rises by 10 a step. Step 6 is reported first as
    // the drawn one, then 3, 4 and 5 from the old position towards it.
    l.drag (6, Lane::yOf (50));
    EXPECT_EQ (l.log.take(),
               (Reports { "value 0 2=10", "value 0 6=50", "value 0 3=20", "value 0 4=30", "value 0 5=40" }));

    l.drag (2, Lane::yOf (90));
    EXPECT_EQ (l.log.take(), (Reports { "value 0 2=90", "value 0 5=60", "value 0 4=70", "value 0 3=80" }))
        << "back, in that order";
    l.drag (2, Lane::yOf (90));
    EXPECT_TRUE (l.log.take().empty()) << "a repeated value reports nothing";
    l.release (2, Lane::yOf (90));

    // The last gesture ended at step 2. If its position survived the release, steps 3 to 9 would
    // be filled here.
    l.press (10, Lane::yOf (90));
    l.release (10, Lane::yOf (90));
    EXPECT_EQ (l.log.take(), Reports { "value 0 10=90" }) << "a new press fills nothing since the last gesture";
}

TEST (AnimationLane, ValuesFromTheInstrumentAreShownClampedAndNotReported)
{
    Lane l (1);
    l.lane.setStepValue (5, 200);
    // Steps run from 0 to 127, so this one does not exist and the call must do no harm.
    l.lane.setStepValue (130, 7);
    EXPECT_EQ (l.lane.getStepValue (5), 127);
    l.lane.setAllStepValues (-3);
    EXPECT_EQ (l.lane.getStepValue (5), 0);
    EXPECT_EQ (l.lane.getStepValue (127), 0);
    // Gives the steps a value other than 0, so that the zeros expected after the block can only
    // come from the block.
    l.lane.setAllStepValues (64);

    juce::Array<juce::uint8> block;
    block.insertMultiple (0, 0, 300);
    // Lane 2's parameter is at byte 131 and its step values follow, step n at 131 + 1 + n.
    block.set (131, 35);
    // 0x90 is above 127. Inside a block such a byte is shown as 0, whereas setStepValue limits 200
    // to 127.
    block.set (131 + 1 + 3, 0x90);
    block.set (131 + 1 + 4, 99);
    l.lane.setSettingsBlock (block); // lane 2's section; step 127 lies past the short block
    EXPECT_EQ (l.lane.getLaneParameter(), 35);
    EXPECT_EQ (l.lane.getStepValue (3), 0);
    EXPECT_EQ (l.lane.getStepValue (4), 99);
    EXPECT_EQ (l.lane.getStepValue (127), 0);

    l.lane.setAllStepValues (12);
    // 254 is the id for no parameter. The 12 set just before makes the clearing visible.
    l.lane.setLaneParameter (254);
    EXPECT_EQ (l.lane.getStepValue (60), 0) << "no parameter clears the values";
    // Nothing in this test came from the mouse, so the listener must have heard nothing; otherwise
    // the instrument's own values would be reported back.
    EXPECT_TRUE (l.log.take().empty());
}

TEST (AnimationLane, RealtimeShowsTheWholeSequenceAndStepSeqAWindowOfTheScreensSize)
{
    for (const auto small : { false, true })
    {
        // Holds the small screen for the second pass only. It is filled before the lane is created
        // and lasts until the pass ends.
        std::optional<SmallScreen> screen;
        if (small)
            screen.emplace();

        AnimationLaneComponent lane (24, 2);
        LaneLog log;
        lane.setListener (&log);
        lane.setNumSteps (32);
        EXPECT_EQ (lane.getDisplay().getNumVisibleSteps(), 32) << "Realtime: the whole sequence";
        EXPECT_FALSE (lane.getControlPanel().getWindowControl().isVisible());
        lane.moveVisibleSteps (1);
        EXPECT_TRUE (log.take().empty()) << "the wheel moves no window in Realtime";

        lane.setStepValue (4, 80);
        lane.setSequencerMode (1);
        EXPECT_EQ (lane.getDisplay().getFirstVisibleStep(), 0);
        EXPECT_EQ (lane.getDisplay().getNumVisibleSteps(), small ? 8 : 16);
        EXPECT_TRUE (lane.getControlPanel().getWindowControl().isVisible());
        EXPECT_EQ (lane.getStepValue (4), 0) << "a mode switch clears the shown values";

        // Sets the value again after the clearing, to show that only a real change of mode clears.
        lane.setStepValue (4, 80);
        lane.setSequencerMode (1);
        EXPECT_EQ (lane.getStepValue (4), 80) << "the same mode again changes nothing";

        // Steps 56 to 63 are the last window of the 64 in Step Seq, whatever the sequence length
        // of 32. Moving on by one stays at 56. The single report comes from the move, as
        // setVisibleSteps sends none.
        lane.setVisibleSteps (56, 8);
        lane.moveVisibleSteps (1);
        EXPECT_EQ (log.take(), Reports { "window 56+8" }) << "at the end the window stays and is reported";
        EXPECT_TRUE (log.take().empty());
    }
}

TEST (AnimationLane, TheDisplaysWindowFramesAndStaircaseEdges)
{
    Lane l;
    auto& display = l.display();
    using Edge = AnimationLaneSlider::EdgeLines;

    // Shows steps 8 to 15. An outermost bar has an edge line only on the side where a visible
    // neighbour stands, and bars in between have both.
    display.setVisibleSteps (8, 8);
    EXPECT_EQ (l.lane.getBar (8).getEdgeLines(), Edge::rightEdge);
    EXPECT_EQ (l.lane.getBar (15).getEdgeLines(), Edge::leftEdge);
    EXPECT_EQ (l.lane.getBar (10).getEdgeLines(), Edge::leftEdge | Edge::rightEdge);
    EXPECT_FALSE (l.lane.getBar (7).isVisible());
    EXPECT_TRUE (l.lane.getBar (15).isVisible());

    display.setVisibleSteps (0, 100);
    EXPECT_EQ (display.getNumVisibleSteps(), 64) << "Step Seq shows at most 64";

    // Realtime allows all 128 steps at once, and the frames around the bars disappear at that
    // number but are back at 64.
    l.lane.setSequencerMode (0);
    display.setVisibleSteps (0, 128);
    EXPECT_FALSE (l.lane.getBar (0).isFrameShown());
    display.setVisibleSteps (0, 64);
    EXPECT_TRUE (l.lane.getBar (0).isFrameShown());

    display.setNumSteps (20);
    // Steps count from 0, so with a length of 20 step 19 is the last inside.
    EXPECT_TRUE (l.lane.getBar (19).isInsideLength());
    EXPECT_FALSE (l.lane.getBar (20).isInsideLength());
}

TEST (AnimationLane, TheRealtimeLineWrapsFromTheLastStepOfTheSequenceToTheFirst)
{
    Lane l;
    l.lane.setSequencerMode (0);
    l.lane.setNumSteps (32);
    // At a height of 127 one value is one pixel and y is 127 - value: 27 lies at 100 and 127 at 0.
    l.display().setBounds (0, 0, 640, 127);
    l.lane.setStepValue (0, 127);
    l.lane.setStepValue (31, 27);

    // Step 31 ends the sequence, so its line runs on to step 0, and step 0 in turn starts from the
    // 27 of step 31.
    EXPECT_FLOAT_EQ (l.lane.getBar (31).getNextPoint().y, l.lane.getBar (0).getOwnPoint().y);
    EXPECT_FLOAT_EQ (l.lane.getBar (0).getPreviousPoint().y, 100.0f);

    l.lane.setStepValue (40, 90); // outside the sequence: the line keeps its ends
    EXPECT_FLOAT_EQ (l.lane.getBar (0).getPreviousPoint().y, 100.0f);
    EXPECT_FLOAT_EQ (l.lane.getBar (31).getNextPoint().y, 0.0f);
}

TEST (AnimationLane, TheValueLabelSitsBesideThePointerAwayFromTheNearestCorner)
{
    Lane l;
    l.press (2, 20.0f); // upper left quarter
    // A copy of the bounds, needed because the next press moves the same label.
    const auto upperLeft = l.display().getValueLabel().getBounds();
    l.release (2, 20.0f);
    EXPECT_FALSE (l.display().getValueLabel().isVisible());

    l.press (13, 80.0f); // lower right quarter
    const auto lowerRight = l.display().getValueLabel().getBounds();
    EXPECT_TRUE (l.display().getValueLabel().isVisible());

    // Step 2 was pressed at x = 125, y = 20, so the label lies right of and below the pointer.
    // Step 13 was pressed at x = 675, y = 80, where it lies left and above. Either way it opens
    // towards the middle of the display.
    EXPECT_GT (upperLeft.getX(), 125);
    EXPECT_GT (upperLeft.getY(), 20);
    EXPECT_LE (lowerRight.getRight(), 675);
    EXPECT_LT (lowerRight.getBottom(), 80);
}
