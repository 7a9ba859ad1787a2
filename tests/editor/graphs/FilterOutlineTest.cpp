// The drawn filter outlines on their points alone: the drawer's five patterns and its bends, and
// the schematic graph's peak, skirts and pass levels across the morph range.

#include "editor/graphs/device/FilterOutline.h"

#include <gtest/gtest.h>

namespace
{
// Runs one pattern on default-constructed points and returns them. The vector gets the pattern's
// own point count first, since a generator leaves a list of any other length untouched.
std::vector<FilterOutlinePoint> generated (int pattern, double cutoff, double resonance, double morph)
{
    std::vector<FilterOutlinePoint> points ((size_t) FilterOutline::patterns()[(size_t) pattern].pointCount);
    FilterOutlinePoints list;
    // The list holds addresses into the vector, so the vector must not grow between here and the
    // generate call.
    for (auto& point : points)
        list.push_back (&point);
    FilterOutline::patterns()[(size_t) pattern].generate (list, cutoff, resonance, morph);
    return points;
}

// Positions and tension are compared with a small tolerance because they come out of float
// arithmetic; the kind is an integer and has to match exactly.
void expectPoint (const FilterOutlinePoint& point, float x, float y, int kind, float tension, const char* label)
{
    EXPECT_NEAR (point.x, x, 1e-6f) << label;
    EXPECT_NEAR (point.y, y, 1e-6f) << label;
    EXPECT_EQ (point.kind, kind) << label;
    EXPECT_NEAR (point.tension, tension, 1e-6f) << label;
}

// Left, top, width and height. The top at 20 plus a height of 100 gives the bottom at 120 and the
// middle at 70 used by the expectations below.
constexpr FilterOutline::Area graphArea { 0.0f, 20.0f, 300.0f, 100.0f }; // a 300 x 140 graph
constexpr float componentHeight = 140.0f, bottom = 120.0f, middle = 70.0f;
} // namespace

TEST (FilterOutline, PatternsPlaceTheirPointsFromCutoffResonanceAndMorph)
{
    // Fatal on failure, since the loop and the cases after it index all five patterns.
    ASSERT_EQ (FilterOutline::patterns().size(), 5u);
    const int counts[] = { 3, 5, 3, 4, 5 };
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ (FilterOutline::patterns()[(size_t) i].pointCount, counts[i]) << i;

    // Heights here run upwards, from 0 at the bottom to 1 at the top. At cutoff 0.5 the left point
    // lies 0.175 before the peak and the last 0.35 after it; at morph 1 these two distances swap
    // sides.
    auto lowPass = generated (0, 0.5, 1.0, 0.0);
    expectPoint (lowPass[0], 0.325f, 0.5f, 0, 0.5f, "pattern 0, first point keeps its creation kind");
    expectPoint (lowPass[1], 0.5f, 1.0f, 1, 0.45f, "pattern 0, peak");
    expectPoint (lowPass[2], 0.85f, 0.0f, 0, 0.5f, "pattern 0, last");

    // At morph 1 pattern 0 turns high-pass: the left end sinks, the right end rises to the middle.
    auto highPass = generated (0, 0.5, 0.0, 1.0);
    expectPoint (highPass[0], 0.15f, 0.0f, 0, 0.5f, "pattern 0 at morph 1, left");
    expectPoint (highPass[2], 0.675f, 0.5f, 0, 0.5f, "pattern 0 at morph 1, right");

    // Pattern 1 at morph 0.5 and resonance 0.5: d = 1, e = f = 1, g = 0.15, o = a - 0.15.
    auto notch = generated (1, 0.5, 0.5, 0.5);
    expectPoint (notch[0], 0.2f, 0.5f, 0, 0.5f, "notch left");
    expectPoint (notch[2], 0.5f, 0.0f, 1, 0.35f, "notch bottom");
    expectPoint (notch[4], 0.8f, 0.5f, 0, 0.5f, "notch right");

    // Pattern 3 at morph 0.5, resonance 0: d = 1, e = 0, s = 0.35, f = a, h = 0.175.
    auto high = generated (3, 0.4, 0.0, 0.5);
    // The left point is 0.4 - 0.175 = 0.225.
    expectPoint (high[0], 0.225f, 0.5f, 0, 0.5f, "pattern 3 left");
    expectPoint (high[1], 0.4f, 0.0f, 2, 0.0f, "pattern 3 knee");
    expectPoint (high[3], 0.4f + 0.175f + 0.35f, 0.5f, 0, 0.5f, "pattern 3 right");

    // Pattern 4 leaves kinds and tensions alone.
    auto phase = generated (4, 0.5, 1.0, 1.0);
    // Full resonance lifts the middle point to 1, while the left one stays at half height, three
    // steps of 0.0583 away from the cutoff.
    expectPoint (phase[2], 0.5f, 1.0f, 0, 0.5f, "phase peak");
    expectPoint (phase[0], 0.5f - 3.0f * 0.0583f, 0.5f, 0, 0.5f, "phase left");
}

TEST (FilterOutline, AGeneratorHandedAListOfAnotherLengthLeavesItAlone)
{
    // Pattern 0 needs three points and gets two. The values expected afterwards are those of a
    // default-constructed point, tension 0.5 included.
    std::vector<FilterOutlinePoint> points (2);
    FilterOutlinePoints list { &points[0], &points[1] };
    FilterOutline::patterns()[0].generate (list, 0.5, 0.5, 0.5);
    expectPoint (points[0], 0.0f, 0.0f, 0, 0.5f, "untouched");
}

TEST (FilterOutline, DrawerOutlineRunsFromEdgeToEdgeThroughThePointsInset)
{
    std::vector<FilterOutlinePoint> points (3);
    // The initialiser order is kind, x, y, tension.
    points[0] = { 0, 0.25f, 0.5f, 0.5f };
    points[1] = { 1, 0.5f, 1.0f, 0.45f };
    points[2] = { 0, 0.75f, 0.0f, 0.5f };

    // A height of 101.5 less the stroke of 1.5 leaves exactly 100 pixels for the curve, so half
    // height falls at 0.75 + 50 = 50.75.
    const auto shape = FilterOutline::drawerOutline (points, 200.0f, 101.5f, 1.5f);
    // Heights inset by half the stroke: top 0.75, bottom 100.75.
    EXPECT_EQ (shape.start, (ShapePoint { 0.0f, 50.75f }));
    // One step to each of the three points, then a straight line to the right edge. The start
    // borrows the first point's height at x 0.
    ASSERT_EQ (shape.steps.size(), 4u);
    EXPECT_EQ (shape.steps[0].end, (ShapePoint { 50.0f, 50.75f }));
    EXPECT_EQ (shape.steps[1].end, (ShapePoint { 100.0f, 0.75f }));
    EXPECT_EQ (shape.steps[2].end, (ShapePoint { 150.0f, 100.75f }));
    EXPECT_EQ (shape.steps[3].kind, OpenShape::Step::Kind::line);
    EXPECT_EQ (shape.steps[3].end, (ShapePoint { 200.0f, 100.75f }));

    // Into the tense peak the bend sits late: B = 0.5 + 0.45 - 0.075 = 0.875 of the way.
    EXPECT_NEAR (shape.steps[1].control1.x, 50.0f + 0.875f * 50.0f, 1e-4f);
    // The first control keeps the height the step starts from and the second the height it ends
    // at, so the curve leaves and arrives level.
    EXPECT_EQ (shape.steps[1].control1.y, 50.75f);
    EXPECT_EQ (shape.steps[1].control2.y, 0.75f);
    EXPECT_TRUE (FilterOutline::drawerOutline ({}, 200.0f, 100.0f, 1.5f).steps.empty());
}

TEST (FilterOutline, SchematicSkirtsAndPassLevelsFollowMorph)
{
    struct Case
    {
        double morph;
        float skirt, passLevel;
        ShapePoint end;
        bool closesThroughCorner;
    };
    // The skirt widens from 60 to 90 pixels up to morph 63 and narrows back to 60 by 127, while
    // the pass level sinks from the middle to the bottom and returns. The outline ends on the left
    // edge up to 63 and on the right edge from 64. Only morph 63 has no fill corner.
    const Case cases[] = {
        { 0, 60.0f, middle, { 0.0f, middle }, true },
        { 62, 60.0f + 30.0f * 62.0f / 63.0f, 20.0f + (0.5f + 0.5f * 62.0f / 63.0f) * 100.0f, { 0.0f, 0.0f }, true },
        { 63, 90.0f, bottom, { 0.0f, bottom }, false },
        { 64, 90.0f, bottom, { 300.0f, bottom }, true },
        { 127, 60.0f, middle, { 300.0f, middle }, true },
    };

    for (const auto& c : cases)
    {
        const auto s = FilterOutline::schematic (graphArea, componentHeight, 64, 0, c.morph);
        EXPECT_NEAR (s.skirtWidth, c.skirt, 1e-4f) << c.morph;
        EXPECT_NEAR (s.passLevel, c.passLevel, 1e-4f) << c.morph;
        EXPECT_NEAR (s.outline.end().y, c.passLevel, 1e-4f) << c.morph;
        // At morph 62 the end height is fractional, so it is checked with a tolerance above; the
        // end stored in that row is not a real expectation.
        if (c.morph != 62)
        {
            EXPECT_EQ (s.outline.end(), c.end) << c.morph;
        }
        EXPECT_EQ (s.fillCorner.has_value(), c.closesThroughCorner) << c.morph;
    }

    // 30 * 62 / 63 is about 29.52, which makes the skirt 89.52 wide.
    EXPECT_NEAR (FilterOutline::schematic (graphArea, componentHeight, 64, 0, 62).skirtWidth, 89.5f, 0.05f);
    EXPECT_LT (bottom - FilterOutline::schematic (graphArea, componentHeight, 64, 0, 62).passLevel, 1.0f)
        << "just above the bottom";
}

TEST (FilterOutline, SchematicPeakSitsAtCutoffAndRisesWithResonance)
{
    // Cutoff 127 reaches the right edge of the area, and zero resonance leaves the peak at middle
    // height.
    const auto open = FilterOutline::schematic (graphArea, componentHeight, 127, 0, 0);
    EXPECT_EQ (open.peak, (ShapePoint { 300.0f, middle }));

    const auto resonant = FilterOutline::schematic (graphArea, componentHeight, 0, 127, 0);
    EXPECT_EQ (resonant.peak, (ShapePoint { 0.0f, 20.0f })) << "the area's top edge";
    // The peak is one pixel wide on each side: the rising bend's controls sit 1 pixel right of it.
    EXPECT_EQ (resonant.outline.steps[0].control1.x, 1.0f);
    // With the peak on the left edge this control lands outside the area, and it is not clamped
    // back into it.
    EXPECT_EQ (resonant.outline.steps[1].control1.x, -1.0f);
}
