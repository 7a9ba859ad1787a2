// What every lane shares: the window of steps with its "-" and "+" buttons, and the wheel and
// pinch gestures that move the window, change the octave and zoom the note rows.

#include "sequencer/SequencerComponent.h"
#include "sequencer/StepSeqNumOfStepsControl.h"
#include "support/MessagePump.h"
#include "support/gui/MouseEvents.h"

#include <gtest/gtest.h>

namespace
{
// Stores the first step counted from 0, while the control's text counts from 1: { 8, 16 } goes
// with "Step 9 - 24".
struct WindowLog final : StepSeqNumOfStepsControl::Listener
{
    void windowChanged (int first, int number) override { windows.push_back ({ first, number }); }
    std::vector<std::pair<int, int>> windows;
};

juce::Button& buttonOf (StepSeqNumOfStepsControl& control, const char* text)
{
    for (auto* child : control.getChildren())
        if (auto* button = dynamic_cast<juce::Button*> (child); button != nullptr && button->getButtonText() == text)
            return *button;

    // The function returns a reference and so cannot answer with nothing; the exception ends the
    // test that asked for an unknown text.
    throw std::runtime_error ("no button");
}

/** A lane that writes down what the shared gestures ask of it. */
struct RecordingLane final : SequencerComponent
{
    void setNumSteps (int) override {}
    void setVisibleSteps (int, int) override {}
    juce::Component* getControlComponent() override { return nullptr; }
    void moveVisibleSteps (int delta) override { calls.push_back ("move " + std::to_string (delta)); }
    void changeOctave (int delta) override { calls.push_back ("octave " + std::to_string (delta)); }
    void zoomSteps (int direction) override { calls.push_back ("zoom " + std::to_string (direction)); }

    // Sends one wheel event through the lane's own handler. The braces zero the other fields of
    // the details, so only the two deltas have a say.
    void wheel (float deltaX, float deltaY)
    {
        juce::MouseWheelDetails details {};
        details.deltaX = deltaX;
        details.deltaY = deltaY;
        mouseWheelMove (mouseEventAt (*this, {}), details);
    }

    std::vector<std::string> take() { return std::exchange (calls, {}); }

    std::vector<std::string> calls;
};
} // namespace

TEST (StepSeqNumOfStepsControl, TheButtonsMoveTheWindowByEightStepsWithinTheSequenceAndAlwaysReport)
{
    StepSeqNumOfStepsControl control;
    WindowLog log;
    control.setListener (&log);
    EXPECT_EQ (control.getText(), "Step 1 - 16");

    auto& plus = buttonOf (control, "+");
    auto& minus = buttonOf (control, "-");

    for (int i = 0; i < 3; ++i)
        plus.triggerClick();
    // triggerClick() only posts the click as a message, so nothing has moved until the messages
    // are pumped. The three clicks then step from 0 to 8, 16 and 24, and steps 24 to 39 read as 25
    // to 40.
    pumpPendingMessages();
    EXPECT_EQ (log.windows, (std::vector<std::pair<int, int>> { { 8, 16 }, { 16, 16 }, { 24, 16 } }));
    EXPECT_EQ (control.getText(), "Step 25 - 40");

    struct Case
    {
        int first, number;
        bool plusClicked;
        std::pair<int, int> reported;
        const char* text;
    };

    // At 48 + 16 = 64 the window touches the end and "+" leaves it there, as "-" does at 0; both
    // still report the unchanged window. With 8 steps the last start is 56, and "-" takes it to
    // 48.
    for (const auto& c :
         { Case { 48, 16, true, { 48, 16 }, "Step 49 - 64" }, Case { 0, 16, false, { 0, 16 }, "Step 1 - 16" },
           Case { 56, 8, true, { 56, 8 }, "Step 57 - 64" }, Case { 56, 8, false, { 48, 8 }, "Step 49 - 56" } })
    {
        // Set silently and followed by an emptied log, so the list holds nothing but the answer to
        // the click.
        control.setWindow (c.first, c.number, false);
        log.windows.clear();
        (c.plusClicked ? plus : minus).triggerClick();
        pumpPendingMessages();
        EXPECT_EQ (log.windows, (std::vector<std::pair<int, int>> { c.reported })) << c.text;
        EXPECT_EQ (control.getText(), c.text);
    }
}

TEST (StepSeqNumOfStepsControl, AWindowSetFromOutsideIsShownAndNotReported)
{
    StepSeqNumOfStepsControl control;
    control.setWindow (8, 8, true); // no listener yet: nothing to tell
    WindowLog log;
    control.setListener (&log);

    control.setWindow (8, 8, false);
    EXPECT_EQ (control.getText(), "Step 9 - 16");
    // The text ends at first + number, so an empty window at 0 reads 0 as its end.
    control.setWindow (0, 0, false);
    EXPECT_EQ (control.getText(), "Step 1 - 0");
    EXPECT_TRUE (log.windows.empty());

    control.setWindow (4, 8, true);
    EXPECT_EQ (log.windows, (std::vector<std::pair<int, int>> { { 4, 8 } }));
}

TEST (StepSeqNumOfStepsControl, AWheelMoveShiftsTheWindowOnlyWhenItStaysWithinTheSequence)
{
    StepSeqNumOfStepsControl control;
    WindowLog log;
    control.setListener (&log);

    control.setWindow (3, 16, false);
    control.moveWindow (-1);
    control.setWindow (47, 16, false);
    control.moveWindow (1);
    // Starts at 48, where another step would end at 65 of 64: the window stays and is reported
    // again. A shift that does not fit is dropped whole, so -3 from 2 gives 2 and not 0.
    control.moveWindow (1);
    control.setWindow (2, 16, false);
    control.moveWindow (-3);
    EXPECT_EQ (log.windows, (std::vector<std::pair<int, int>> { { 2, 16 }, { 48, 16 }, { 48, 16 }, { 2, 16 } }));
}

TEST (StepSeqNumOfStepsControl, LaysOutMinusLabelAndPlusOnFiveColumns)
{
    StepSeqNumOfStepsControl control;
    control.setBounds (0, 0, 250, 30);
    // A fifth of 250 pixels is 50: one column for each button and three for the label between
    // them.
    EXPECT_EQ (buttonOf (control, "-").getBounds(), juce::Rectangle<int> (0, 0, 50, 30));
    EXPECT_EQ (buttonOf (control, "+").getBounds(), juce::Rectangle<int> (200, 0, 50, 30));

    for (auto* child : control.getChildren())
        if (auto* label = dynamic_cast<juce::Label*> (child))
        {
            EXPECT_EQ (label->getBounds(), juce::Rectangle<int> (50, 0, 150, 30));
            EXPECT_EQ (label->getMinimumHorizontalScale(), 0.5f);
            EXPECT_EQ (label->getFont().getHeight(), control.getLookAndFeel().getLabelFont (*label).getHeight());
        }
}

TEST (SequencerComponent, WheelMovementsAddUpBeforeTheyMoveOrChangeTheOctave)
{
    RecordingLane lane;

    lane.wheel (0.0f, 0.3f);
    lane.wheel (0.0f, 0.15f);
    EXPECT_TRUE (lane.calls.empty()) << "twice 0.45 stays below 1";
    // 0.3 + 0.15 + 0.1 = 0.55, which doubled is 1.1 and passes 1.
    lane.wheel (0.0f, 0.1f);
    EXPECT_EQ (lane.take(), (std::vector<std::string> { "octave 1" }));
    lane.wheel (0.0f, 0.3f);
    EXPECT_TRUE (lane.calls.empty()) << "the sum starts again at 0";
    // A turn the other way is added to the same sum: 0.3 - 0.9 = -0.6, doubled -1.2.
    lane.wheel (0.0f, -0.9f);
    EXPECT_EQ (lane.take(), (std::vector<std::string> { "octave -1" }));

    // Sideways the window moves against the wheel.
    lane.wheel (0.3f, 0.0f);
    lane.wheel (0.3f, 0.0f);
    EXPECT_EQ (lane.take(), (std::vector<std::string> { "move -1" }));
    lane.wheel (-0.6f, 0.0f);
    EXPECT_EQ (lane.take(), (std::vector<std::string> { "move 1" }));

    // Each axis has its own sum, so one event can do both; the octave comes first.
    lane.wheel (0.6f, 0.6f);
    EXPECT_EQ (lane.take(), (std::vector<std::string> { "octave 1", "move -1" }));
}

TEST (SequencerComponent, APinchZoomsOnceItsFifthPowerPassesAFactorOfTwo)
{
    RecordingLane lane;
    // Each scale is multiplied into a running product, whose fifth power is compared with 2 and,
    // for zooming out, with a half. The numbers beside the calls below are that power, such as
    // 1.21 to the fifth = 2.59 after two pinches of 1.1.
    const auto pinch = [&lane] (float scale) { lane.mouseMagnify (mouseEventAt (lane, {}), scale); };

    pinch (1.1f); // 1.61
    EXPECT_TRUE (lane.calls.empty());
    pinch (1.1f); // 2.59
    EXPECT_EQ (lane.take(), (std::vector<std::string> { "zoom 1" }));
    pinch (0.9f); // 0.59
    EXPECT_TRUE (lane.calls.empty());
    pinch (0.95f); // 0.46
    EXPECT_EQ (lane.take(), (std::vector<std::string> { "zoom -1" }));
    pinch (1.14f); // 1.93: the product started again at 1
    EXPECT_TRUE (lane.calls.empty());
}
