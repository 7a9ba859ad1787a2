// The two-dimensional controls: the joystick's mapping, spring-back and lock; the channel page's
// X/Y pad with its level area and hover square; the 5S pads' state tree, written X then Y and
// only on a change.

#include "GraphTestSupport.h"
#include "editor/graphs/FiveSXYPads.h"
#include "editor/graphs/TovinXYPad.h"
#include "editor/graphs/ZelkaJoystickGraph.h"
#include "support/gui/Pictures.h"

using namespace GraphTest;

namespace
{
/** A 104 x 104 joystick (drawing area 2..102 each way) on two -127..127 knobs. */
struct JoystickRig
{
    // Setting a knob fills in only the graph's pointers, so x and y must exist before this body
    // runs; as members they do.
    JoystickRig()
    {
        graph->setBounds (0, 0, 104, 104);
        graph->setXSlider (x.get());
        graph->setYSlider (y.get());
    }

    // Declared ahead of the counter and the graph because both refer to these knobs. Members are
    // destroyed in reverse order, so the knobs outlive them.
    std::unique_ptr<juce::Slider> x = knob<juce::Slider> (0, -127, 127), y = knob<juce::Slider> (0, -127, 127);
    NoticeCounter xNotices { *x };
    std::unique_ptr<ZelkaJoystickGraph> graph = createZelkaJoystickGraph();
};

/** Records the page's view of a 5S pad's tree: which property changed, in order. */
struct TreeWatcher : juce::ValueTree::Listener
{
    explicit TreeWatcher (juce::ValueTree& t)
        : tree (t)
    {
        // A ValueTree keeps its listeners on the object itself, not on the data it shares with
        // copies. So the watcher holds a reference: a copy would register on a short-lived object
        // and miss the page's tree.
        tree.addListener (this);
    }
    ~TreeWatcher() override { tree.removeListener (this); }
    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& property) override
    {
        // Only the name is kept, so two writes to one property show as two entries.
        changes.push_back (property.toString());
    }
    juce::ValueTree& tree;
    std::vector<juce::String> changes;
};
} // namespace

TEST (JoystickGraph, KnobValuesMapOntoTheDrawingArea)
{
    JoystickRig rig;
    EXPECT_EQ (at (rig.graph->getPointX(), rig.graph->getPointY()), at (52, 52)) << "centre";
    // The 4 x 4 dot is centred on the point: its corner lies 2 pixels up and left, 52 - 2 = 50.
    EXPECT_EQ (rig.graph->getDot().getBounds(), juce::Rectangle<float> (50, 50, 4, 4));

    // A synchronous notice reaches the graph before setValue returns, so the point can be read
    // without pumping messages.
    rig.x->setValue (127, juce::sendNotificationSync);
    // Y runs upwards on the knob but downwards on screen, so the lowest value lands on the bottom
    // edge, 102.
    rig.y->setValue (-127, juce::sendNotificationSync);
    EXPECT_EQ (at (rig.graph->getPointX(), rig.graph->getPointY()), at (102, 102)) << "bottom-right corner";
    EXPECT_EQ (rig.graph->getDot().getBounds(), juce::Rectangle<float> (100, 100, 4, 4));

    // The left edge of the drawing area counts as inside: 1 is out, 2 is in.
    EXPECT_FALSE (rig.graph->hitTest (1, 50));
    EXPECT_TRUE (rig.graph->hitTest (2, 50));
}

TEST (JoystickGraph, ItSpringsBackOnReleaseUnlessLocked)
{
    JoystickRig rig;
    rig.graph->mouseDown (mouseEventAt (*rig.graph, at (2, 2)));
    EXPECT_TRUE (rig.graph->isMouseButtonDown());
    EXPECT_EQ (rig.x->getValue(), -127.0);
    EXPECT_EQ (rig.y->getValue(), 127.0);
    rig.graph->mouseUp (mouseEventAt (*rig.graph, at (2, 2)));
    EXPECT_EQ (rig.x->getValue(), 0.0);
    EXPECT_EQ (rig.y->getValue(), 0.0);
    // Queued notices have to be delivered first, as back() needs at least one entry.
    pumpPendingMessages();
    EXPECT_EQ (rig.xNotices.values.back(), 0.0) << "the page hears the return";

    rig.graph->setLocked (true);
    // (77 - 2) / 100 of the 254 steps from -127 gives 63.5, which the knob rounds to 64; y,
    // measured up from 102, comes to the same.
    rig.graph->mouseDown (mouseEventAt (*rig.graph, at (77, 27)));
    rig.graph->mouseUp (mouseEventAt (*rig.graph, at (77, 27)));
    EXPECT_EQ (rig.x->getValue(), 64.0) << "three quarters across, on the knob's whole steps";
    EXPECT_EQ (rig.y->getValue(), 64.0);

    rig.graph->setLocked (false);
    EXPECT_EQ (rig.x->getValue(), 0.0) << "unlocking returns to the centre";
}

TEST (TovinXYPad, PositionsAndTheLevelAreaFollowTheKnobs)
{
    auto x = knob<juce::Slider> (-63, -63, 63), y = knob<juce::Slider> (0, 0, 127);
    auto pad = createTovinXYPad();
    pad->setBounds (0, 0, 166, 167); // drawing area 126 x 127 at (20, 20)
    pad->setXSlider (x.get());
    pad->setYSlider (y.get());

    EXPECT_EQ (at (pad->getPointX(), pad->getPointY()), at (20, 147)) << "bottom-left corner";
    // At the knob's minimum the area has no height; it grows upwards from the bottom edge with Y.
    EXPECT_EQ (pad->getLevelArea().getBounds().getHeight(), 0.0f);

    y->setValue (127, juce::sendNotificationSync);
    EXPECT_EQ (pad->getLevelArea().getBounds(), juce::Rectangle<float> (20, 20, 126, 127)) << "the whole area";

    // A press in the area moves the point there at once; the border is the page's.
    EXPECT_FALSE (pad->hitTest (10, 80));
    // One pixel is one step here: x is 83 - 20 - 63 = 0 and y is 147 - 83 = 64.
    pad->mouseDown (mouseEventAt (*pad, at (83, 83)));
    EXPECT_EQ (x->getValue(), 0.0);
    EXPECT_EQ (y->getValue(), 64.0);
    EXPECT_TRUE (pad->isHovered());
    pad->mouseUp (mouseEventAt (*pad, at (83, 83)));
    EXPECT_FALSE (pad->isHovered());

    // Hover: a square of 16 pixels either way around the point.
    pad->mouseMove (mouseEventAt (*pad, at (98, 98)));
    // The point is still at (83, 83), so 15 pixels off on both axes is inside, while 99 is 16 away
    // and already outside.
    EXPECT_TRUE (pad->isHovered());
    pad->mouseMove (mouseEventAt (*pad, at (99, 83)));
    EXPECT_FALSE (pad->isHovered());
}

TEST (FiveSXYPad, TheTreeStartsAtZeroAndMovesThePad)
{
    Zelka5SXYPad zelka;
    Dravik5SXYPad dravik;
    // The casts give the braced list a single element type; pointers to two different classes
    // would not deduce one.
    for (FiveSXYPad* pad : { static_cast<FiveSXYPad*> (&zelka), static_cast<FiveSXYPad*> (&dravik) })
    {
        auto& tree = pad->getValueTree();
        EXPECT_TRUE (tree.hasType ("XYPad"));
        // The starting zeros are integers, although a drag later stores doubles.
        EXPECT_TRUE (tree.getProperty ("X").isInt());
        EXPECT_TRUE (tree.getProperty ("Y").isInt());
        EXPECT_EQ (pad->getPad().getX(), 0.0f);
        EXPECT_EQ (pad->getPad().getY(), 0.0f) << "the bottom-left corner";

        tree.setProperty ("Y", 1.0, nullptr);
        EXPECT_EQ (pad->getPad().getY(), 1.0f) << "the top edge";
        // A property the pad does not know must leave it alone; taking any name for X would give
        // 0.5 here.
        tree.setProperty ("Other", 0.5, nullptr);
        EXPECT_EQ (pad->getPad().getX(), 0.0f);

        pad->setBounds (0, 0, 160, 200);
        EXPECT_EQ (pad->getPad().getBounds(), juce::Rectangle<int> (20, 40, 120, 120));

        // In its corner the handle shows whole: also past the pad's edge, below and left of it.
        tree.setProperty ("Y", 0.0, nullptr);
        const auto picture = snapshotOf (*pad);
        const auto fill = pad->getPad().findColour (juce::Slider::rotarySliderFillColourId);
        // The corner is at (20, 160) in the control, so this pixel is 2 left of and 1 below the
        // pad, and the next one is just inside it.
        EXPECT_TRUE (coloursClose (picture.getPixelAt (18, 161), fill, 40));
        EXPECT_TRUE (coloursClose (picture.getPixelAt (21, 159), fill, 40));
    }
}

TEST (FiveSXYPad, ADragWritesXThenYAndOnlyWhatChanged)
{
    Dravik5SXYPad control;
    control.setBounds (0, 0, 160, 200);
    auto& pad = *control.getChildComponent (0);
    // Declared after the control, so it unregisters before the tree is destroyed.
    TreeWatcher page (control.getValueTree());

    // Events are in the pad's own 120 x 120 coordinates: X is 30 / 120 = 0.25 and Y is 1 - 90 /
    // 120 = 0.25. Both differ from the initial 0, so both are written.
    pad.mouseDown (mouseEventAt (pad, at (30, 90)));
    pad.mouseDrag (mouseEventAt (pad, at (30, 60), {}, {}, true)); // vertical only
    pad.mouseDrag (mouseEventAt (pad, at (30, 60), {}, {}, true)); // no change

    // The press gives X and Y, the vertical drag adds the second Y, and the repeated position adds
    // nothing.
    EXPECT_EQ (page.changes, (std::vector<juce::String> { "X", "Y", "Y" }));
    EXPECT_DOUBLE_EQ ((double) control.getValueTree().getProperty ("X"), 0.25);
    EXPECT_DOUBLE_EQ ((double) control.getValueTree().getProperty ("Y"), 0.5);
    EXPECT_TRUE (control.getValueTree().getProperty ("X").isDouble());
    EXPECT_EQ (control.getPad().getY(), 0.5f);
}
