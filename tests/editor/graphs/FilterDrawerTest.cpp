// The tree-driven filter pictures: the drawer's and plotter's mouse edits, a repeated spot that
// changes nothing, points re-created only on a type change, the pages' type mappings, the
// plotter's types and an empty curve outside them, and a picture that goes before its tree.

#include "GraphTestSupport.h"
#include "editor/graphs/QVT_Filter_Drawer.h"

using namespace GraphTest;

namespace
{
/** A filter page's "GraphTree": type, cutoff, resonance, morph. */
juce::ValueTree filterTreeWithMessageIds (int type, int cutoff, int resonance, int morph)
{
    // Children are appended in a fixed order, and the tests reach them by index: 0 is the type, 1
    // the cutoff, 2 the resonance, 3 the morph. Reordering the list would silently redirect every
    // indexed read and write.
    juce::ValueTree tree ("GraphTree");
    int id = 0;
    for (const auto& [name, value] :
         { std::pair { "FilterType", type }, { "Cutoff", cutoff }, { "Resonance", resonance }, { "Morph", morph } })
        tree.appendChild (juce::ValueTree (name, { { "Value", value }, { "MessageID", id++ } }), nullptr);
    return tree;
}

/** Counts every change under a tree. */
struct ChangeCounter : juce::ValueTree::Listener
{
    // The tree is held by reference and the listener is registered on that very object, so the
    // caller's tree has to outlive the counter, whose destructor unregisters from it.
    explicit ChangeCounter (juce::ValueTree& t)
        : tree (t)
    {
        tree.addListener (this);
    }
    ~ChangeCounter() override { tree.removeListener (this); }
    // JUCE reports a child's property change to listeners on its parent too, so listening at the
    // root is enough. Setting a property to the value it already has sends no callback and is not
    // counted.
    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&) override { ++changes; }

    juce::ValueTree& tree;
    int changes = 0;
};

// The var converts to int on return. An index with no child gives an invalid tree, whose missing
// property reads as 0 rather than failing.
int valueOf (const juce::ValueTree& tree, int child) { return tree.getChild (child).getProperty ("Value"); }
} // namespace

TEST (FilterDrawer, MouseEditsWriteCutoffAcrossAndResonanceOverTheUpperHalf)
{
    struct Case
    {
        int x, y, cutoff, resonance;
    };
    // The plotter is 128 by 100. Cutoff follows x * 127 / 128 cut to an integer, so 64 gives 63
    // and 20 gives 19. Resonance falls from 127 at the top to 0 at half height: y 25 gives 63.5,
    // cut to 63, and y 49 gives 2.54, cut to 2. Positions outside the bounds are held to the
    // nearest end.
    const Case cases[] = {
        { 0, 0, 0, 127 },   { 128, 50, 127, 0 },   { 64, 25, 63, 63 },
        { -10, 300, 0, 0 }, { 300, -5, 127, 127 }, { 20, 49, 19, 2 },
    };

    for (const auto& c : cases)
    {
        // Both values start at 5, which no case expects, so an edit that failed to write would
        // show up. A new tree for each case keeps one click from influencing the next.
        auto tree = filterTreeWithMessageIds (0, 5, 5, 0);
        QVT_Filter_Plotter plotter (tree);
        plotter.setBounds (0, 0, 128, 100);
        plotter.mouseDown (mouseEventAt (plotter, at ((float) c.x, (float) c.y)));
        EXPECT_EQ (valueOf (tree, 1), c.cutoff) << c.x << ", " << c.y;
        EXPECT_EQ (valueOf (tree, 2), c.resonance) << c.x << ", " << c.y;
    }
}

TEST (FilterDrawer, ASecondClickOnTheSameSpotChangesNothing)
{
    auto tree = filterTreeWithMessageIds (0, 5, 5, 0);
    auto drawer = createFilterDrawer (tree);
    drawer->setBounds (0, 0, 128, 100);
    // Attached after the drawer has its tree and bounds, so that only changes caused by the clicks
    // are counted.
    ChangeCounter counter (tree);

    drawer->mouseDown (mouseEventAt (*drawer, at (40, 10)));
    const auto afterFirst = counter.changes;
    const auto curve = pointsOf (drawer->getCurve());
    drawer->mouseDown (mouseEventAt (*drawer, at (40, 10)));

    // One change for the cutoff and one for the resonance: the spot (40, 10) maps to values other
    // than the starting 5 for both.
    EXPECT_EQ (afterFirst, 2);
    EXPECT_EQ (counter.changes, afterFirst);
    EXPECT_EQ (pointsOf (drawer->getCurve()), curve);

    // A tree without a resonance child: only the cutoff is written.
    juce::ValueTree partial ("GraphTree");
    partial.appendChild (juce::ValueTree ("FilterType", { { "Value", 0 } }), nullptr);
    partial.appendChild (juce::ValueTree ("Cutoff", { { "Value", 0 } }), nullptr);
    QVT_Filter_Plotter plotter (partial);
    plotter.setBounds (0, 0, 128, 100);
    // A click at the very top would ask for full resonance, yet no child may be added to hold it,
    // hence the child count checked below.
    plotter.mouseDown (mouseEventAt (plotter, at (64, 0)));
    EXPECT_EQ (valueOf (partial, 1), 63);
    EXPECT_EQ (partial.getNumChildren(), 2);
}

TEST (FilterDrawer, PointsAreRecreatedOnlyWhenTheTypeChanges)
{
    auto tree = filterTreeWithMessageIds (0, 64, 30, 0);
    QVT_Filter_Drawer drawer (tree);
    drawer.setBounds (0, 0, 200, 100);
    // The pointers are copied out because the drawer's own array changes when it rebuilds its
    // points.
    const auto before =
        juce::Array<QVT_Filter_Patterns::QVT_Filter_Point*> (drawer.getPoints().begin(), drawer.getPoints().size());
    // A freed point's address may be handed to its successor, so its end is watched, not its address.
    std::vector<juce::Component::SafePointer<juce::Component>> watched (before.begin(), before.end());
    const auto firstCurve = pointsOf (drawer.getCurve());

    // Cutoff, resonance and morph all move to 90 from other values, so each is a real change that
    // reaches the drawer. The curve must follow while the point objects stay the same.
    for (const auto child : { 1, 2, 3 })
        tree.getChild (child).setProperty ("Value", 90, nullptr);
    EXPECT_EQ (
        juce::Array<QVT_Filter_Patterns::QVT_Filter_Point*> (drawer.getPoints().begin(), drawer.getPoints().size()),
        before);
    EXPECT_NE (pointsOf (drawer.getCurve()), firstCurve);
    EXPECT_EQ (drawer.getNumChildComponents(), 3);

    // Type 1 selects the five-point pattern in place of the three-point one, which forces a
    // rebuild.
    tree.getChild (0).setProperty ("Value", 1, nullptr);
    EXPECT_EQ (drawer.getPoints().size(), 5);
    EXPECT_TRUE (std::all_of (watched.begin(), watched.end(), [] (const auto& point) { return point == nullptr; }))
        << "the old points are deleted";
    EXPECT_EQ (drawer.getNumChildComponents(), 5) << "the old points are gone";

    // Each point is a small square (side 0.025 of the height) centred on its place.
    const auto* peak = drawer.getPoints()[1];
    // 0.025 of the height 100 is 2.5, cut to 2 whole pixels.
    EXPECT_EQ (peak->getWidth(), 2);
    EXPECT_EQ (peak->getBounds().getCentreX(), (int) (peak->x * 200.0f));
}

TEST (FilterDrawer, ThePagesMappingsChooseTheirPatterns)
{
    struct Case
    {
        const char* label;
        std::function<int (int)> mapping;
        std::vector<int> pointCounts; // for types 0 to 3
    };
    // The patterns have 3, 5, 3, 4 and 5 points. The last mapping sends types 0 to 3 to patterns
    // 2, 2, 3 and 4, which gives 3, 3, 4, 5. The null function leaves the drawer's own mapping in
    // place.
    const Case cases[] = {
        { "identity", nullptr, { 3, 5, 3, 4 } },
        { "Zelka 5S", [] (int type) { return type % 2; }, { 3, 5, 3, 5 } },
        { "Dravik 5S", [] (int type) { return type < 2 ? 2 : type + 1; }, { 3, 3, 4, 5 } },
    };

    for (const auto& c : cases)
    {
        auto tree = filterTreeWithMessageIds (0, 64, 0, 0);
        QVT_Filter_Drawer drawer (tree);
        drawer.setBounds (0, 0, 200, 100);
        if (c.mapping)
            drawer.patternIndexForType = c.mapping;

        std::vector<int> counts;
        for (int type = 0; type < 4; ++type)
        {
            tree.getChild (0).setProperty ("Value", type, nullptr);
            // The tree already holds type 0, so setting it again notifies nobody. The explicit
            // message makes the drawer consult the newly assigned mapping.
            tree.getChild (0).sendPropertyChangeMessage ("Value"); // type 0 again after mapping
            counts.push_back (drawer.getPoints().size());
        }
        EXPECT_EQ (counts, c.pointCounts) << c.label;
    }

    // A type beyond 3 is held to 3.
    auto tree = filterTreeWithMessageIds (7, 64, 0, 0);
    QVT_Filter_Drawer drawer (tree);
    EXPECT_EQ (drawer.getPoints().size(), 4);
}

TEST (FilterDrawer, PlotterDrawsItsTypesAndAnEmptyCurveOutsideThem)
{
    auto tree = filterTreeWithMessageIds (0, 64, 40, 20);
    QVT_Filter_Plotter plotter (tree);
    // A width of 256 puts the 128 points exactly 2 pixels apart, which lets the x of the second
    // point be compared without tolerance.
    plotter.setBounds (0, 0, 256, 100);

    for (int type = 0; type <= 30; ++type)
    {
        tree.getChild (0).setProperty ("Value", type, nullptr);
        const auto points = pointsOf (plotter.getCurve());
        // Fatal on failure, because the next line indexes into the points.
        ASSERT_EQ (points.size(), 128u) << type;
        EXPECT_EQ (points[1].x, 2.0f) << "x = i · w / 128";
        EXPECT_TRUE (std::all_of (points.begin(), points.end(), [] (auto p) { return p.y >= 0 && p.y <= 100; }));
    }

    // The nearest values on either side of the valid range. The plotter has just drawn type 30, so
    // the old curve has to be cleared and not merely left unchanged.
    for (const auto type : { 31, -1 })
    {
        tree.getChild (0).setProperty ("Value", type, nullptr);
        EXPECT_TRUE (plotter.getCurve().isEmpty()) << type;
    }
}

TEST (FilterDrawer, APictureDestroyedBeforeItsTreeLeavesNoListener)
{
    auto tree = filterTreeWithMessageIds (0, 64, 40, 20);
    {
        // Both pictures listen to the same tree and are destroyed at the closing brace, while the
        // tree lives on.
        auto drawer = createFilterDrawer (tree);
        QVT_Filter_Plotter plotter (tree);
    }
    // Were either still listening, the sanitizers would catch this reaching a freed picture.
    tree.getChild (0).setProperty ("Value", 1, nullptr);
    // Both writes differ from the stored values, 0 and 64, so listeners really would be called.
    tree.getChild (1).setProperty ("Value", 3, nullptr);
    SUCCEED();
}
