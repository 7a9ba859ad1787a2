// The note lane: the window it shows and reports, its moves at the ends of the sequence, note
// names, the visible rows that "+" and "-" step through, the gesture modes its panel passes on,
// its large layout and the roll's octave names.

#include "TabRig.h"
#include "sequencer/PianoRollComponent.h"
#include "sequencer/StepSequencerComponent.h"
#include "sequencer/device/NoteNames.h"
#include "support/gui/ControlGestures.h"
#include "support/gui/TextChecks.h"

using namespace TabTest;

namespace
{
// Each test starts from a lane that is already laid out, with its log listening and the rows
// settled at 24 notes from C2. The 900 x 600 size matters to the large layout test, whose expected
// bounds are worked out from it.
struct NoteLane
{
    NoteLane()
    {
        lane.setListener (&log);
        lane.setBounds (0, 0, 900, 600);
        pumpPendingMessages(); // the visible rows' first report
    }

    StepSequencerComponent lane { 8 };
    LaneLog log;
};
} // namespace

// The octave is note / 12 - 1 and the pitch class note % 12. So 70 = 5 * 12 + 10 is A# in octave
// 4, and 127 = 10 * 12 + 7 is G9. 59 and 60 sit on either side of an octave change.
TEST (NoteNames, NameThePitchClassAndTheOctaveWithMiddleCAsC4)
{
    // The first entry spells out std::pair because the list's element type is deduced from it; the
    // bare braces after it are converted to that type.
    for (const auto& [note, name] : { std::pair { 0, "C-1" },
                                      { 1, "C#-1" },
                                      { 11, "B-1" },
                                      { 36, "C2" },
                                      { 59, "B3" },
                                      { 60, "C4" },
                                      { 61, "C#4" },
                                      { 70, "A#4" },
                                      { 120, "C9" },
                                      { 127, "G9" } })
        EXPECT_EQ (noteName (note), name) << note;
}

TEST (NoteLane, ShowsAWindowInGridAndControlBeforeReportingItOnce)
{
    NoteLane n;
    auto& grid = n.lane.getGrid();
    // Asks the grid and the control from inside the callback, so a report sent before either of
    // them had changed would be written down with the old window.
    struct Checker final : SequencerComponent::Listener
    {
        void visibleStepsChanged (SequencerComponent*, int first, int number) override
        {
            // For the window 8+16 this asks about steps 8, 7, 23 and 24: both ends must be shown,
            // and the step just outside each end must not.
            seen.push_back ({ grid->isStepShown (first), !grid->isStepShown (first - 1),
                              grid->isStepShown (first + number - 1), !grid->isStepShown (first + number) });
            texts.push_back (control->getText());
        }
        void laneParameterChanged (SequencerComponent*, int, int, int) override {}
        void stepValueChanged (int, int, int) override {}
        void noteChanged (int, int, int, bool, int) override {}

        StepsContainer* grid;
        StepSeqNumOfStepsControl* control;
        std::vector<std::vector<bool>> seen;
        std::vector<juce::String> texts;
    } checker;
    checker.grid = &grid;
    checker.control = &n.lane.getControlPanel().getWindowControl();
    // Set only after both pointers, since the callback follows them.
    n.lane.setListener (&checker);

    n.lane.setVisibleSteps (8, 16);
    // A single entry in each list proves a single report. The text counts from 1: step 8 reads as
    // 9, and the last step, 8 + 16 - 1 = 23, reads as 24.
    EXPECT_EQ (checker.seen, (std::vector<std::vector<bool>> { { true, true, true, true } }));
    EXPECT_EQ (checker.texts, (std::vector<juce::String> { "Step 9 - 24" }));
}

TEST (NoteLane, MovesItsWindowOnlyWithinTheSequenceAndReportsEveryMove)
{
    NoteLane n;
    struct Case
    {
        int first, delta;
        const char* report;
    };
    // With 16 of 64 steps shown, the first step can be at most 64 - 16 = 48. A move from 48 up or
    // from 0 down therefore stays where it is but still reports, while 47 + 1 just reaches the
    // end.
    for (const auto& c : { Case { 48, 1, "window 48+16" }, Case { 0, -1, "window 0+16" },
                           Case { 47, 1, "window 48+16" }, Case { 3, -1, "window 2+16" } })
    {
        // Placing the window with false adds nothing to the log, so what is taken below comes from
        // the move alone. The move starts from the window this control holds.
        n.lane.getControlPanel().getWindowControl().setWindow (c.first, 16, false);
        n.lane.moveVisibleSteps (c.delta);
        EXPECT_EQ (n.log.take(), std::vector<std::string> { c.report }) << c.first;
    }
}

TEST (NoteLane, VisibleRowsStepByPlusAndMinusAndTheirLabelsNameTheEnds)
{
    NoteLane n;
    auto& rows = n.lane.getOctaveSlider();
    EXPECT_EQ (rows.getTopText(), "B3");
    EXPECT_EQ (rows.getBottomText(), "C2");
    EXPECT_EQ (n.lane.getPianoRoll().getLowestNote(), 36.0);
    // The span is the distance from the lowest to the highest note, so the count is one more: 59 -
    // 36 = 23 gives 24 rows.
    EXPECT_EQ (n.lane.getPianoRoll().getNoteCount(), 24.0);
    // Notes outside the visible rows have empty cell bounds: 36 and 59 are the last ones inside,
    // 60 the first outside.
    EXPECT_FALSE (n.lane.getGrid().getCellBounds (0, 36).isEmpty());
    EXPECT_FALSE (n.lane.getGrid().getCellBounds (0, 59).isEmpty());
    EXPECT_TRUE (n.lane.getGrid().getCellBounds (0, 60).isEmpty());
    // The slider holds the lowest note, so its maximum is the top limit less the span: 120 - 23 =
    // 97.
    EXPECT_EQ (rows.getSlider().getMaximum(), 97.0) << "before a zoom the top row stops at 120";

    std::vector<int> spans;
    for (int i = 0; i < 4; ++i)
    {
        n.lane.zoomSteps (1);
        pumpPendingMessages();
        spans.push_back (rows.getSpan());
    }
    // Each zoom in takes 6 off the span, down to a floor of 6: 23, 17, 11, then 5 is raised to 6,
    // and the last zoom changes nothing.
    EXPECT_EQ (spans, (std::vector<int> { 17, 11, 6, 6 }));
    EXPECT_EQ (n.lane.getPianoRoll().getNoteCount(), 7.0);

    spans.clear();
    for (int i = 0; i < 7; ++i)
    {
        clickOn (rows.getMoreNotesButton());
        spans.push_back (rows.getSpan());
    }
    // From the floor the button adds 6 each time up to a ceiling of 35: after 30 comes 36, cut to
    // 35. These spans differ from those reached from the starting 23, which is why a fresh lane
    // follows.
    EXPECT_EQ (spans, (std::vector<int> { 12, 18, 24, 30, 35, 35, 35 }));

    // 23 -> 29 -> 35 from the start.
    NoteLane fresh;
    spans.clear();
    for (int i = 0; i < 3; ++i)
    {
        fresh.lane.zoomSteps (-1);
        pumpPendingMessages();
        spans.push_back (fresh.lane.getOctaveSlider().getSpan());
    }
    EXPECT_EQ (spans, (std::vector<int> { 29, 35, 35 }));
}

TEST (NoteLane, AZoomClampsTheLowestNoteIntoTheNewRange)
{
    NoteLane n;
    auto& rows = n.lane.getOctaveSlider();
    clickOn (rows.getFewerNotesButton());
    clickOn (rows.getFewerNotesButton()); // span 11
    // After a zoom the top row may reach 127, and 116 + 11 = 127 is the highest place this span
    // allows.
    rows.getSlider().setValue (116, juce::sendNotificationSync);
    EXPECT_EQ (rows.getTopText(), "G9");

    // The span grows to 17, so the lowest note can be at most 127 - 17 = 110, and 116 is pulled
    // down to it. The roll must follow with 17 + 1 = 18 rows.
    clickOn (rows.getMoreNotesButton());
    EXPECT_EQ (rows.getSlider().getValue(), 110.0);
    EXPECT_EQ (n.lane.getPianoRoll().getLowestNote(), 110.0);
    EXPECT_EQ (n.lane.getPianoRoll().getNoteCount(), 18.0);

    // The amount counts in notes here, not octaves: 110 - 3 = 107.
    n.lane.changeOctave (-3);
    pumpPendingMessages();
    EXPECT_EQ (rows.getBottomText(), noteName (107));
}

TEST (NoteLane, ItsPanelStartsInDrawAndDragAndPassesTheModesToTheGrid)
{
    NoteLane n;
    auto& panel = n.lane.getControlPanel();
    EXPECT_EQ (panel.getDragVelocityRadio().getSelectedIndex(), 0);
    EXPECT_EQ (panel.getEditDrawRadio().getSelectedIndex(), 1);

    auto& grid = n.lane.getGrid();
    // The gestures go straight to the interpreter with a cell and default modifiers, so no real
    // mouse is needed. Note 40 lies within the visible rows 36 to 59.
    auto& gestures = grid.getGestureInterpreter();
    gestures.mouseDown ({ &grid.getCell (2, 40), {} });
    gestures.mouseUp ({ &grid.getCell (2, 40), {} });
    EXPECT_EQ (n.log.take(), std::vector<std::string> { "note 2/40 s0 on v100" }) << "a press in Draw adds a note";

    // The radio's buttons are found as its child components, so the index is the position among
    // the children.
    const auto buttonOf = [] (RadioGroup& radio, int index) -> juce::Button&
    { return *dynamic_cast<juce::Button*> (radio.getChildComponent (index)); };
    const auto press = [&] (int step, int note)
    {
        gestures.mouseDown ({ &grid.getCell (step, note), {} });
        gestures.mouseUp ({ &grid.getCell (step, note), {} });
    };

    clickOn (buttonOf (panel.getEditDrawRadio(), 0)); // Edit: a press selects
    // The same cell as before, which now holds a note. The empty log shows that no edit was
    // reported, and the selection of one shows what the press did instead.
    press (2, 40);
    EXPECT_TRUE (n.log.take().empty()) << "a press on a note in Edit removes nothing";
    ASSERT_EQ (gestures.getSelection().size(), 1u);

    clickOn (buttonOf (panel.getDragVelocityRadio(), 1));
    EXPECT_EQ (gestures.getSelection().size(), 1u) << "Velo keeps the selection";
    clickOn (buttonOf (panel.getEditDrawRadio(), 1));
    EXPECT_TRUE (gestures.getSelection().empty()) << "Draw clears it";
}

TEST (NoteLane, OnALargeScreenTheGridTakesEightNinthsAndTheRollTwoThirdsOfTheRest)
{
    NoteLane n;
    // Of 900 pixels the grid takes 900 * 8 / 9 = 800, which leaves 100. The roll takes 100 * 2 / 3
    // = 66, rounded down, and the slider the remaining 34.
    EXPECT_EQ (n.lane.getGrid().getBounds(), juce::Rectangle<int> (100, 0, 800, 600));
    EXPECT_EQ (n.lane.getPianoRoll().getBounds(), juce::Rectangle<int> (34, 0, 66, 600));
    EXPECT_EQ (n.lane.getOctaveSlider().getBounds(), juce::Rectangle<int> (0, 0, 34, 600));
    EXPECT_EQ (n.lane.getLaneParameter(), -1);
}

TEST (NoteLane, TheRollsOctaveNamesReadAndKeepClearOfTheGrid)
{
    // The roll beside the grid at the sizes the Zelka sequencer gives it, 24 rows from C2: each C
    // row's name is drawn in capitals a musician reads (a 10 px font's, 7 px), clear of the grid's
    // edge at the roll's right by more than half a name's height.
    struct Case
    {
        const char* window;
        int width, height;
    };
    // The widths are an eighteenth of the window's, rounded, and the heights four fifths: 1920 /
    // 18 gives 107 and 1080 * 0.8 gives 864.
    const Case cases[] = { { "1440x810", 80, 648 }, { "720x405", 40, 324 }, { "1920x1080", 107, 864 } };
    for (const auto& c : cases)
    {
        PianoRollComponent roll (36, 24);
        roll.setBounds (0, 0, c.width, c.height);
        const auto paint = [&roll] (juce::Graphics& g) { roll.paintEntireComponent (g, true); };
        // The same roll painted with and without its text. Whatever differs between the two
        // pictures belongs to a name, whatever the colours of the keys.
        const auto names = TextChecks::pictureOf (roll.getLocalBounds(), true, paint),
                   keys = TextChecks::pictureOf (roll.getLocalBounds(), false, paint);
        const juce::Image::BitmapData withNames (names, juce::Image::BitmapData::readOnly),
            withoutNames (keys, juce::Image::BitmapData::readOnly);
        const auto rowHeight = (float) c.height / 24.0f;
        // Rows count from the bottom, so C3, note 48, is row 48 - 36 = 12. Names are twelve rows
        // apart, so half a row of margin cannot reach the next one.
        for (const auto& [name, row] : { std::pair { "C3", 12 }, { "C2", 0 } })
        {
            // The name's pixels: those its glyphs change, within its row and half a row around.
            const auto rowTop = (float) c.height - rowHeight * (float) (row + 1);
            // Grows into the box around all differing pixels. If no name was drawn it stays empty,
            // and its height of 0 fails the first check below.
            juce::Rectangle<int> found;
            for (int y = juce::jmax (0, (int) (rowTop - rowHeight / 2.0f));
                 y < juce::jmin (c.height, (int) (rowTop + rowHeight * 1.5f)); ++y)
                for (int x = 0; x < c.width; ++x)
                    if (withNames.getPixelColour (x, y) != withoutNames.getPixelColour (x, y))
                        found = found.isEmpty() ? juce::Rectangle<int> (x, y, 1, 1) : found.getUnion ({ x, y, 1, 1 });
            const auto where = juce::String (c.window) + " " + name;
            EXPECT_GE (found.getHeight(), 7) << where << " at " << found.toString();
            // The right edge is one past the last changed column, so the difference counts the
            // free columns: at width 80 the name must end by 74.
            EXPECT_GE (c.width - found.getRight(), 6) << where << " at " << found.toString();
        }
    }
}
