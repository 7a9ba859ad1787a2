// The wave-shape generator: every model against a plain transcription of its formulas, the worked
// cases of the models, the tables between their fixed rows, and the parameter clamp.

#include "WaveShapeReference.h"

#include "editor/graphs/device/WaveShapeGenerator.h"
#include "editor/graphs/device/WaveShapeTables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace
{
using Picture = std::array<float, WaveShape::numPoints>;

/** A fresh display and a fresh run: the process-wide values of both generators start at 0. */
class WaveShapeGenerator : public testing::Test
{
protected:
    void SetUp() override { resetWaveShapeRunningValuesForTesting(); }
    void TearDown() override { resetWaveShapeRunningValuesForTesting(); }

    Picture draw (int type, int a, int b, bool continuePhases = false)
    {
        Picture out {};
        generateWaveShape (state, out.data(), type, a, b, continuePhases);
        return out;
    }

    WaveShapeState state;
};

/** Models whose picture runs on process-wide phases or noise, so it moves from call to call. */
bool runsOnSharedValues (int type) { return (type >= 29 && type <= 37) || type == 39; }

/** The first point where the pictures differ by more than `tolerance`, or -1. */
int firstDifference (const Picture& x, const Picture& y, float tolerance = 1.0e-5f)
{
    for (int k = 0; k < WaveShape::numPoints; ++k)
        if (!(std::abs (x[(size_t) k] - y[(size_t) k]) <= tolerance))
            return k;

    return -1;
}
} // namespace

TEST_F (WaveShapeGenerator, EveryModelMatchesAPlainTranscriptionOfItsFormulas)
{
    // Pairs that reach each model's branches: the ends, the middle, detunes below and intervals
    // from 64 on, the pulse region of "VA Sweep", both halves of the window and filter morphs.
    const std::pair<int, int> pairs[] = { { 0, 0 },   { 127, 127 }, { 64, 0 },   { 31, 63 }, { 96, 64 },
                                          { 50, 65 }, { 127, 1 },   { 100, 90 }, { 17, 30 }, { 80, 127 } };
    WaveShapeReference reference;
    std::array<float, WaveShapeState::size> referenceState = WaveShapeState().values;

    // Twice through, the second time continuing the running phases from call to call.
    for (const auto continuePhases : { false, true })
        for (int type = 0; type < WaveShape::numModels; ++type)
            for (const auto& [a, b] : pairs)
            {
                const auto picture = draw (type, a, b, continuePhases);
                Picture expected {};
                reference.generate (referenceState, expected.data(), type, a, b, continuePhases);

                const auto k = firstDifference (picture, expected);
                ASSERT_EQ (k, -1) << WaveShape::modelNames[type] << " (" << type << ") at a " << a << ", b " << b
                                  << (continuePhases ? ", continuing" : "") << ": point " << k << " is "
                                  << picture[(size_t) juce::jmax (0, k)] << ", expected "
                                  << expected[(size_t) juce::jmax (0, k)];
                ASSERT_EQ (state.values, referenceState) << "running entries after " << WaveShape::modelNames[type];
            }
}

TEST_F (WaveShapeGenerator, WorkedCasesOfTheModels)
{
    // "VA Sweep" without detune: a = 96 is an exact square, a = 127 a pulse of width 0.98389.
    const auto square = draw (0, 96, 0);
    const auto narrow = draw (0, 127, 0);

    for (int k = 0; k < 128; ++k)
    {
        EXPECT_EQ (square[(size_t) k], k >= 64 ? 1.0f : 0.0f) << k;
        EXPECT_EQ (narrow[(size_t) k], k / 128.0 >= 0.98389 ? 1.0f : 0.0f) << k;
    }

    EXPECT_EQ (narrow[125], 0.0f);
    EXPECT_EQ (narrow[126], 1.0f);

    // With a detune the width at a = 127 is 0.9995: the second voice, which reaches 0.992, never
    // passes it, and the base voice never does.
    const auto detuned = draw (0, 127, 1);
    EXPECT_EQ (*std::max_element (detuned.begin(), detuned.end()), 0.0f);

    // "Spread Saw" alone: the saw rotated by half a cycle.
    const auto spreadSaw = draw (2, 0, 0);
    EXPECT_EQ (spreadSaw[0], 0.5f);
    EXPECT_EQ (spreadSaw[63], 0.9921875f);
    EXPECT_EQ (spreadSaw[64], 0.0f);

    // "Fold Tri" unfolded: (1 - TRI) / 2 a quarter cycle on.
    const auto fold = draw (38, 0, 0);
    EXPECT_EQ (fold[32], 0.0f);
    EXPECT_EQ (fold[96], 1.0f);
}

TEST_F (WaveShapeGenerator, HardSyncRestartsTheSlaveOnceAfterPoint64)
{
    // Without the sub-wave the picture is the slave's phase.
    const auto ratio = (float) ((double) (64 * 0.007874016f * 7.0f) + 1.0);
    const auto step = ratio / 64.0f;
    const auto picture = draw (10, 64, 0);

    for (int k = 0; k + 1 < 128; ++k)
    {
        const auto next = picture[(size_t) k + 1];

        if (k == 64)
            EXPECT_NEAR (next, ratio / 64.0f, 1.0e-6f) << "the master's overshoot of 1/64 times the ratio";
        else
            EXPECT_NEAR (next, std::fmod (picture[(size_t) k] + step, 1.0f), 1.0e-5f) << "free running at " << k;
    }

    EXPECT_GT (std::abs (picture[65] - std::fmod (picture[64] + step, 1.0f)), 0.1f) << "a real restart";
}

TEST_F (WaveShapeGenerator, NoiseRunsTheSameSequenceFromAFreshStart)
{
    const float sequence[] = { 0.0f, 0.373434f, 0.832929f, 0.584039f, 0.112612f };

    uint32_t seed = 0;
    for (auto expected : sequence)
        EXPECT_NEAR (WaveShapeReference::noise (seed), expected, 1.0e-6f);

    // Read back from "Chaos Saw" at full randomness, whose phase then steps by noise / 128:
    // out[k] = phase[k] * k / 128.
    const auto chaos = draw (35, 127, 127);
    const auto phaseAt = [&chaos] (int k) { return chaos[(size_t) k] * 128.0f / (float) k; };

    EXPECT_NEAR (chaos[1], 0.0f, 1.0e-6f) << "the first noise value is 0";

    for (int k = 1; k < 5; ++k)
        EXPECT_NEAR ((phaseAt (k + 1) - phaseAt (k)) * 128.0f, sequence[k], 2.0e-4f) << k;
}

TEST_F (WaveShapeGenerator, ATypeAbove39WritesNothingButStillClearsTheRunningPhases)
{
    for (const auto type : { 40, 41, 255, -1 })
    {
        Picture out;
        out.fill (0.25f);
        state[WaveShapeState::secondVoicePhase] = 0.5f;
        state[WaveShapeState::filterMemory2] = 0.5f;

        generateWaveShape (state, out.data(), type, 10, 10, false);

        EXPECT_TRUE (std::all_of (out.begin(), out.end(), [] (float v) { return v == 0.25f; })) << type;
        EXPECT_EQ (state[WaveShapeState::secondVoicePhase], 0.0f);
        EXPECT_EQ (state[WaveShapeState::filterMemory2], 0.0f);
    }
}

TEST_F (WaveShapeGenerator, TheSameCallDrawsTheSamePictureUnlessTheModelRunsOnSharedValues)
{
    for (int type = 0; type < WaveShape::numModels; ++type)
        for (const auto& [a, b] : { std::pair { 64, 37 }, std::pair { 20, 100 }, std::pair { 127, 5 } })
        {
            const auto first = draw (type, a, b);

            if (!runsOnSharedValues (type))
            {
                EXPECT_EQ (firstDifference (first, draw (type, a, b), 0.0f), -1)
                    << WaveShape::modelNames[type] << " stands still";
                continue;
            }

            // A slow drift can take a few calls to show.
            auto moved = false;

            for (int call = 0; call < 8 && !moved; ++call)
                moved = firstDifference (first, draw (type, a, b)) != -1;

            EXPECT_TRUE (moved) << WaveShape::modelNames[type] << " moves on at " << a << ", " << b;
        }
}

TEST_F (WaveShapeGenerator, ParametersOutsideTheirRangeAreClampedBeforeTheyIndexAnything)
{
    struct Case
    {
        int a, b, clampedA, clampedB;
    };

    const Case cases[] = {
        { -1, 40, 0, 40 }, { 40, -1, 40, 0 }, { 200, 70, 127, 70 }, { 70, 200, 70, 127 }, { -1000, 1000, 0, 127 }
    };

    for (int type = 0; type < WaveShape::numModels; ++type)
        for (const auto& c : cases)
        {
            resetWaveShapeRunningValuesForTesting();
            const auto outside = draw (type, c.a, c.b);
            resetWaveShapeRunningValuesForTesting();
            const auto inside = draw (type, c.clampedA, c.clampedB);

            EXPECT_EQ (firstDifference (outside, inside, 0.0f), -1)
                << WaveShape::modelNames[type] << " at " << c.a << ", " << c.b;
        }
}

TEST (WaveShapeTables, FixedRowsStandAndTheCurvesBetweenThemRunOneWay)
{
    const auto& t = WaveShapeTables::get();

    // Stored values that a recomputation does not give.
    EXPECT_FLOAT_EQ (t.filterCoefficient[0], 0.001425f);
    EXPECT_FLOAT_EQ (t.filterCoefficient[64], 0.181473f);
    EXPECT_FLOAT_EQ (t.filterCoefficient[127], 5.566647f);
    EXPECT_FLOAT_EQ (t.filterCoefficient[128], 5.566647f);
    EXPECT_FLOAT_EQ (t.detunedVoiceWeight[64], 0.188480f);
    EXPECT_FLOAT_EQ (t.baseVoiceWeight[64], 0.430789f);
    EXPECT_FLOAT_EQ (t.baseVoiceWeight[127], 0.245f);

    struct Row
    {
        const std::array<float, 128>& table;
        int index;
        float value;
    };

    const Row rows[] = {
        { t.secondVoiceRatio, 1, 0.999729f },  { t.secondVoiceRatio, 32, 0.991050f },
        { t.secondVoiceRatio, 63, 0.981836f }, { t.thirdVoiceRatio, 8, 1.000226f },
        { t.thirdVoiceRatio, 48, 1.001282f },  { t.fourthVoiceRatio, 16, 1.009159f },
        { t.fourthVoiceRatio, 63, 1.037903f }, { t.quantisationStep, 0, 4.0f },
        { t.quantisationStep, 1, 4.0f },       { t.quantisationStep, 2, 5.0f },
        { t.quantisationStep, 24, 100.0f },    { t.quantisationStep, 125, 12100.0f },
        { t.quantisationStep, 127, 21305.0f },
    };

    for (const auto& row : rows)
        EXPECT_FLOAT_EQ (row.table[(size_t) row.index], row.value) << row.index;

    const std::pair<int, float> syncRows[] = { { 0, 1.0f },      { 8, 1.1875f },     { 45, 2.08812f }, { 46, 2.01075f },
                                               { 47, 2.11438f }, { 104, 3.333333f }, { 127, 4.0f },    { 128, 4.0f } };
    for (const auto& [index, value] : syncRows)
        EXPECT_FLOAT_EQ (t.syncRatio[(size_t) index], value) << index;

    for (int i = 1; i < 63; ++i)
    {
        EXPECT_LT (t.secondVoiceRatio[(size_t) i + 1], t.secondVoiceRatio[(size_t) i]) << i;
        EXPECT_GT (t.thirdVoiceRatio[(size_t) i + 1], t.thirdVoiceRatio[(size_t) i]) << i;
        EXPECT_GT (t.fourthVoiceRatio[(size_t) i + 1], t.fourthVoiceRatio[(size_t) i]) << i;
    }

    for (int i = 1; i < 127; ++i)
    {
        EXPECT_GT (t.quantisationStep[(size_t) i + 1], t.quantisationStep[(size_t) i]) << i;
        EXPECT_EQ (t.quantisationStep[(size_t) i], std::round (t.quantisationStep[(size_t) i])) << i;
    }

    for (int i = 0; i < 128; ++i)
        EXPECT_TRUE (i == 45 || t.syncRatio[(size_t) i + 1] >= t.syncRatio[(size_t) i])
            << "only 45 to 46 steps back, not " << i;

    // From 64 on: the interval, the third voice raised and the fourth lowered by the table's cents.
    EXPECT_FLOAT_EQ (t.secondVoiceRatio[96], 3.0f);
    EXPECT_FLOAT_EQ (t.thirdVoiceRatio[71], (float) (1.25 * std::pow (2.0, 1.96 / 1200.0)));
    EXPECT_FLOAT_EQ (t.fourthVoiceRatio[127], (float) (0.25 * std::pow (2.0, -20.66 / 1200.0)));
    EXPECT_FLOAT_EQ (t.triangle[127], 0.96875f);
}

TEST (WaveShapeStateBlock, HoldsTheModelsConstantsAndStartsItsRunningEntriesAtZero)
{
    const WaveShapeState state;
    const std::pair<int, float> entries[] = { { 0, 0.25f },       { 7, 4.0f },        { 13, 1.003922f },
                                              { 24, 1.045012f },  { 25, 4.0f },       { 28, 1.0f },
                                              { 35, 42.66666f },  { 41, 32.0f },      { 43, 1.333333f },
                                              { 51, 21.333332f }, { 54, 42.666664f }, { 65, 128.0f } };

    for (const auto& [index, value] : entries)
        EXPECT_FLOAT_EQ (state[index], value) << index;

    for (int i = WaveShapeState::firstRunningEntry; i < WaveShapeState::size; ++i)
        EXPECT_EQ (state[i], 0.0f) << i;
}
