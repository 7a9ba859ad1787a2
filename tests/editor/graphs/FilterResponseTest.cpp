// The computed filter responses behind the Zelka 8 graph and the Dravik 8 plotter, on the point
// arrays alone: the frequency table, the type-to-mode table, the shape of each family, the finite
// curves at full feedback and the plotter's ladder mixes.

#include "editor/graphs/device/FilterResponse.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace FilterResponse;

namespace
{
float decibels (float squaredMagnitude) { return 10.0f * std::log10 (squaredMagnitude); }

bool allFinite (const Curve& curve)
{
    return std::all_of (curve.begin(), curve.end(), [] (float v) { return std::isfinite (v); });
}
} // namespace

TEST (FilterResponse, FrequencyTableRisesByAFixedRatioFromOneTo20171)
{
    EXPECT_FLOAT_EQ (filterGraphFrequencyTable.front(), 1.0f);
    EXPECT_NEAR (filterGraphFrequencyTable.back(), 20171.0f, 0.05f);
    for (int i = 1; i < numPoints; ++i)
        EXPECT_NEAR (filterGraphFrequencyTable[(size_t) i] / filterGraphFrequencyTable[(size_t) i - 1], 1.0811737f,
                     2e-6f)
            << i;
}

TEST (FilterResponse, PageTypesChooseTheirCurveFamilyAndOtherTypesNone)
{
    const std::pair<int, std::optional<int>> cases[] = { { 0, 0 }, { 1, 1 }, { 2, 0 }, { 3, 1 },  { 4, 2 },
                                                         { 5, 4 }, { 6, 3 }, { 7, 5 }, { 8, {} }, { -1, {} } };
    for (const auto& [type, mode] : cases)
        EXPECT_EQ (zelkaModeForType (type), mode) << type;
}

TEST (FilterResponse, EachFamilyHasItsShapeAroundTheCorner)
{
    constexpr int corner = 64, low = 20, high = 110;
    const auto c = [] (int mode, int resonance, int morph)
    { return zelkaSquaredMagnitudes (mode, corner, resonance, morph); };

    // Far from the corner a two-pole low-pass passes 0 dB below and falls 12 dB per octave above.
    const auto lowPass = c (0, 0, 0);
    EXPECT_NEAR (decibels (lowPass[low]), 0.0f, 0.5f);
    EXPECT_LT (decibels (lowPass[high]), -40.0f);
    EXPECT_NEAR (decibels (lowPass[corner]), -12.04f, 0.05f) << "k = 2 at no resonance: |H|² = 1/16 at the corner";

    const auto highPass = c (0, 0, 127);
    EXPECT_LT (decibels (highPass[low]), -40.0f);
    EXPECT_NEAR (decibels (highPass[high]), 0.0f, 0.5f);

    const auto bandPass = c (0, 100, 64);
    EXPECT_GT (decibels (bandPass[corner]), decibels (bandPass[low]) + 20.0f);
    EXPECT_GT (decibels (bandPass[corner]), decibels (bandPass[high]) + 20.0f);

    // The notch family's middle setting cuts at the corner frequency and passes both sides.
    const auto notch = zelkaSquaredMagnitudes (1, corner, 0, 127 / 2 + 1);
    EXPECT_LT (decibels (notch[corner]), -30.0f);
    EXPECT_GT (decibels (notch[low]), -7.0f) << "half low-pass on this side";

    // Resonance raises the peak at the corner.
    EXPECT_GT (decibels (c (0, 120, 0)[corner]), 20.0f);
    EXPECT_GT (decibels (c (2, 120, 0)[corner]), decibels (c (2, 0, 0)[corner]) + 20.0f);
}

TEST (FilterResponse, TwinTypesDrawAlikeAndTheSallenKeyHalvesMorph)
{
    for (const auto& [cutoff, resonance, morph] : { std::tuple { 30, 0, 0 }, { 64, 90, 63 }, { 100, 127, 127 } })
    {
        EXPECT_EQ (zelkaSquaredMagnitudes (5, cutoff, resonance, 127),
                   zelkaSquaredMagnitudes (0, cutoff, resonance, 63));
        EXPECT_EQ (zelkaSquaredMagnitudes (5, cutoff, resonance, morph),
                   zelkaSquaredMagnitudes (0, cutoff, resonance, morph / 2));
    }
}

TEST (FilterResponse, FullFeedbackStaysFiniteEverywhere)
{
    for (int cutoff = 0; cutoff < numPoints; ++cutoff)
    {
        EXPECT_TRUE (allFinite (zelkaSquaredMagnitudes (3, cutoff, 127, 0))) << "mode 3, morph 0, cutoff " << cutoff;
        EXPECT_TRUE (allFinite (zelkaSquaredMagnitudes (3, cutoff, 127, 90))) << "mode 3, morph 90, cutoff " << cutoff;
        EXPECT_TRUE (allFinite (zelkaSquaredMagnitudes (4, cutoff, 127, 0))) << "mode 4, cutoff " << cutoff;
        EXPECT_TRUE (allFinite (zelkaSquaredMagnitudes (4, cutoff, 127, 127))) << "mode 4, cutoff " << cutoff;
        EXPECT_TRUE (allFinite (*plotterSquaredMagnitudes (2, cutoff, 127, 64))) << "plotter 2, cutoff " << cutoff;
        for (const auto type : { 20, 21, 22, 23, 25, 28 })
            EXPECT_TRUE (allFinite (*plotterSquaredMagnitudes (type, cutoff, 127, 0))) << "plotter " << type;
    }
}

TEST (FilterResponse, HeightsPutZeroDecibelsInTheMiddleAndHoldToTheEdges)
{
    Curve magnitudes {};
    magnitudes.fill (1.0f);
    magnitudes[1] = 0.1f;  // -10 dB: 10 % of the height below the middle
    magnitudes[2] = 1e-6f; // -60 dB: the bottom edge
    magnitudes[3] = 1e6f;  // +60 dB: the top edge
    magnitudes[4] = 0.0f;  // silence: the bottom edge
    magnitudes[5] = std::nanf ("");

    const auto decibelHeights = curveHeights (magnitudes, false);
    EXPECT_FLOAT_EQ (decibelHeights[0], 0.5f);
    EXPECT_NEAR (decibelHeights[1], 0.6f, 1e-6f);
    EXPECT_FLOAT_EQ (decibelHeights[2], 1.0f);
    EXPECT_FLOAT_EQ (decibelHeights[3], 0.0f);
    EXPECT_FLOAT_EQ (decibelHeights[4], 1.0f);
    EXPECT_FLOAT_EQ (decibelHeights[5], 1.0f);

    EXPECT_NEAR (curveHeights (magnitudes, true)[1], 0.5f - 0.04f * std::log (0.1f), 1e-6f);
    EXPECT_TRUE (zelkaModeUsesNaturalLog (3) && zelkaModeUsesNaturalLog (4));
    EXPECT_FALSE (zelkaModeUsesNaturalLog (0) || zelkaModeUsesNaturalLog (2) || zelkaModeUsesNaturalLog (5));
}

TEST (FilterResponse, PlotterCoversTypes0To30AndDrawsNothingForOthers)
{
    for (int type = 0; type < numPlotterTypes; ++type)
        EXPECT_TRUE (plotterSquaredMagnitudes (type, 64, 40, 30).has_value()) << type;
    for (const auto type : { -1, 31, 200 })
        EXPECT_FALSE (plotterSquaredMagnitudes (type, 64, 40, 30).has_value()) << type;

    // The SVF types are the Zelka graph's first two families.
    EXPECT_EQ (*plotterSquaredMagnitudes (4, 50, 60, 100), zelkaSquaredMagnitudes (0, 50, 60, 100));
    EXPECT_EQ (*plotterSquaredMagnitudes (5, 50, 60, 100), zelkaSquaredMagnitudes (1, 50, 60, 100));
}

TEST (FilterResponse, LadderRowsMixTheStagesAsNamed)
{
    EXPECT_EQ (ladderMixTable.size(), 25u);
    EXPECT_EQ (ladderMixTable.front(), (LadderMix { 0, 0, 0, 0, 1 }));
    EXPECT_EQ (ladderMixTable[16 - firstLadderType], (LadderMix { 0, 0, 2.5f, -2.5f, 0 }));
    EXPECT_EQ (ladderMixTable.back(), (LadderMix { 1, 0, 0, 0, 0 }));

    constexpr int corner = 64, low = 10, high = 120;
    const auto db = [] (int type, int point)
    { return decibels ((*plotterSquaredMagnitudes (type, corner, 0, 0))[(size_t) point]); };

    // Low-passes pass low and cut high, steeper with more poles; high-passes the other way round.
    EXPECT_NEAR (db (6, low), 0.0f, 0.5f);
    EXPECT_LT (db (6, high), db (8, high) - 20.0f);
    EXPECT_LT (db (8, high), db (9, high) - 20.0f);
    EXPECT_NEAR (db (10, high), 0.0f, 0.5f);
    EXPECT_LT (db (10, low), db (12, low) - 20.0f);
    // The peaking type passes everything at no resonance.
    EXPECT_NEAR (db (30, low), 0.0f, 0.5f);
    EXPECT_NEAR (db (30, high), 0.0f, 0.5f);
}

TEST (FilterResponse, PlotterBalancedHighPassSwitchesCoefficientsAtMorph64)
{
    const auto at = [] (int morph, int resonance) { return *plotterSquaredMagnitudes (2, 64, resonance, morph); };
    EXPECT_NE (at (63, 60), at (64, 60));
    EXPECT_NE (at (64, 60), at (65, 60));
    EXPECT_NE (at (63, 60), at (65, 60));
}

TEST (FilterResponse, FullResonanceFeedsBack3999OrShiftsOffThePole)
{
    // Feedback 3.999 leaves the corner's denominator at 0.001², a 60 dB peak; feedback 4 without
    // the 0.4 shift would divide by zero there (see FullFeedbackStaysFiniteEverywhere).
    constexpr int corner = 64;
    EXPECT_NEAR (decibels ((*plotterSquaredMagnitudes (6, corner, 127, 0))[corner]), 60.0f, 0.1f);
    EXPECT_NEAR (decibels ((*plotterSquaredMagnitudes (29, corner, 127, 0))[corner]), 60.0f - 3.01f, 0.1f)
        << "its mix is at -3 dB there";
    EXPECT_NEAR (decibels (zelkaSquaredMagnitudes (2, corner, 127, 0)[corner]), 60.0f, 0.1f);
    // In mode 3 a morph above 0 swaps the full feedback for 3.999 too.
    EXPECT_GT (decibels (zelkaSquaredMagnitudes (3, corner, 127, 64)[corner]), 50.0f);
}

TEST (FilterResponse, CutoffsBeyondTheTableAreHeldToIt)
{
    EXPECT_EQ (zelkaSquaredMagnitudes (0, 300, 10, 10), zelkaSquaredMagnitudes (0, 127, 10, 10));
    EXPECT_EQ (*plotterSquaredMagnitudes (7, 255, 10, 10), *plotterSquaredMagnitudes (7, 127, 10, 10));
}
