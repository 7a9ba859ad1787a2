/*
 * Computes squared magnitudes at 128 fixed frequencies and turns them into curve heights. The
 * cutoff picks one table entry as the corner, the table is divided by that corner to give
 * normalised frequencies w, and one formula per mode or type is applied to each w. The formulas
 * divide a numerator, which sets the filter's shape, by a two-pole or four-pole denominator, which
 * sets its resonance. No state is kept between calls; the caller passes the magnitudes on to
 * curveHeights with the scale that suits the mode.
 */
#include "editor/graphs/device/FilterResponse.h"

#include <algorithm>
#include <cmath>

// Filled by a lambda at program start, because std::pow is not a constant expression here. A
// static initialiser in another source file must not read it, as it may run first and find zeros.
const std::array<float, FilterResponse::numPoints> filterGraphFrequencyTable = []
{
    std::array<float, FilterResponse::numPoints> table {};
    for (int i = 0; i < FilterResponse::numPoints; ++i)
        table[(size_t) i] = (float) std::pow (20171.0, i / 127.0);
    return table;
}();

namespace FilterResponse
{
// Column n weights the signal after n one-pole stages, column 0 being the ladder's input. With y
// for one stage, row 14 is 4y²(1 - y)² = 4y² - 8y³ + 4y⁴. Rows are found by type -
// firstLadderType, so their order is fixed.
const std::array<LadderMix, numPlotterTypes - firstLadderType> ladderMixTable { {
    { 0, 0, 0, 0, 1 },         // 6 "Ladder 24dB LP"
    { 0, 0, 0, 1, 0 },         // 7 "Ladder 18dB LP"
    { 0, 0, 1, 0, 0 },         // 8 "Ladder 12dB LP"
    { 0, 1, 0, 0, 0 },         // 9 "Ladder 6dB LP"
    { 1, -4, 6, -4, 1 },       // 10 "Ladder 24dB HP"
    { 1, -3, 3, -1, 0 },       // 11 "Ladder 18dB HP"
    { 1, -2, 1, 0, 0 },        // 12 "Ladder 12dB HP"
    { 1, -1, 0, 0, 0 },        // 13 "Ladder 6dB HP"
    { 0, 0, 4, -8, 4 },        // 14 "Ladder 12dB/12dB BP"
    { 0, 2, -2, 0, 0 },        // 15 "Ladder 6dB/6dB BP"
    { 0, 0, 2.5f, -2.5f, 0 },  // 16 "Ladder 6dB/12dB BP"
    { 0, 2.5f, -5, 2.5f, 0 },  // 17 "Ladder 12dB/6dB BP"
    { 0, 0, 0, 3, -3 },        // 18 "Ladder 6dB/18dB BP"
    { 0, 3, -9, 9, -3 },       // 19 "Ladder 18dB/6dB BP"
    { 1, -2, 2, 0, 0 },        // 20 "Ladder Notch"
    { 1, -4, 6, -4, 0 },       // 21 "Ladder Notch Alt"
    { 0, 0, 1, -2, 2 },        // 22 "Ladder LP+Notch"
    { 0, -1, 2, -2, 0 },       // 23 "Ladder LP+Notch Alt"
    { 0, 4, -8, 5, 0 },        // 24 "Ladder LP+Notch+Res"
    { 0, 4, -12, 16, -8 },     // 25 "Ladder BP+Notch"
    { 0, 1, -3, 6, -4 },       // 26 "Ladder BP+Notch+Res"
    { -1, 4, -12, 16, -8 },    // 27 "Ladder Phaser"
    { 1, -3, 4, -2, 0 },       // 28 "Ladder HP+Notch"
    { 1, -3, 3.5f, -1.5f, 0 }, // 29 "Ladder HP+Notch+Res"
    { 1, 0, 0, 0, 0 },         // 30 "Ladder Peaking"
} };

namespace
{
// Indexed by the page's type: 0 and 2 share mode 0, 1 and 3 share mode 1, while types 5 and 6 go
// crosswise to modes 4 and 3.
constexpr int zelkaModeOfType[] = { 0, 1, 0, 1, 2, 4, 3, 5 };

/** The ladder types whose feedback reaches 4 at full resonance (and whose frequencies then move
    off the pole). */
bool hasFullFeedback (int type)
{
    return type == 20 || type == 21 || type == 22 || type == 23 || type == 25 || type == 28;
}

/** The normalised frequencies of the 128 points for a cutoff, each frequency raised by `shift`
    first: a shift keeps a feedback of exactly 4 from dividing by zero at the corner. */
Curve normalisedFrequencies (int cutoff, float shift)
{
    // Without a shift the point whose index equals the cutoff gets w = 1 exactly, which is where
    // the denominators can vanish.
    const auto corner = filterGraphFrequencyTable[(size_t) std::clamp (cutoff, 0, numPoints - 1)];
    Curve omega {};
    for (int i = 0; i < numPoints; ++i)
        omega[(size_t) i] = (filterGraphFrequencyTable[(size_t) i] + shift) / corner;
    return omega;
}

float square (float v) { return v * v; }

// |1 + 2kjw - w²|², with k as the damping. The cubic makes resonance act early: k is 2 at
// resonance 0, about 0.25 at 0.5 and 0.0001 at 1. It stays above zero, so the corner never divides
// by zero.
float twoPoleDenominator (float w, float resonance)
{
    const auto k = 2.0f - 1.9999f * (1.0f - std::pow (1.0f - resonance, 3.0f));
    return square (1.0f - w * w) + 4.0f * k * k * w * w;
}

// |(1 + jw)⁴ + q|², the ladder with feedback q. At w = 1 and q = 4 both squares are zero; q =
// 3.999 leaves about 0.000001 there, a finite peak.
float fourPoleDenominator (float w, float q)
{
    const auto w2 = w * w;
    return square (w2 * w2 - 6.0f * w2 + 1.0f + q) + square (4.0f * w - 4.0f * w2 * w);
}

/** Low-pass into band-pass below morph 64, band-pass into high-pass above. */
float morphingTwoPole (float w, float r, int morph)
{
    // The squares of the two blended parts simply add because they are 90 degrees apart (1 against
    // jw, jw against -w²). Both halves meet at w² for morph 64, and the divisor 63 lets morph 127
    // reach exactly 1.
    const auto w2 = w * w;
    if (morph < 64)
    {
        const auto a = (float) morph / 64.0f;
        return (a * a * w2 + square (1.0f - a)) / twoPoleDenominator (w, r);
    }
    const auto b = (float) (morph - 64) / 63.0f;
    return (b * b * w2 * w2 + square (1.0f - b) * w2) / twoPoleDenominator (w, r);
}

/** Low-pass, a notch at the corner in the middle, high-pass at the top. */
float notchTwoPole (float w, float r, int morph)
{
    // The low-pass and high-pass parts have opposite signs and cancel where w² = (1 - a) / a. The
    // notch thus moves down as morph rises: about w = 1.72 at morph 32 and 0.99 at 64.
    const auto a = (float) morph / 127.0f;
    return square (1.0f - a - a * w * w) / twoPoleDenominator (w, r);
}

// Multiplies the mix out over (1 + jw)⁴ and collects powers of jw: u0 to u3 are the coefficients
// of powers 0 to 3, and c[0] is that of the fourth. Even powers are real, odd ones imaginary. For
// { 1, -4, 6, -4, 1 } u0 to u3 are all 0, which leaves w⁸ over the denominator.
float ladderMix (float w, float q, const LadderMix& c)
{
    const auto u3 = 4 * c[0] + c[1];
    const auto u2 = 6 * c[0] + 3 * c[1] + c[2];
    const auto u1 = 4 * c[0] + 3 * c[1] + 2 * c[2] + c[3];
    const auto u0 = c[0] + c[1] + c[2] + c[3] + c[4];
    const auto w2 = w * w;
    return (square (c[0] * w2 * w2 - u2 * w2 + u0) + square ((u1 - u3 * w2) * w)) / fourPoleDenominator (w, q);
}

template <typename PerPoint>
Curve overPoints (const Curve& omega, PerPoint&& magnitude)
{
    Curve out {};
    for (int i = 0; i < numPoints; ++i)
        out[(size_t) i] = magnitude (omega[(size_t) i]);
    return out;
}
} // namespace

std::optional<int> zelkaModeForType (int type)
{
    if (type < 0 || type >= (int) std::size (zelkaModeOfType))
        return {};
    return zelkaModeOfType[type];
}

bool zelkaModeUsesNaturalLog (int mode) { return mode == 3 || mode == 4; }

Curve zelkaSquaredMagnitudes (int mode, int cutoff, int resonance, int morph)
{
    const auto r = (float) resonance / 127.0f;
    // True only at resonance 127 within the 7-bit range, where r is exactly 1.
    const auto fullFeedback = 4.0f * r == 4.0f;

    switch (mode)
    {
        case 0:
        case 5:
        {
            // Halving keeps mode 5 at morph 63 or less, so it runs from low-pass towards band-pass
            // and never enters the high-pass half.
            const auto m = mode == 5 ? morph / 2 : morph;
            return overPoints (normalisedFrequencies (cutoff, 0.0f),
                               [&] (float w) { return morphingTwoPole (w, r, m); });
        }
        case 1:
            return overPoints (normalisedFrequencies (cutoff, 0.0f),
                               [&] (float w) { return notchTwoPole (w, r, morph); });
        case 2:
        {
            const auto q = 3.999f * r;
            return overPoints (normalisedFrequencies (cutoff, 0.0f),
                               [&] (float w)
                               {
                                   const auto w2 = w * w;
                                   // Each half carries its own notch through the corner: at morph
                                   // 32 it lies at w = 1, at morph 96 near 0.98. Between them, at
                                   // 64, the numerator is the plain band-pass w⁴.
                                   if (morph < 64)
                                   {
                                       const auto a = (float) morph / 64.0f;
                                       return square (1.0f - a - a * w2) / fourPoleDenominator (w, q);
                                   }
                                   const auto b = (float) (morph - 64) / 63.0f;
                                   return square (b * w2 * w2 + (b - 1.0f) * w2) / fourPoleDenominator (w, q);
                               });
        }
        case 3:
        {
            const auto c = (float) morph / 127.0f;
            // At full resonance only one of two remedies applies. Morph 0 has the numerator (w⁴ -
            // 1)², which is zero at the corner too, so it keeps q = 4 and shifts the frequencies;
            // other morphs lower q instead.
            const auto q = fullFeedback && morph != 0 ? 3.999f : 4.0f * r;
            const auto shift = fullFeedback && morph == 0 ? 1.0f : 0.0f;
            return overPoints (normalisedFrequencies (cutoff, shift),
                               [&] (float w)
                               {
                                   const auto w2 = w * w;
                                   const auto n = square (c * (w2 * w2 - 3.0f * w2) + (1.0f - c) * (w2 * w2 - 1.0f)) +
                                                  square (c * (3.0f * w - w2 * w));
                                   return n / fourPoleDenominator (w, q);
                               });
        }
        case 4:
        {
            const auto b = (float) morph / 127.0f;
            const auto q = 4.0f * r;
            return overPoints (normalisedFrequencies (cutoff, fullFeedback ? 1.0f : 0.0f),
                               [&] (float w)
                               {
                                   const auto w2 = w * w;
                                   // Both parts contain the factor w² - 1, so the notch stays at
                                   // the corner for any morph. At q = 4 this would be zero over
                                   // zero, hence the shift at full resonance whatever the morph.
                                   const auto re = (1.0f - b) * (w2 - 1.0f) + b * (w2 * w2 - w2);
                                   const auto im = (1.0f - b) * (w2 * w - w) + b * (w - w2 * w);
                                   return (re * re + im * im) / fourPoleDenominator (w, q);
                               });
        }
        default:
            // An unknown mode gives zeros, which curveHeights draws along the bottom edge.
            return {};
    }
}

std::optional<Curve> plotterSquaredMagnitudes (int type, int cutoff, int resonance, int morph)
{
    if (type < 0 || type >= numPlotterTypes)
        return {};

    const auto r = (float) resonance / 127.0f;
    const auto k = (float) morph / 127.0f;
    const auto fullFeedback = 4.0f * r == 4.0f;
    const auto plain = normalisedFrequencies (cutoff, 0.0f);
    const auto mix = [&] (const LadderMix& coefficients, float q, bool shiftAtFullFeedback)
    {
        // One branch is a temporary, so the conditional yields a new array, and the reference
        // keeps it alive until the lambda returns.
        const auto& omega = shiftAtFullFeedback && fullFeedback ? normalisedFrequencies (cutoff, 0.4f) : plain;
        return overPoints (omega, [&] (float w) { return ladderMix (w, q, coefficients); });
    };

    switch (type)
    {
        case 0:
        case 1:
            return overPoints (plain,
                               [&] (float w)
                               {
                                   // Equal to the ladder mix { 0, -k, 0, 0, 1 - k }: the fourth
                                   // stage fades out while the inverted first stage fades in.
                                   const auto w2 = w * w;
                                   return (square (1.0f - 2.0f * k + 3.0f * k * w2) +
                                           square (k * (w2 * w - 3.0f * w))) /
                                          fourPoleDenominator (w, 3.999f * r);
                               });
        case 2:
            // Below 64 the last coefficient falls from 1 towards 0 and turns the high-pass into a
            // notch. At 64 the numerator is (w⁴ - 1)², so full feedback needs the shifted
            // frequencies. Above 64 the mix fades to { 1, -1, 0, 0, 0 }, the 6 dB high-pass,
            // reached at 127.
            if (morph < 64)
                return mix ({ 1, -4, 6, -4, 1 - 2 * k }, 3.999f * r, false);
            if (morph == 64)
                return mix ({ 1, -4, 6, -4, 0 }, 4.0f * r, true);
            else
            {
                const auto g = 2 * k - 1, l = 1 - g;
                return mix ({ 1, -4 * l - g, 6 * l, -4 * l, 0 }, 3.999f * r, false);
            }
        case 3:
        {
            // The numerator is zero at w = √(p² + 1) ± p, two notches whose product is 1, so they
            // lie evenly about the corner on the logarithmic axis. Morph spreads them from 0.82
            // and 1.22 to 0.29 and 3.49.
            const auto p = 0.2f + 1.4f * k;
            return overPoints (plain,
                               [&] (float w)
                               {
                                   const auto w2 = w * w;
                                   return square (w2 * w2 - (4.0f * p * p + 2.0f) * w2 + 1.0f) /
                                          fourPoleDenominator (w, 3.999f * r);
                               });
        }
        case 4:
            return zelkaSquaredMagnitudes (0, cutoff, resonance, morph);
        case 5:
            return zelkaSquaredMagnitudes (1, cutoff, resonance, morph);
        default:
        {
            const auto full = hasFullFeedback (type);
            return mix (ladderMixTable[(size_t) (type - firstLadderType)], (full ? 4.0f : 3.999f) * r, full);
        }
    }
}

Curve curveHeights (const Curve& squaredMagnitudes, bool naturalLog)
{
    Curve heights {};
    for (int i = 0; i < numPoints; ++i)
    {
        const auto m = squaredMagnitudes[(size_t) i];
        // A magnitude of 1 gives height 0.5, 0.01 gives 0.7, and 1000000 gives -0.1, held to 0. A
        // magnitude of 0 has a level of minus infinity and is held to 1. NaN needs its own test
        // because std::clamp would let it through.
        const auto level = naturalLog ? 0.04f * std::log (m) : 0.1f * std::log10 (m);
        const auto height = 0.5 - (double) level;
        // A point with no defined level (zero over zero) lies on the bottom edge, as silence does.
        heights[(size_t) i] = std::isnan (height) ? 1.0f : (float) std::clamp (height, 0.0, 1.0);
    }
    return heights;
}
} // namespace FilterResponse
