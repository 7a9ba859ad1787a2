/*
 * Rewrites one wave in place according to a mode number. modifyWave picks a helper: some map each
 * sample by its value, others copy the wave to a shared scratch table and read it back along a
 * changed position, and one runs a filter over it. The copy must come first, since the output
 * overwrites the source. As scratch is shared by the whole file, two calls must not overlap.
 * Positions are counted in samples and wrap at 1024, and the numbers 256, 512 and 1023 in the
 * helpers depend on that length.
 */
#include "editor/graphs/device/WaveModification.h"

#include <juce_core/juce_core.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace
{
using WaveModification::readTable;
using WaveModification::waveLength;

// A power of two, so adding it up over the wave gives exact positions without rounding drift.
constexpr float sampleStep = 1.0f / 1024.0f;
constexpr float radiansToPosition = 162.8155f; // 1023 / 2 pi: sineAt (162.8155 v) is about sin (v)

using Table = std::array<float, waveLength>;

// Rounding to six decimals also turns the tiny remainder of sin (pi) at entry 512 of the full
// cycle into a true zero.
Table makeSineTable (double cycles)
{
    Table table;

    for (int i = 0; i < waveLength; ++i)
        table[(size_t) i] =
            (float) (std::round (std::sin (2.0 * juce::MathConstants<double>::pi * cycles * i / waveLength) * 1.0e6) /
                     1.0e6);

    return table;
}

// Built on first use, so it does not depend on the order of static initialisation.
const Table& sine()
{
    static const auto table = makeSineTable (1.0);
    return table;
}

const Table& halfSine()
{
    static const auto table = makeSineTable (0.5);
    return table;
}

/** The wave as it was before the modification that is overwriting it. */
Table scratch {};

float sineAt (float position) { return readTable (sine().data(), position); }
float H (float position) { return readTable (halfSine().data(), position); }
// Reads whatever scratch holds, so the caller must have filled it from the current wave.
float C (float position) { return readTable (scratch.data(), position); }

void copyToScratch (const float* wave) { std::memcpy (scratch.data(), wave, sizeof (scratch)); }

float phaseFraction (float x) { return x - std::trunc (x); }

float sign (float x) { return x > 0.0f ? 1.0f : (x < 0.0f ? -1.0f : 0.0f); }

/** v in 16-bit steps with the low `bits` bits of the two's-complement step count cleared. */
float quantised (float v, int bits)
{
    // The cast cuts towards zero but the mask rounds down, so the signs differ. With 10 bits, 0.5
    // gives 16383, then 15360, or 0.46875; -0.5 gives -16383, then -16384, or -0.5.
    const auto steps = (int32_t) std::trunc (32767.0f * v);
    return (float) (steps & ~((int32_t (1) << bits) - 1)) * (1.0f / 32768.0f);
}

/** Modes 1 to 3: the wave held in steps of 2^(bits - 5) samples. */
void hold (float* y, int bits)
{
    copyToScratch (y);
    auto position = 0.0f;

    // With 8 bits the held position moves by 8 samples. The factor 32767 delays each move by one
    // sample: i = 8 gives 255 and still reads sample 0, while i = 9 to 16 read sample 8.
    for (int i = 0; i < waveLength; ++i, position += sampleStep)
        y[i] = C (quantised (position, bits) * 1024.0f);
}

/** Modes 6 to 8: every 2^shift-th sample kept and joined by straight lines. */
void resample (float* y, int shift)
{
    const auto count = waveLength >> shift;

    for (int j = 0; j < count; ++j)
        scratch[(size_t) j] = y[j << shift];

    for (int i = 0; i < waveLength; ++i)
    {
        // With shift 3, i = 12 gives 1.5, halfway between the old samples 8 and 16. The modulo
        // joins the last kept sample to the first, so the cycle closes.
        const auto position = (float) (count * i) / 1024.0f;
        const auto n = (int) position;
        const auto here = scratch[(size_t) n];
        y[i] = here + (scratch[(size_t) ((n + 1) % count)] - here) * (position - (float) n);
    }
}

/** Modes 9 and 10: a two-pole low-pass of the bilinear transform, the end of the wave faded. */
void lowPassInPlace (float* y, double cutoff)
{
    constexpr double quality = 0.707;
    // The coefficients give a gain of 1 for a constant input. They and the filter state stay in
    // double, because k is only about 0.03 at 400 Hz and less at 200; just the output is rounded
    // to float.
    const auto k = std::tan (juce::MathConstants<double>::pi * (double) (float) (cutoff / 44100.0));
    const auto norm = 1.0 / (1.0 + k / quality + k * k);
    const auto a0 = k * k * norm, a1 = 2.0 * a0, a2 = a0;
    const auto b1 = 2.0 * (k * k - 1.0) * norm, b2 = (1.0 - k / quality + k * k) * norm;
    const auto fade = cutoff > 300.0 ? 64 : 128;
    double z1 = 0.0, z2 = 0.0;

    for (int i = 0; i < waveLength; ++i)
    {
        // j counts from the start of the fade, whose gain falls from 1 to 1 / fade at the last
        // sample. It acts on the input, so the output trails behind it.
        const auto j = i - (waveLength - fade);
        const auto in = j >= 0 ? (double) y[i] * (fade - j) / fade : (double) y[i];
        const auto out = a0 * in + z1;
        z1 = a1 * in + z2 - b1 * out;
        z2 = a2 * in - b2 * out;
        y[i] = (float) out;
    }
}

/** Modes 11 and 12: the first quarter's material, read four times as fast and rectified, in
    the first quarter and (negated) from `negativeStart`; silence elsewhere. */
void rectifiedQuarters (float* y, int negativeStart)
{
    copyToScratch (y);

    for (int i = 0; i < waveLength; ++i)
    {
        // i = 0 to 255 reads positions 0 to 1020, every fourth sample of the whole wave.
        if (i < 256)
            y[i] = std::abs (C (4.0f * (float) i));
        else if (i >= negativeStart && i < negativeStart + 256)
            y[i] = -std::abs (C (4.0f * (float) (i - negativeStart)));
        else
            y[i] = 0.0f;
    }
}

float fold (float x)
{
    // A triangle of period 4 in v, which equals v between -1 and 1 and folds back beyond: x = 0.2
    // gives 0.5, x = 0.6 (v = 1.5) gives 0.5 again, and x = 1 gives -0.5. For a negative whole c,
    // floorOfC is one lower than the floor, but both values give 1.
    const auto v = 2.5f * x;
    const auto c = (v - 1.0f) * 0.25f;
    const auto floorOfC = std::trunc (c) - (c < 0.0f ? 1.0f : 0.0f);
    return std::abs (v - 3.0f - 4.0f * floorOfC) - 1.0f;
}

float squaredSteps (float x)
{
    // The halves are shaped differently: positive samples are squared and stepped, negative ones
    // become the cube of a sine, which keeps their sign.
    if (x > 0.0f)
        return quantised (x * x, 10) * 0.98f;
    if (x < 0.0f)
    {
        const auto s = sineAt (3.0f * radiansToPosition * x);
        return s * s * s * 0.98f;
    }
    return 0.0f;
}

float crossoverDistortion (float x, float e)
{
    // The two pieces of f meet at 0.125 for v = 0.5. With e = 0 the terms cancel and the result is
    // 0 for any x; a negative e flips its sign.
    const auto f = [] (float v) { return v < 0.5f ? v * v * v : v - 0.375f; };
    return f (std::abs (x + e)) - f (std::abs (x - e));
}

/** Modes 18 to 22: the wave read back along a warped position. */
void warp (float* y, int mode)
{
    copyToScratch (y);
    auto phase = 0.0f, tail = 0.8f;

    for (int i = 0; i < waveLength; ++i)
    {
        const auto a = (float) i * sampleStep;

        switch (mode)
        {
            case 18:
                // A cubic position: i = 512 reads sample 128, so the start is stretched and the
                // end hurried.
                y[i] = C (1024.0f * a * a * a);
                break;
            case 19:
                // The first 80 % of the wave in the first quarter, the rest over three quarters.
                if (i < 256)
                {
                    y[i] = C (1024.0f * phase);
                    phase += 0.003125f;
                }
                else
                {
                    y[i] = C (1024.0f * tail);
                    tail += 0.00026041668f;
                }
                break;
            case 20:
                // Half a sine cycle as position: the wave is read forwards up to i = 512, then
                // backwards. At the top, position 1024 wraps to sample 0.
                y[i] = C (1024.0f * sineAt ((float) i / 2.0f)) * 0.98f;
                break;
            default:
                // Mode 21: the first half of the wave takes about 90 % of the time, at 0.56
                // samples per step, and the second half the rest, at 5 samples per step.
                y[i] = (i <= 920 ? C (a * 1.1111112f * 0.5f * 1024.0f)
                                 : C (((a - 0.9f) * 9.999998f + 1.0f) * 0.5f * 1024.0f)) *
                       0.98f;
                break;
        }
    }
}

/** Mode 22: two quick cycles, a crawl through the wave, then its second half at half speed. */
void stutter (float* y)
{
    copyToScratch (y);
    auto phase = 0.0f, crawl = 0.0f, last = 0.5f;

    for (int i = 0; i < waveLength; ++i)
    {
        if (i < 64)
        {
            y[i] = C (1024.0f * phase);
            // 32 steps make a cycle, so the 64 samples hold two, each reading every 32nd sample.
            phase = phaseFraction (phase + 1.0f / 32.0f);
        }
        else if (i < 768)
        {
            y[i] = C (1024.0f * crawl);
            // Taking off 63.999348 and dropping the whole part moves crawl on by about 0.00065, or
            // two thirds of a sample. From the second step it is negative (-0.99935, -0.9987), and
            // the mask in readTable wraps it into the table.
            const auto moved = crawl - 63.999348f;
            crawl = moved - std::trunc (moved);
        }
        else
        {
            y[i] = C (1024.0f * last);
            // Two samples per step, so the 256 steps run from the middle to the end.
            last = phaseFraction (last + 1.0f / 512.0f);
        }
    }
}

/** Mode 29: the whole wave squeezed into the first half, mirrored into the second. */
void squeezeAndMirror (float* y)
{
    copyToScratch (y);
    auto phase = 0.0f;

    for (int i = 0; i < 512; ++i)
    {
        y[i] = C (1024.0f * phase);
        // About 2.002 samples per step, so i = 511 arrives at sample 1023.
        phase = phaseFraction (phase + 0.0019550342f);
    }

    y[512] = scratch[1023];

    // y[512] is the mirror's axis and y[0] has no partner; y[1023] equals y[1], so the cycle
    // closes smoothly.
    for (int j = 1; j < 512; ++j)
        y[512 + j] = y[512 - j];
}

/** Mode 30: the first half reversed from the end, then the first half as it was. */
void swapHalves (float* y)
{
    copyToScratch (y);

    // i = 0 to 511 reads samples 1023 down to 512; from i = 512 it reads 0 to 511.
    for (int i = 0; i < waveLength; ++i)
        y[i] = i < 512 ? scratch[(size_t) (1023 - i)] : scratch[(size_t) (i - 512)];
}

/** Mode 31: normalised, driven by 1.5 and wrapped around in 16 bits. */
void wrapAround (float* y)
{
    auto peak = 0.0f;

    for (int i = 0; i < waveLength; ++i)
        peak = std::max (peak, std::abs (y[i]));

    // Silence gets a gain of 0 instead of a division by zero, and stays silent.
    const auto gain = peak > 0.0f ? 1.0f / peak : 0.0f;

    for (int i = 0; i < waveLength; ++i)
    {
        auto n = (int32_t) std::trunc (gain * y[i] * 32767.0f * 1.5f);

        // One turn of 65536 is enough, since a full-scale sample reaches only about 49150. That
        // one becomes -16386, or about -0.475 after scaling.
        if (n >= 32768)
            n -= 65536;
        else if (n < -32768)
            n += 65536;

        y[i] = (float) n * (1.0f / 32768.0f) * 0.95f;
    }
}

/** The modes that map each sample on its own (with, for some, a phase running along). */
void perSample (float* y, int mode)
{
    auto phase = 0.0f;
    // Over the whole wave the phase makes 4 runs in mode 23, 8.5 in mode 24 and 2.5 in mode 27;
    // the other modes ignore it.
    const auto step = mode == 23 ? 1.0f / 256.0f : (mode == 24 ? 17.0f / 2048.0f : 5.0f / 2048.0f);

    for (int i = 0; i < waveLength; ++i)
    {
        const auto x = y[i];

        switch (mode)
        {
            case 4:
                // Steps of 1/32, against 1/8 in mode 5.
                y[i] = quantised (x, 10);
                break;
            case 5:
                y[i] = quantised (x, 12);
                break;
            case 13:
                y[i] = fold (x);
                break;
            case 14:
                y[i] = quantised (sineAt (2.5f * radiansToPosition * x * x * x), 9) * 0.98f;
                break;
            case 15:
                y[i] = 0.5f * sineAt (5.0f * radiansToPosition * x * x) + 0.5f * x * x * x;
                break;
            case 16:
                y[i] = squaredSteps (x);
                break;
            case 17:
                y[i] = (1.0f - x * x * x * x * x) * x * 0.5f;
                break;
            case 23:
                y[i] = x * H (1024.0f * phase);
                break;
            case 24:
                y[i] = std::max (x, 0.0f) * sineAt (1024.0f * phase) * 0.98f;
                break;
            case 25:
                // Negative samples all become -0.99, and 0 to 1 is stretched over -0.99 to 0.99.
                // Mode 26 does the reverse: positive samples become 0.98.
                y[i] = ((sign (x) + 1.0f) * x * 0.5f - 0.5f) * 2.0f * 0.99f;
                break;
            case 26:
                y[i] = (std::min (x, 0.0f) + 0.5f) * 2.0f * 0.98f;
                break;
            case 27:
                y[i] = crossoverDistortion (x, 0.5f * sineAt (1024.0f * phase));
                break;
            case 28:
                y[i] = i < 512 ? std::abs (x) : -std::abs (x);
                break;
            default:
                // Turns levels over: 0.1 becomes 0.9 and 1 becomes 0, while 0 stays 0.
                y[i] = sign (x) - x;
                break; // 32
        }

        phase = phaseFraction (phase + step);
    }
}
} // namespace

const float* WaveModification::sineTable() { return sine().data(); }
const float* WaveModification::halfSineTable() { return halfSine().data(); }

// The table must hold 1024 entries, as the mask wraps both neighbours: position 1023.5 blends
// entries 1023 and 0. A negative position is cut towards zero, so its fraction is negative and
// extends the line through entries n and n + 1 backwards.
float WaveModification::readTable (const float* table, float position)
{
    const auto n = (int) position;
    const auto here = table[n & 1023];
    return here + (table[(n + 1) & 1023] - here) * (position - (float) n);
}

void WaveModification::resetScratchWaveForTesting() { scratch.fill (0.0f); }

// The wave must hold waveLength samples.
void modifyWave (float* wave, int mode)
{
    switch (mode)
    {
        case 1:
        case 2:
        case 3:
            // 8, 9 or 10 bits, which hold 8, 16 or 32 samples.
            hold (wave, mode + 7);
            break;
        case 6:
        case 7:
        case 8:
            // Shifts 3, 4 and 5 keep 128, 64 or 32 points.
            resample (wave, mode - 3);
            break;
        case 9:
            lowPassInPlace (wave, 400.0);
            break;
        case 10:
            lowPassInPlace (wave, 200.0);
            break;
        case 11:
            rectifiedQuarters (wave, 768);
            break;
        case 12:
            rectifiedQuarters (wave, 512);
            break;
        case 18:
        case 19:
        case 20:
        case 21:
            warp (wave, mode);
            break;
        case 22:
            stutter (wave);
            break;
        case 29:
            squeezeAndMirror (wave);
            break;
        case 30:
            swapHalves (wave);
            break;
        case 31:
            wrapAround (wave);
            break;
        case 4:
        case 5:
        case 13:
        case 14:
        case 15:
        case 16:
        case 17:
        case 23:
        case 24:
        case 25:
        case 26:
        case 27:
        case 28:
        case 32:
            perSample (wave, mode);
            break;
        default:
            break; // 0 and unknown numbers: no modification
    }
}
