// The Zelka 8 filter graph on a recording frame: a drag sends one CC 34 or 35 per integer change
// and then sets the knob without a notice, the wheel moves morph by exactly one, types outside
// the page's list change nothing; and end to end on a simulated Zelka 8, a drag reaches the
// instrument on its MIDI channel, and nothing goes out once the device is gone.

#include "editor/graphs/ZelkaFilterGraph.h"
#include "GraphTestSupport.h"
#include "instruments/zelka_dravik/state/ZelkaDravikStates.h"
#include "support/StateRig.h"

using namespace GraphTest;

namespace
{
/** A 129 x 100 graph: a press at x reads cutoff x - 2, at y resonance 127 × (1 - (y - 2) / 52). */
struct ZelkaGraphRig
{
    explicit ZelkaGraphRig (bool attachAll = true)
    {
        graph.setBounds (0, 0, 129, 100);
        if (attachAll)
        {
            graph.setCutoffSlider (cutoff.get());
            graph.setResonanceSlider (resonance.get());
            graph.setMorphSlider (morph.get());
        }
    }

    void press (int x, int y) { graph.mouseDown (mouseEventAt (graph, at ((float) x, (float) y))); }
    void dragTo (int x, int y) { graph.mouseDrag (mouseEventAt (graph, at ((float) x, (float) y), {}, {}, true)); }

    void wheel (float deltaX, float deltaY, bool reversed = false)
    {
        juce::MouseWheelDetails details {};
        details.deltaX = deltaX;
        details.deltaY = deltaY;
        details.isReversed = reversed;
        graph.mouseWheelMove (mouseEventAt (graph, at (60, 30)), details);
        pumpPendingMessages(); // the knob's notice, before the next event as between a user's turns
    }

    FrameDevice device;
    RecordingFrame<ZelkaSection> frame { device.handle, device.device->getState() };
    std::unique_ptr<ZelkaRotarySlider> cutoff = knob (10), resonance = knob (10), morph = knob (60);
    NoticeCounter cutoffNotices { *cutoff }, resonanceNotices { *resonance }, morphNotices { *morph };
    ZelkaFilterGraph graph { frame };
};
} // namespace

TEST (ZelkaFilterGraph, ADragSendsOneControlChangePerIntegerStepAndSetsTheKnobsQuietly)
{
    ZelkaGraphRig rig;
    rig.graph.refreshFromSliders();

    rig.press (66, 2);
    rig.dragTo (66, 2);    // the same values again: nothing
    rig.dragTo (67, 2);    // cutoff only
    rig.dragTo (-50, 54);  // far left; 4 pixels below the middle reads no resonance
    rig.dragTo (500, 200); // far right
    pumpPendingMessages();

    const std::vector<Sent> expected { { 0, cc (34, 64) }, { 0, cc (35, 127) }, { 0, cc (34, 65) },
                                       { 0, cc (34, 0) },  { 0, cc (35, 0) },   { 0, cc (34, 127) } };
    EXPECT_EQ (rig.frame.sent, expected);
    EXPECT_EQ (rig.cutoff->getValue(), 127.0);
    EXPECT_EQ (rig.resonance->getValue(), 0.0);
    EXPECT_EQ (rig.cutoffNotices.count() + rig.resonanceNotices.count(), 0) << "the page must not send them again";
    EXPECT_EQ (rig.graph.getCutoff(), 127);
}

TEST (ZelkaFilterGraph, ResonanceRunsFromTheAreaTopToFourPixelsBelowTheMiddle)
{
    const std::pair<int, int> cases[] = { { 2, 127 }, { 28, 64 }, { 53, 2 }, { 54, 0 }, { 99, 0 } };
    for (const auto& [y, expected] : cases)
    {
        ZelkaGraphRig rig;
        rig.resonance->setValue (90, juce::dontSendNotification);
        rig.graph.refreshFromSliders();
        rig.press (40, y);
        EXPECT_EQ (rig.resonance->getValue(), expected) << "y " << y;
    }
}

TEST (ZelkaFilterGraph, TheWheelMovesMorphByExactlyOneWithANotice)
{
    ZelkaGraphRig rig;
    rig.graph.refreshFromSliders();

    rig.wheel (0.0f, 0.5f);       // a large step up still moves one
    rig.wheel (0.0f, 0.5f, true); // reversed: down
    rig.wheel (0.0f, 0.5f, true);
    rig.wheel (0.5f, 0.1f); // mostly sideways: to the right means down
    rig.wheel (0.0f, 0.0f); // no movement
    pumpPendingMessages();

    EXPECT_EQ (rig.morph->getValue(), 58.0);
    EXPECT_EQ (rig.morphNotices.values, (std::vector<double> { 61, 60, 59, 58 }));
    EXPECT_TRUE (rig.frame.sent.empty()) << "the page sends morph";

    rig.morph->setValue (127, juce::dontSendNotification);
    rig.wheel (0.0f, 1.0f);
    pumpPendingMessages();
    EXPECT_EQ (rig.morph->getValue(), 127.0) << "held at the end of the range";
}

TEST (ZelkaFilterGraph, TypesOutsideThePagesListLeaveModeAndCurveAlone)
{
    ZelkaGraphRig rig;
    rig.graph.refreshFromSliders();
    rig.graph.setFilterType (4);
    const auto ladder = pointsOf (rig.graph.getCurve());
    ASSERT_EQ (ladder.size(), 128u);

    for (const auto type : { 8, -1 })
    {
        rig.graph.setFilterType (type);
        EXPECT_EQ (rig.graph.getMode(), 2) << type;
        EXPECT_EQ (pointsOf (rig.graph.getCurve()), ladder) << type;
    }

    rig.graph.setFilterType (0);
    const auto standard = pointsOf (rig.graph.getCurve());
    rig.graph.setFilterType (2);
    EXPECT_EQ (pointsOf (rig.graph.getCurve()), standard) << "types 0 and 2 draw alike";
    EXPECT_NE (standard, ladder);
}

TEST (ZelkaFilterGraph, WithoutBothCurveKnobsNothingIsDrawnOrSent)
{
    ZelkaGraphRig rig (false);
    rig.graph.setCutoffSlider (rig.cutoff.get());
    rig.graph.setMorphSlider (rig.morph.get());
    rig.graph.refreshFromSliders();
    EXPECT_TRUE (rig.graph.getCurve().isEmpty());

    // The cutoff half works alone; the resonance half has no knob.
    rig.press (30, 2);
    EXPECT_EQ (rig.frame.sent, (std::vector<Sent> { { 0, cc (34, 28) } }));

    // Pressing the 2-pixel border is the page's.
    EXPECT_FALSE (rig.graph.hitTest (1, 50));
    EXPECT_FALSE (rig.graph.hitTest (60, 98));
    EXPECT_TRUE (rig.graph.hitTest (2, 2));
}

TEST (ZelkaFilterGraph, ADragReachesTheInstrumentOnItsChannelAndNothingOnceTheDeviceIsGone)
{
    StateObjectRig::StateRig<Zelka> rig { 24 };
    rig.instrument.acceptSilently ([] (const juce::MidiMessage&) { return true; });
    rig.handle->midiChannel = 5;

    ZelkaSection frame (*rig.handle, rig.device->getState());
    rig.handle->setUiListener (&frame);
    auto cutoff = knob(), resonance = knob();
    ZelkaFilterGraph graph (frame);
    graph.setBounds (0, 0, 129, 100);
    graph.setCutoffSlider (cutoff.get());
    graph.setResonanceSlider (resonance.get());

    const auto before = rig.instrument.getReceived().size();
    graph.mouseDown (mouseEventAt (graph, at (42, 28)));
    ASSERT_TRUE (pumpMessagesUntil ([&] { return rig.instrument.getReceived().size() >= before + 2; }));

    std::vector<Bytes> arrived;
    for (auto i = before; i < rig.instrument.getReceived().size(); ++i)
        arrived.push_back (DeviceProbe::bytesOf (rig.instrument.getReceived()[i].message));
    EXPECT_EQ (arrived, (std::vector<Bytes> { { 0xB4, 0x22, 40 }, { 0xB4, 0x23, 64 } }));

    rig.device.reset();
    graph.mouseDrag (mouseEventAt (graph, at (100, 2), {}, {}, true));
    pumpPendingMessages();
    EXPECT_EQ (rig.instrument.getReceived().size(), before + 2);
    EXPECT_EQ (cutoff->getValue(), 98.0) << "the picture still follows the drag";
}
