// The step value graph: where a value is drawn, what presses and drags report (every event, to the
// listeners before the owner), the step count modes, that a disabled graph ignores the pointer, and
// that it draws in its editor's look with captions that fit.

#include "sequencer/VeltoSeqParamGraph.h"

#include "app/layout/TovinAppLayoutHelper.h"
#include "editor/colours/AppColourIds.h"
#include "support/gui/MouseEvents.h"
#include "support/gui/Pictures.h"

#include <gtest/gtest.h>

namespace
{
struct Report
{
    const char* who;
    int step, value;
    // Compares the names as strings, since == on the two pointers would compare addresses.
    bool operator== (const Report& o) const { return std::string (who) == o.who && step == o.step && value == o.value; }
};

std::ostream& operator<< (std::ostream& out, const Report& r)
{
    return out << r.who << " " << r.step << "=" << r.value;
}

// Serves as the graph's owner and as a listener, writing both kinds of call into one shared list
// so that their order can be checked. The reports pointer must be set before the first event; the
// graph pointer is needed just by the owner.
struct Recorder : RowGraphSection, VeltoSeqParamGraph::Listener
{
    explicit Recorder (const char* listenerName)
        : name (listenerName)
    {
    }

    void setStepValue (int step, int value) override
    {
        reports->push_back ({ "owner", step, value });
        // The owner hands the value back to the graph, after noting the report.
        graph->setStepValue (step, value);
    }
    void stepValueChanged (VeltoSeqParamGraph*, int step, int value) override
    {
        reports->push_back ({ name, step, value });
    }

    const char* name;
    std::vector<Report>* reports = nullptr;
    VeltoSeqParamGraph* graph = nullptr;
};

struct StepValueGraph : ::testing::Test
{
    StepValueGraph()
    {
        // Sixteen steps on 160 pixels make columns of 10, and a height of 101 puts value 0 at row
        // 100 and value 127 at row 1.
        graph.setBounds (0, 0, 160, 101);
        owner.graph = &graph;
        owner.reports = &reports;
        first.reports = second.reports = &reports;
        graph.addListener (&first);
        graph.addListener (&second);
        // Added twice on purpose: the tests expect one report per event from it, so a repeated
        // registration must not count.
        graph.addListener (&second);
    }

    void press (int x, int y) { graph.mouseDown (mouseEventAt (graph, { (float) x, (float) y })); }
    void drag (int x, int y)
    {
        graph.mouseDrag (
            mouseEventAt (graph, { (float) x, (float) y }, juce::ModifierKeys::leftButtonModifier, std::nullopt, true));
    }

    std::vector<Report> reports;
    Recorder owner { "owner" }, first { "first" }, second { "second" };
    // Declared last and so destroyed first: the owner, the listeners and the list they write to
    // are still there while the graph goes away.
    VeltoSeqParamGraph graph { &owner };
};
} // namespace

TEST_F (StepValueGraph, HeightsOfValuesOnA101PixelGraph)
{
    struct Case
    {
        int value, y;
    };
    // Values are spread over the 99 rows between 100 and 1, so 64 falls at 100 - 64 * 99 / 127 =
    // 50.1 and is drawn at 50.
    for (auto c : { Case { 0, 100 }, Case { 127, 1 }, Case { 64, 50 } })
        EXPECT_EQ (graph.heightOf (c.value), c.y) << c.value;
}

TEST_F (StepValueGraph, PressesAndDragsReportEveryEventListenersFirst)
{
    press (35, 50); // step 3 covers columns 30 to 39
    // The listener added last is called first, and the owner comes after both.
    EXPECT_EQ (reports, (std::vector<Report> { { "second", 3, 64 }, { "first", 3, 64 }, { "owner", 3, 64 } }));
    EXPECT_EQ (graph.getStepValue (3), 64);
    EXPECT_TRUE (graph.getValueLabel (3).isVisible());

    reports.clear();
    // Above the top edge the value is held at 127, and below the bottom edge at 0. The second,
    // identical drag must be reported again, because repeats are not filtered out.
    drag (35, -40);
    drag (35, -40);
    drag (45, 300);
    EXPECT_EQ (reports, (std::vector<Report> { { "second", 3, 127 },
                                               { "first", 3, 127 },
                                               { "owner", 3, 127 },
                                               { "second", 3, 127 },
                                               { "first", 3, 127 },
                                               { "owner", 3, 127 },
                                               { "second", 4, 0 },
                                               { "first", 4, 0 },
                                               { "owner", 4, 0 } }));
    EXPECT_FALSE (graph.getValueLabel (3).isVisible()) << "only the step under the pointer shows its label";

    graph.mouseUp (mouseEventAt (graph, { 45.0f, 50.0f }));
    for (int step = 0; step < 16; ++step)
        EXPECT_FALSE (graph.getValueLabel (step).isVisible());
}

TEST_F (StepValueGraph, StepCountModesKeepValuesBeyondTheShownSteps)
{
    // Step 20 is beyond the 16 shown at first, yet its value has to be kept until a longer mode
    // shows it.
    graph.setStepValue (20, 99);
    graph.setNumSteps (2);
    EXPECT_EQ (graph.getNumSteps(), 32);
    EXPECT_EQ (graph.getStepValue (20), 99);
    // A step that was never set reads 60.
    EXPECT_EQ (graph.getStepValue (31), 60);

    struct Case
    {
        int mode, steps;
    };
    // Modes 0 to 3 give 8, 16, 32 and 64 steps. The invalid modes 4 and -1 come first, while mode
    // 2 is in force, and must leave 32.
    for (auto c : { Case { 4, 32 }, Case { -1, 32 }, Case { 0, 8 }, Case { 3, 64 }, Case { 1, 16 } })
    {
        graph.setNumSteps (c.mode);
        EXPECT_EQ (graph.getNumSteps(), c.steps) << c.mode;
    }

    graph.setNumSteps (0);
    // Column 150 / 20 = 7, and row 1 is the height of 127.
    press (150, 1); // 8 steps of 20 columns: step 7
    EXPECT_EQ (reports.back(), (Report { "owner", 7, 127 }));
}

TEST_F (StepValueGraph, ADisabledGraphOrParentIgnoresThePointer)
{
    // Destroyed before the graph, which is a fixture member; a juce component lets go of its
    // children when it is destroyed.
    juce::Component parent;
    parent.addAndMakeVisible (graph);
    parent.setEnabled (false);
    press (35, 50);
    // Enabling the graph itself must not help: a juce component counts as enabled only if its
    // parents are too.
    graph.setEnabled (true);
    drag (35, 50);
    EXPECT_TRUE (reports.empty());
    EXPECT_EQ (graph.getStepValue (3), 60);
}

namespace
{
/** How many pixels of the picture are within a few steps of `colour` in every channel. */
int pixelsOf (const juce::Image& picture, juce::Colour colour)
{
    int count = 0;
    for (int y = 0; y < picture.getHeight(); ++y)
        for (int x = 0; x < picture.getWidth(); ++x)
            count += coloursClose (picture.getPixelAt (x, y), colour, 6) ? 1 : 0;
    return count;
}
} // namespace

TEST_F (StepValueGraph, DrawsInTheColoursOfItsEditorsLook)
{
    // The two editors' looks differ only in their accent: a graph under one shows none of the other's.
    auto* layout = TovinAppLayoutHelper::getInstance();
    // Tried both ways round, so a graph with one accent fixed in its drawing would fail in one of
    // the two passes.
    const std::pair<juce::LookAndFeel*, juce::LookAndFeel*> looks[] {
        { &layout->wendraLookAndFeel, &layout->tovinSynth2LookAndFeel },
        { &layout->tovinSynth2LookAndFeel, &layout->wendraLookAndFeel },
    };
    graph.setBounds (0, 0, 400, 120);
    // Values rise from 0 to 120, so the graph has plenty to draw in the accent colour.
    for (int step = 0; step < 16; ++step)
        graph.setStepValue (step, step * 8);

    for (const auto& [own, other] : looks)
    {
        graph.setLookAndFeel (own);
        const auto picture = snapshotOf (graph);
        const auto ownAccent = own->findColour (juce::Slider::rotarySliderFillColourId);
        const auto otherAccent = other->findColour (juce::Slider::rotarySliderFillColourId);
        EXPECT_GT (pixelsOf (picture, ownAccent), 100) << ownAccent.toString();
        EXPECT_EQ (pixelsOf (picture, otherAccent), 0) << otherAccent.toString();
        // Columns are 25 wide, so x 205 is in step 8. Its value 64 reaches about half the height,
        // which leaves row 30 above it in the unlit colour.
        EXPECT_TRUE (
            coloursClose (picture.getPixelAt (205, 30), AppColourIds::find (*own, AppColourIds::buttonOffColourId)));
    }
    // Detaches the graph from a look it does not own before the fixture is torn down.
    graph.setLookAndFeel (nullptr);
}

TEST_F (StepValueGraph, ValuesAndStepNumbersFitTheirColumnsOrStayUnwritten)
{
    // Sizes of the live pages' graphs from the smallest window to the largest.
    struct Case
    {
        int width, height, mode;
        // Whether captions are expected at all: 64 steps on 508 pixels leave columns of about 8,
        // too narrow for them, while 1016 pixels leave about 16.
        bool everyStep;
    };
    const Case cases[] {
        { 1016, 190, 0, true }, { 1016, 190, 1, true }, { 1016, 190, 3, true }, { 508, 95, 1, true },
        { 508, 95, 3, false },  { 500, 120, 2, true },  { 250, 60, 3, false },
    };
    graph.setLookAndFeel (&TovinAppLayoutHelper::getInstance()->wendraLookAndFeel);
    for (const auto& c : cases)
    {
        graph.setBounds (0, 0, c.width, c.height);
        graph.setNumSteps (c.mode);
        const auto where = std::to_string (c.width) + " x " + std::to_string (c.height) + ", " +
                           std::to_string (graph.getNumSteps()) + " steps";
        EXPECT_EQ (graph.showsStepCaptions(), c.everyStep) << where;
        // Without captions there is no text whose size could be checked.
        if (!graph.showsStepCaptions())
            continue;
        const auto font = graph.stepCaptionFont();
        const auto column = (float) c.width / (float) graph.getNumSteps();
        // Neighbouring values keep a third of their height apart, or "112127" reads as one number.
        EXPECT_LE (font.getStringWidthFloat ("127") + font.getHeight() / 3.0f, column + 0.01f) << where;
        // Captions may take a tenth of the height, 19 pixels of 190; the 0.01 allows for float
        // rounding.
        EXPECT_LE (font.getHeight(), 0.1f * (float) c.height + 0.01f) << where;
        if (c.width >= 1000)
        {
            // Fitting must not be reached by shrinking the text away: wide graphs keep at least 8
            // pixels, even with 64 steps.
            EXPECT_GE (font.getHeight(), 8.0f) << where;
        }
    }
    graph.setLookAndFeel (nullptr);
}
