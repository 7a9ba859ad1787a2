// The step value graph: where a value is drawn, what presses and drags report (every event, to the
// listeners before the owner), the step count modes, and that a disabled graph ignores the pointer.

#include "sequencer/VeltoSeqParamGraph.h"
#include "support/gui/MouseEvents.h"

#include <gtest/gtest.h>

namespace
{
struct Report
{
    const char* who;
    int step, value;
    bool operator== (const Report& o) const { return std::string (who) == o.who && step == o.step && value == o.value; }
};

std::ostream& operator<< (std::ostream& out, const Report& r)
{
    return out << r.who << " " << r.step << "=" << r.value;
}

struct Recorder : RowGraphSection, VeltoSeqParamGraph::Listener
{
    explicit Recorder (const char* listenerName)
        : name (listenerName)
    {
    }

    void setStepValue (int step, int value) override
    {
        reports->push_back ({ "owner", step, value });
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
        graph.setBounds (0, 0, 160, 101);
        owner.graph = &graph;
        owner.reports = &reports;
        first.reports = second.reports = &reports;
        graph.addListener (&first);
        graph.addListener (&second);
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
    VeltoSeqParamGraph graph { &owner };
};
} // namespace

TEST_F (StepValueGraph, HeightsOfValuesOnA101PixelGraph)
{
    struct Case
    {
        int value, y;
    };
    for (auto c : { Case { 0, 100 }, Case { 127, 1 }, Case { 64, 50 } })
        EXPECT_EQ (graph.heightOf (c.value), c.y) << c.value;
}

TEST_F (StepValueGraph, PressesAndDragsReportEveryEventListenersFirst)
{
    press (35, 50); // step 3 covers columns 30 to 39
    EXPECT_EQ (reports, (std::vector<Report> { { "second", 3, 64 }, { "first", 3, 64 }, { "owner", 3, 64 } }));
    EXPECT_EQ (graph.getStepValue (3), 64);
    EXPECT_TRUE (graph.getValueLabel (3).isVisible());

    reports.clear();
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
    graph.setStepValue (20, 99);
    graph.setNumSteps (2);
    EXPECT_EQ (graph.getNumSteps(), 32);
    EXPECT_EQ (graph.getStepValue (20), 99);
    EXPECT_EQ (graph.getStepValue (31), 60);

    struct Case
    {
        int mode, steps;
    };
    for (auto c : { Case { 4, 32 }, Case { -1, 32 }, Case { 0, 8 }, Case { 3, 64 }, Case { 1, 16 } })
    {
        graph.setNumSteps (c.mode);
        EXPECT_EQ (graph.getNumSteps(), c.steps) << c.mode;
    }

    graph.setNumSteps (0);
    press (150, 1); // 8 steps of 20 columns: step 7
    EXPECT_EQ (reports.back(), (Report { "owner", 7, 127 }));
}

TEST_F (StepValueGraph, ADisabledGraphOrParentIgnoresThePointer)
{
    juce::Component parent;
    parent.addAndMakeVisible (graph);
    parent.setEnabled (false);
    press (35, 50);
    graph.setEnabled (true);
    drag (35, 50);
    EXPECT_TRUE (reports.empty());
    EXPECT_EQ (graph.getStepValue (3), 60);
}
