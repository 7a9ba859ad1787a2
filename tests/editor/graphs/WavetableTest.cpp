// The built-in wavetable, the bank loader and the 32 wave modifications: clamped bank numbers,
// the identity of modification 0, the worked cases of the modes, and what each mode makes of
// silence.

#include "editor/graphs/device/BuiltInWavetable.h"
#include "editor/graphs/device/WaveModification.h"
#include "editor/graphs/device/WavetableBank.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <vector>

namespace
{
using Wave = std::array<float, BuiltInWavetable::waveLength>;

// Checks the built-in wave data, the loading of a bank into a buffer and the modes that rewrite a
// single wave in place. The fixture ties a loader to a buffer of its own; its tests set a bank or
// a modification, then compare that buffer byte for byte with the built-in data or with a wave
// passed through modified(). The buffer is declared before the loader, which takes its address on
// construction. SetUp resets the scratch wave, so what one test left there cannot reach the next.
// The last two tests need no loader and read the static tables directly.
class Wavetable : public testing::Test
{
protected:
    void SetUp() override { WaveModification::resetScratchWaveForTesting(); }

    // Compares bytes, not values, so even a zero with the other sign counts as a difference.
    bool bufferHoldsBank (int bankNumber) const
    {
        return std::memcmp (buffer.data(), BuiltInWavetable::bank (bankNumber), sizeof (buffer)) == 0;
    }

    std::array<float, WavetableBank::bufferSize> buffer {};
    WavetableBank bank { buffer.data() };
};

Wave constantWave (float value)
{
    Wave wave;
    wave.fill (value);
    return wave;
}

/** A wave of the built-in table, to modify. */
Wave builtIn (int bankNumber, int waveNumber)
{
    Wave wave;
    std::memcpy (wave.data(), BuiltInWavetable::wave (bankNumber, waveNumber), sizeof (wave));
    return wave;
}

// Takes the wave by value: modifyWave works in place on the copy, and the caller's wave stays
// usable as the reference.
Wave modified (Wave wave, int mode)
{
    modifyWave (wave.data(), mode);
    return wave;
}

// The largest absolute sample, so a wave that reaches down to -1 has peak 1; a count of 0 gives 0.
float peakOf (const float* samples, int count)
{
    float peak = 0.0f;

    for (int i = 0; i < count; ++i)
        peak = std::max (peak, std::abs (samples[i]));

    return peak;
}
} // namespace

TEST_F (Wavetable, BankNumbersAreClampedAndModificationZeroKeepsTheBuiltInData)
{
    // Neighbouring cases expect different banks, so a load that did nothing would leave the
    // previous bank in the buffer and fail.
    const std::pair<int, int> cases[] = { { 40, 35 }, { -1, 0 }, { 35, 35 }, { 7, 7 }, { 1000, 35 } };

    for (const auto& [asked, loaded] : cases)
    {
        bank.setBank (asked);
        EXPECT_EQ (bank.getBank(), loaded);
        EXPECT_TRUE (bufferHoldsBank (loaded)) << asked;
    }

    for (int number = 0; number < BuiltInWavetable::numBanks; ++number)
    {
        bank.setBank (number);
        EXPECT_TRUE (bufferHoldsBank (number)) << number;
    }
}

TEST_F (Wavetable, AModificationTakesEffectAtTheNextLoadOnly)
{
    bank.setBank (3);
    // The number is clamped and stored at once (40 becomes 32), but false leaves the buffer as it
    // was.
    bank.setModification (40, false);
    EXPECT_EQ (bank.getModification(), 32);
    EXPECT_TRUE (bufferHoldsBank (3)) << "no reload, no change";

    bank.setModification (28, true);
    const auto wave = builtIn (3, 2);
    // Waves lie end to end, 1024 samples each, so wave 2 starts at sample 2 * 1024 = 2048.
    EXPECT_EQ (std::memcmp (buffer.data() + 2 * 1024, modified (wave, 28).data(), sizeof (Wave)), 0);

    // Copying the bank brings back the plain data but keeps the stored number 28, which
    // reapplyModification then uses again.
    bank.copyBank();
    EXPECT_TRUE (bufferHoldsBank (3));
    bank.reapplyModification();
    EXPECT_EQ (std::memcmp (buffer.data() + 2 * 1024, modified (wave, 28).data(), sizeof (Wave)), 0);

    bank.setModification (-5, true);
    EXPECT_EQ (bank.getModification(), 0);
    EXPECT_TRUE (bufferHoldsBank (3));
}

TEST_F (Wavetable, WorkedCasesOfTheModes)
{
    const auto sine = builtIn (0, 0);

    // Mode 1 holds samples 0 to 8 at the first sample, then 9 at sample 8.
    const auto held = modified (sine, 1);
    for (int i = 0; i <= 8; ++i)
        EXPECT_EQ (held[(size_t) i], sine[0]) << i;
    EXPECT_EQ (held[9], sine[8]);

    // Mode 4: amplitude steps of 1/32, rounding towards minus infinity.
    auto tiny = constantWave (-0.001f);
    tiny[1] = 0.001f;
    tiny = modified (tiny, 4);
    // -0.001 * 32 = -0.032 rounds down to -1, hence -1/32 = -0.03125, while 0.032 rounds down to
    // 0. Truncation would give 0 for both.
    EXPECT_EQ (tiny[0], -0.03125f);
    EXPECT_EQ (tiny[1], 0.0f);

    // Mode 30 swaps the halves and reverses the (new) first one.
    const auto swapped = modified (sine, 30);
    // The old second half, 512 to 1023, is read backwards into 0 to 511; the old first half moves
    // to 512 unreversed.
    EXPECT_EQ (swapped[0], sine[1023]);
    EXPECT_EQ (swapped[511], sine[512]);
    EXPECT_EQ (swapped[512], sine[0]);

    // Mode 31 on a wave whose peak is 1: 0.7 wraps round to -0.90254.
    auto driven = constantWave (0.0f);
    // This sample sets the peak to 1; without it the peak would be the 0.7 under test.
    driven[0] = 1.0f;
    driven[1] = 0.7f;
    driven = modified (driven, 31);
    EXPECT_NEAR (driven[1], -0.90254f, 1.0e-5f);

    // Mode 9 on a constant 1: the filter's first coefficient, an overshoot, the level, the faded end.
    const auto filtered = modified (constantWave (1.0f), 9);
    EXPECT_NEAR (filtered[0], 0.00078032f, 1.0e-7f);
    const auto overshoot = *std::max_element (filtered.begin(), filtered.begin() + 100);
    EXPECT_NEAR (overshoot, 1.043f, 0.002f);
    EXPECT_NEAR (filtered[900], 1.0f, 0.001f);
    EXPECT_NEAR (filtered[1023], 0.43f, 0.01f);

    // Mode 10 filters at 200 Hz and fades the last 128 samples: it rises more slowly.
    const auto slower = modified (constantWave (1.0f), 10);
    EXPECT_NEAR (slower[0], 0.00019897f, 1.0e-7f);
    EXPECT_LT (slower[50], filtered[50]);
}

TEST_F (Wavetable, SilenceStaysSilentExceptUnderTheLevelModes)
{
    // Runs one past the last mode, 32, so a number out of range is covered too. SetUp does not run
    // between the passes.
    for (int mode = 0; mode <= 33; ++mode)
    {
        const auto result = modified (constantWave (0.0f), mode);
        const auto expected = mode == 25 ? -0.99f : (mode == 26 ? 0.98f : 0.0f);

        // Compares by value, so a negative zero from a mode that flips the sign still counts as
        // silence.
        EXPECT_TRUE (std::all_of (result.begin(), result.end(), [expected] (float v) { return v == expected; }))
            << "mode " << mode;
    }
}

TEST_F (Wavetable, EveryModeChangesARealWaveAndNoneLeavesItsRange)
{
    const auto sine = builtIn (0, 0);

    for (int mode = 1; mode <= WaveModification::numModes; ++mode)
    {
        const auto result = modified (sine, mode);
        EXPECT_NE (std::memcmp (result.data(), sine.data(), sizeof (Wave)), 0) << "mode " << mode;
        // The sine going in peaks at 1, so a mode may overshoot by up to a fifth.
        EXPECT_LE (peakOf (result.data(), 1024), 1.2f) << "mode " << mode;
    }

    EXPECT_EQ (std::memcmp (modified (sine, 0).data(), sine.data(), sizeof (Wave)), 0);
    // modifyWave ignores numbers out of range, whereas setModification clamps them: treated as 32,
    // mode 33 would change the wave.
    EXPECT_EQ (std::memcmp (modified (sine, 33).data(), sine.data(), sizeof (Wave)), 0);
    EXPECT_EQ (std::memcmp (modified (sine, -1).data(), sine.data(), sizeof (Wave)), 0);
}

TEST (BuiltInWavetable, BankZeroHoldsTheBasicShapesAndEveryWaveHasItsBanksPeak)
{
    struct Point
    {
        int wave, sample;
        float value;
    };

    // Wave 4 falls in a line from 0 and jumps at the middle: sample 511 is -511/512 = -0.998047,
    // sample 512 is 1, and 768 is halfway down again at 0.5.
    const Point points[] = { { 0, 0, 0.0f },    { 0, 256, -1.0f },      { 0, 768, 1.0f }, { 1, 0, 0.0f },
                             { 1, 256, -1.0f }, { 1, 768, 1.0f },       { 2, 0, 0.0f },   { 2, 128, -1.0f },
                             { 2, 384, -1.0f }, { 2, 512, 0.0f },       { 2, 640, 1.0f }, { 2, 896, 1.0f },
                             { 3, 0, -1.0f },   { 3, 511, -1.0f },      { 3, 512, 1.0f }, { 4, 0, 0.0f },
                             { 4, 256, -0.5f }, { 4, 511, -0.998047f }, { 4, 512, 1.0f }, { 4, 768, 0.5f } };

    for (const auto& p : points)
        EXPECT_NEAR (BuiltInWavetable::wave (0, p.wave)[p.sample], p.value, 1.0e-6f) << p.wave << " at " << p.sample;

    for (int b = 0; b < BuiltInWavetable::numBanks; ++b)
    {
        const auto expectedPeak = b == 14 ? 1.167f : (b >= 24 ? 0.99f : 1.0f);

        for (int w = 0; w < BuiltInWavetable::wavesPerBank; ++w)
            EXPECT_NEAR (peakOf (BuiltInWavetable::wave (b, w), 1024), expectedPeak, 1.0e-6f) << b << "/" << w;
    }
}

TEST (WaveModificationTables, SineTablesAndTheirReadsBetweenEntries)
{
    const auto* sine = WaveModification::sineTable();
    const auto* half = WaveModification::halfSineTable();

    EXPECT_EQ (sine[256], 1.0f);
    EXPECT_EQ (sine[768], -1.0f);
    // The half sine spreads half a turn over the table, so its top is at 512 rather than 256.
    EXPECT_EQ (half[512], 1.0f);
    EXPECT_FLOAT_EQ (sine[1], 0.006136f);

    // Wrapped, between entries, and below zero with a negative fraction between the same entries.
    EXPECT_FLOAT_EQ (WaveModification::readTable (sine, 1024.0f + 256.0f), 1.0f);
    EXPECT_FLOAT_EQ (WaveModification::readTable (sine, 0.5f), 0.5f * sine[1]);
    EXPECT_FLOAT_EQ (WaveModification::readTable (sine, -0.5f), -0.5f * sine[1]);
    // A full turn is 1024 entries, so position 162.8155 is about 0.9990 radians. The sine there is
    // roughly 0.8409 against 0.8415 for one radian, which the tolerance allows.
    EXPECT_NEAR (WaveModification::readTable (sine, 162.8155f * 1.0f), std::sin (1.0f), 1.0e-3f);
}
