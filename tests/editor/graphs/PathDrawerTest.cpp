// The path drawer: the drawing area, the morph across its thresholds, the curves of the modes
// (the random ones from a seeded source), and mode 7 redrawing only when the shape changes.

#include "GraphTestSupport.h"
#include "editor/graphs/QVT_Path_Drawer.h"
#include "editor/graphs/device/BuiltInWavetable.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
constexpr juce::int64 drawerSeed = 20240611;

/** A drawer as a knob sets it up: 100 x 80 (drawing area 98 x 60 at 1, 10), stride 8. */
struct Drawer
{
    Drawer()
    {
        drawer.setBounds (0, 0, 100, 80);
        drawer.setPointStride (8);
        drawer.setRandomSeed (drawerSeed);
        drawer.update();
    }

    /** The y of a centred value (-1 top, +1 bottom) and of a level (0 top, 1 bottom). */
    float centred (double v) const
    {
        const auto area = drawer.getDrawingArea();
        return (float) (area.getY() + (0.5 * v + 0.5) * area.getHeight());
    }

    float level (double v) const
    {
        const auto area = drawer.getDrawingArea();
        return (float) (area.getY() + v * area.getHeight());
    }

    std::vector<juce::Point<float>> points() const { return GraphTest::pointsOf (drawer.getCurve()); }

    QVT_Path_Drawer drawer;
};

/** The levels that the drawer's random source gives after `setRandomSeed (seed)`. */
struct ExpectedLevels
{
    double next() { return ((random.nextInt() & 0x7fffffff) % 1000) * 0.001; }
    juce::Random random { drawerSeed };
};

const float* baseWave (int wave) { return BuiltInWavetable::wave (0, wave); }
} // namespace

TEST (PathDrawer, TheDrawingAreaKeepsTheGoldenRatio)
{
    struct Case
    {
        int width, height;
        juce::Rectangle<int> area;
    };

    const Case cases[] = {
        { 40, 60, { 1, 18, 38, 23 } },  // tall: cut to 38 x 0.618
        { 100, 30, { 1, 1, 98, 28 } },  // wide: the whole height less the margin
        { 100, 80, { 1, 10, 98, 60 } }, // 78 x 1.618 > 98
        { 0, 0, { 1, 1, -2, -2 } },     // nothing to draw in
    };

    for (const auto& c : cases)
    {
        QVT_Path_Drawer drawer;
        drawer.setBounds (0, 0, c.width, c.height);
        EXPECT_EQ (drawer.getDrawingArea(), c.area) << c.width << " x " << c.height;
    }
}

TEST (PathDrawer, TheMorphPassesThroughEveryWaveOfTheBank)
{
    struct Case
    {
        int p0, waveA, waveB;
        float blend;
    };

    // On both sides of each threshold (31.75, 63.5, 95.25): almost one wave, then the blend
    // starting towards the next.
    const Case cases[] = { { 0, 1, 0, 0.0f },
                           { 31, 1, 0, 124.0f / 127 },
                           { 32, 1, 2, 2 - 128.0f / 127 },
                           { 63, 1, 2, 2 - 252.0f / 127 },
                           { 64, 3, 2, 256.0f / 127 - 2 },
                           { 95, 3, 2, 380.0f / 127 - 2 },
                           { 96, 3, 4, 4 - 384.0f / 127 },
                           { 127, 3, 4, 0.0f } };

    Drawer d;
    d.drawer.setModeAndShape (0, 0);

    for (const auto& c : cases)
    {
        d.drawer.setParameter (c.p0, 0);
        const auto morph = d.drawer.getMorph();
        EXPECT_EQ (morph.waveA, c.waveA) << c.p0;
        EXPECT_EQ (morph.waveB, c.waveB) << c.p0;
        EXPECT_NEAR (morph.blend, c.blend, 1.0e-6f) << c.p0;
    }

    // The ends are the first and last waves exactly, at every eighth sample.
    for (const auto& [p0, wave] : { std::pair { 0, 0 }, std::pair { 127, 4 } })
    {
        d.drawer.setParameter (p0, 0);
        const auto points = d.points();
        ASSERT_EQ (points.size(), 129u);

        for (int i = 0; i < 128; ++i)
            EXPECT_NEAR (points[(size_t) i].y, d.centred (baseWave (wave)[i * 8]), 1.0e-4f) << p0 << " at " << i;

        EXPECT_NEAR (points.back().y, d.centred (baseWave (wave)[1023]), 1.0e-4f);
        EXPECT_FLOAT_EQ (points.back().x, 99.0f);
    }
}

TEST (PathDrawer, BankNumbersAreClampedAndAModificationReloadsOnlyInTheMorphMode)
{
    Drawer d;

    d.drawer.setModeAndShape (0, 40);
    EXPECT_EQ (d.drawer.getBank().getBank(), 35);
    EXPECT_EQ (d.drawer.getShapeNumber(), 40);
    d.drawer.setModeAndShape (0, -3);
    EXPECT_EQ (d.drawer.getBank().getBank(), 0);

    d.drawer.setModification (30);
    EXPECT_EQ (d.drawer.getWaveBuffer()[0], BuiltInWavetable::wave (0, 0)[1023]) << "mode 30 swapped the halves";

    d.drawer.setModeAndShape (2, 0);
    d.drawer.setModification (99);
    EXPECT_EQ (d.drawer.getBank().getModification(), 32);
    EXPECT_EQ (d.drawer.getWaveBuffer()[0], BuiltInWavetable::wave (0, 0)[1023]) << "kept until the next load";
}

TEST (PathDrawer, ParametersFollowTheArraySetRule)
{
    QVT_Path_Drawer drawer;
    drawer.setParameter (300, 1);
    drawer.setParameter (9, -1);
    drawer.setParameter (7, 20);

    EXPECT_EQ (drawer.getParameter (1), 300 & 0xff);
    EXPECT_EQ (drawer.getParameter (8), 7) << "appended after the eight entries";
    EXPECT_EQ (drawer.getParameter (20), 0);
    EXPECT_EQ (drawer.getParameter (-1), 0);
}

TEST (PathDrawer, GeneratorAndPulseCurves)
{
    Drawer d;
    d.drawer.setModeAndShape (1, 0x100 + 5); // the low eight bits pick "PWM"
    d.drawer.setParameter (64, 0);
    d.drawer.setParameter (3, 1);

    WaveShapeState state;
    std::array<float, 128> expected {};
    generateWaveShape (state, expected.data(), 5, 64, 3, false);

    const auto points = d.points();
    ASSERT_EQ (points.size(), 128u);

    for (int i = 0; i < 128; ++i)
    {
        EXPECT_NEAR (points[(size_t) i].y, d.level (expected[(size_t) i]), 1.0e-4f) << i;
        EXPECT_NEAR (points[(size_t) i].x, 1.0f + (float) i / 127.0f * 98.0f, 1.0e-4f) << i;
    }

    d.drawer.update();
    EXPECT_EQ (d.points(), points) << "no running phases carry over: the picture stands still";

    // The pulse: from half the period at 0 to the whole period at 127.
    d.drawer.setModeAndShape (2, 0);

    for (const auto& [p0, edge] : { std::pair { 0, 50.0f }, std::pair { 127, 99.0f } })
    {
        d.drawer.setParameter (p0, 0);
        const std::vector<juce::Point<float>> pulse { { 1, 10 }, { edge, 10 }, { edge, 70 }, { 99, 70 } };
        EXPECT_EQ (d.points(), pulse) << p0;
    }
}

TEST (PathDrawer, SteppedNoiseHoldsEachLevelForItsLength)
{
    for (const auto& [p0, hold] : { std::pair { 127, 65 }, std::pair { 0, 1 }, std::pair { 64, 33 } })
    {
        Drawer d;
        d.drawer.setModeAndShape (3, 0);
        d.drawer.setRandomSeed (drawerSeed);
        d.drawer.setParameter (p0, 0);

        ExpectedLevels levels;
        auto level = levels.next();
        const auto points = d.points();
        ASSERT_EQ (points.size(), 129u);
        EXPECT_FLOAT_EQ (points[0].y, d.level (level));

        for (int e = 1; e <= 127; ++e)
        {
            if (e % hold == 0)
                level = levels.next();

            EXPECT_FLOAT_EQ (points[(size_t) e].y, d.level (level)) << p0 << " at point " << e;
        }

        EXPECT_EQ (points[128], points[127]) << "the last point repeated";
    }
}

TEST (PathDrawer, TheLfoShapeIsRedrawnOnlyWhenItsRangeChanges)
{
    Drawer d;
    d.drawer.setModeAndShape (7, 0);

    d.drawer.setParameter (20, 0);
    const auto triangle = d.points();
    EXPECT_FLOAT_EQ (triangle[1].y, d.centred (baseWave (1)[8]));
    d.drawer.setParameter (30, 0);
    EXPECT_EQ (d.points(), triangle);

    // The inverted saw of "Ramp Up", then the staircase of "S&H", which keeps still within its range.
    d.drawer.setParameter (89, 0);
    const auto rampUp = d.points();
    EXPECT_FLOAT_EQ (rampUp[1].y, d.level (0.5 - 0.5 * baseWave (4)[8]));
    d.drawer.setParameter (90, 0);
    const auto staircase = d.points();
    EXPECT_EQ (staircase.size(), 1u + 2 * 31);
    EXPECT_EQ (staircase[1].y, staircase[0].y) << "level first";
    EXPECT_EQ (staircase[2].x, staircase[1].x) << "then down or up";
    d.drawer.setParameter (107, 0);
    EXPECT_EQ (d.points(), staircase);

    // "S&H Slew" goes straight from level to level; a new size draws afresh.
    d.drawer.setParameter (108, 0);
    EXPECT_EQ (d.points().size(), 32u);
    const auto slew = d.points();
    d.drawer.setBounds (0, 0, 100, 81);
    EXPECT_NE (d.points(), slew);
}

TEST (PathDrawer, NoiseModesDrawTheShapeFadingIntoNoise)
{
    Drawer d;

    // At 0 the shape alone: the sine, and the square, at every eighth sample.
    for (const auto& [mode, wave] : { std::pair { 4, 0 }, std::pair { 5, 3 } })
    {
        d.drawer.setModeAndShape (mode, 0);
        d.drawer.setParameter (0, 0);
        const auto points = d.points();
        ASSERT_EQ (points.size(), 129u);

        for (int i = 1; i < 128; ++i)
            EXPECT_FLOAT_EQ (points[(size_t) i].y, d.centred (baseWave (wave)[i * 8])) << mode << " at " << i;
    }

    // Past the middle, levels between 0 and 1 that change at every update.
    d.drawer.setParameter (100, 0);
    const auto noise = d.points();
    d.drawer.update();
    EXPECT_NE (d.points(), noise);

    for (const auto& p : noise)
    {
        EXPECT_GE (p.y, d.level (0.0));
        EXPECT_LE (p.y, d.level (1.0));
    }
}
