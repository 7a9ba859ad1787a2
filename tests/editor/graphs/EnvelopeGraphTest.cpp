// The envelope graphs with real knobs: the stage geometry (the 104-pixel example), inversion and
// release to the bottom, the hover rules and what a drag moves, the asynchronous knob notices, the
// borders the Tovin graphs leave to the page, and the attack-hold-decay graph.

#include "GraphTestSupport.h"
#include "editor/graphs/EnvelopeGraphs.h"
#include "support/gui/RepaintRecorder.h"

using namespace GraphTest;

namespace
{
/** Four knobs on 0..100 (so a knob's value is its percentage) on a graph, attached. */
template <typename Graph>
struct EnvelopeRig
{
    EnvelopeRig (int width, int height, double a, double d, double s, double r)
    {
        for (auto [knobToSet, value] : { std::pair { &attack, a }, { &decay, d }, { &sustain, s }, { &release, r } })
        {
            knobToSet->setRange (0.0, 100.0);
            knobToSet->setValue (value, juce::dontSendNotification);
        }
        graph.setBounds (0, 0, width, height);
        graph.setAttackSlider (&attack);
        graph.setDecaySlider (&decay);
        graph.setSustainSlider (&sustain);
        graph.setReleaseSlider (&release);
        graph.setInverted (false);
    }

    void move (float x, float y) { graph.mouseMove (mouseEventAt (graph, at (x, y))); }
    void drag (float x, float y)
    {
        graph.mouseDown (mouseEventAt (graph, at (x, y)));
        graph.mouseDrag (mouseEventAt (graph, at (x, y), {}, {}, true));
        graph.mouseUp (mouseEventAt (graph, at (x, y)));
    }

    juce::Slider attack, decay, sustain, release;
    Graph graph;
};

/** A 104 x 84 Zelka graph: drawing area (2, 2, 100, 80), each stage up to 25 pixels. */
using ZelkaRig = EnvelopeRig<ZelkaEnvelopeGraph>;
} // namespace

TEST (EnvelopeGraph, StagesTakeAQuarterEachAndSustainEndsThreeQuartersAcross)
{
    ZelkaRig full (104, 84, 100, 100, 100, 100);
    EXPECT_EQ (full.graph.getAttackEndX(), 27.0f);
    EXPECT_EQ (full.graph.getDecayEndX(), 52.0f);
    EXPECT_EQ (full.graph.getSustainEndX(), 77.0f);
    EXPECT_EQ (full.graph.getReleaseEndX(), 102.0f) << "the right edge of the drawing area";

    ZelkaRig none (104, 84, 0, 0, 0, 0);
    EXPECT_EQ (none.graph.getAttackEndX(), 2.0f);
    EXPECT_EQ (none.graph.getDecayEndX(), 2.0f);
    EXPECT_EQ (none.graph.getReleaseEndX(), 77.0f);
    EXPECT_EQ (none.graph.getSustainY(), 82.0f) << "sustain 0 on the bottom edge";
    none.graph.setInverted (true);
    EXPECT_EQ (none.graph.getSustainY(), 2.0f) << "and on the top edge inverted";

    // The curve: start, attack line, decay bend, sustain line, release bend.
    const auto curve = full.graph.getCurve();
    EXPECT_EQ (curve.getBounds(), juce::Rectangle<float> (2, 2, 100, 80));
    EXPECT_EQ (curve.getCurrentPosition(), at (102, 82));
}

TEST (EnvelopeGraph, OnlyAChangedInversionRepaints)
{
    // A streamed bipolar depth sets the inversion with every value: on the same side of the middle
    // the graph stays as it is.
    ZelkaRig rig (104, 84, 50, 50, 50, 50);
    rig.graph.setVisible (true);
    const auto& recorder = RepaintRecorder::attachTo (rig.graph);

    rig.graph.setInverted (false);
    EXPECT_EQ (recorder.repaints, 0);

    rig.graph.setInverted (true);
    EXPECT_GT (recorder.repaints, 0);
}

TEST (EnvelopeGraph, InvertedReleaseEndsAtTheTopUnlessSentToTheBottom)
{
    ZelkaRig rig (104, 84, 50, 50, 50, 50);
    EXPECT_EQ (rig.graph.getCurve().getCurrentPosition(), at (89.5f, 82));

    rig.graph.setInverted (true);
    EXPECT_TRUE (rig.graph.isInverted());
    EXPECT_EQ (rig.graph.getCurve().getCurrentPosition(), at (89.5f, 2));

    rig.graph.setReleaseToBottom();
    EXPECT_EQ (rig.graph.getCurve().getCurrentPosition(), at (89.5f, 82));

    // A fresh graph starts inverted, as the pages expect before they clear it.
    EXPECT_TRUE (createZelkaEnvelopeGraph()->isInverted());
    EXPECT_TRUE (createTovinEnvelopeGraph()->isInverted());
    EXPECT_FALSE (createTovinEnvelopeGraph()->isReleaseToBottom());
}

TEST (EnvelopeGraph, AFirstMoveNearTwoLinesLightsBothButADragMovesTheAttackOnly)
{
    // Attack 40 % (xA = 12), decay 36 % (xD = 21), release 0 (xR = 77), sustain 50 % (yS = 42).
    ZelkaRig rig (104, 84, 40, 36, 50, 0);
    NoticeCounter attackNotices (rig.attack), decayNotices (rig.decay);

    rig.move (15, 70); // 3 pixels from the attack line, 6 from the decay line, 62 from the release
    EXPECT_TRUE (rig.graph.getHover().attackHandle);
    EXPECT_TRUE (rig.graph.getHover().decayHandle) << "the decay test reads the previous attack flag";
    EXPECT_FALSE (rig.graph.getHover().sustainLevel);

    rig.drag (17, 70);
    EXPECT_DOUBLE_EQ (rig.attack.getValue(), 60.0);
    EXPECT_DOUBLE_EQ (rig.decay.getValue(), 36.0);
    EXPECT_EQ (attackNotices.count(), 0) << "the notice is asynchronous";
    pumpPendingMessages();
    EXPECT_EQ (attackNotices.values, std::vector<double> { 60.0 });
    EXPECT_EQ (decayNotices.count(), 0);

    rig.move (17, 70);
    EXPECT_FALSE (rig.graph.getHover().decayHandle);
}

TEST (EnvelopeGraph, DraggingThePeakKeepsTheDecayEndInPlace)
{
    ZelkaRig rig (104, 84, 40, 36, 50, 0);
    rig.move (12, -30); // anywhere above the top edge near the attack end is on the peak
    ASSERT_TRUE (rig.graph.getHover().attackPeak);

    rig.drag (15, -30);
    EXPECT_DOUBLE_EQ (rig.attack.getValue(), 52.0);
    EXPECT_DOUBLE_EQ (rig.decay.getValue(), 24.0);
    EXPECT_FLOAT_EQ (rig.graph.getDecayEndX(), 21.0f);

    rig.drag (60, -30); // right of the attack range: attack full, decay shortened to 0
    EXPECT_DOUBLE_EQ (rig.attack.getValue(), 100.0);
    EXPECT_DOUBLE_EQ (rig.decay.getValue(), 0.0);
}

TEST (EnvelopeGraph, SustainFollowsTheLevelLineAndADragWithoutHoverChangesNothing)
{
    ZelkaRig rig (104, 84, 20, 20, 50, 20);
    rig.move (60, 44); // on the sustain line, away from every handle
    ASSERT_TRUE (rig.graph.getHover().sustainLevel);
    rig.drag (60, 22);
    EXPECT_DOUBLE_EQ (rig.sustain.getValue(), 75.0);

    rig.graph.setInverted (true);
    rig.move (60, 62);
    rig.drag (60, 62);
    EXPECT_DOUBLE_EQ (rig.sustain.getValue(), 75.0) << "inverted: measured from the top";

    rig.graph.mouseExit (mouseEventAt (rig.graph, at (200, 200)));
    EXPECT_FALSE (rig.graph.getHover().any());
    const double before[] = { rig.attack.getValue(), rig.decay.getValue(), rig.sustain.getValue(),
                              rig.release.getValue() };
    rig.drag (40, 40);
    const double after[] = { rig.attack.getValue(), rig.decay.getValue(), rig.sustain.getValue(),
                             rig.release.getValue() };
    EXPECT_TRUE (std::equal (std::begin (before), std::end (before), std::begin (after)));
}

TEST (EnvelopeGraph, TheTovinGraphsLeaveTheirBorderToThePage)
{
    EnvelopeRig<TovinEnvelopeGraph> tovin (240, 140, 50, 50, 50, 50);
    ZelkaRig zelka (240, 140, 50, 50, 50, 50);
    for (const auto& [x, y] : { std::pair { 10, 10 }, { 230, 70 }, { 120, 125 } })
    {
        EXPECT_FALSE (tovin.graph.hitTest (x, y)) << x << ", " << y;
        EXPECT_TRUE (zelka.graph.hitTest (x, y)) << x << ", " << y;
    }
    EXPECT_TRUE (tovin.graph.hitTest (21, 21));

    // 20-pixel margin and 16-pixel tolerance: 15 pixels off the sustain line still hovers it.
    EXPECT_FLOAT_EQ (tovin.graph.getSustainY(), 70.0f);
    tovin.move (150, 85);
    EXPECT_TRUE (tovin.graph.getHover().sustainLevel);
    zelka.move (150, 85);
    EXPECT_FALSE (zelka.graph.getHover().sustainLevel);
}

TEST (EnvelopeGraph, AttackHoldDecayStagesTake0333OfTheWidth)
{
    juce::Slider attack, hold, decay;
    for (auto* k : { &attack, &hold, &decay })
    {
        k->setRange (0.0, 100.0);
        k->setValue (100.0, juce::dontSendNotification);
    }

    auto graph = createTovinAHDEnvelopeGraph();
    graph->setBounds (0, 0, 1040, 140);
    graph->setAttackSlider (&attack);
    graph->setHoldSlider (&hold);
    EXPECT_TRUE (graph->getCurve().isEmpty()) << "no curve until all three knobs are attached";

    graph->setDecaySlider (&decay);
    EXPECT_FLOAT_EQ (graph->getDecayEndX(), 1019.0f) << "one pixel short of the right edge";
    EXPECT_EQ (graph->getCurve().getCurrentPosition(), at (1019, 120));

    // Dragging the hold end moves it while the decay end keeps its place.
    hold.setValue (50.0, juce::dontSendNotification);
    decay.setValue (30.0, juce::dontSendNotification);
    const auto holdEnd = graph->getHoldEndX(), decayEnd = graph->getDecayEndX();
    graph->mouseMove (mouseEventAt (*graph, at (holdEnd, 25)));
    ASSERT_TRUE (graph->getHover().holdEnd);
    graph->mouseDrag (mouseEventAt (*graph, at (holdEnd - 33.3f, 25), {}, {}, true));
    EXPECT_NEAR (hold.getValue(), 40.0, 0.2);
    EXPECT_NEAR (graph->getDecayEndX(), decayEnd, 0.01f);
}
