/*
 * Builds the lookup tables that the wave shape drawing reads: single-cycle waves, filter
 * coefficients, voice weights, detune, sync and ring ratios, quantisation steps and the reverse
 * settings. The constructor computes some from formulas, writes short ones out and fills others by
 * drawing a smooth curve through a few listed rows. A curve covers only the span of its rows, so
 * entries outside it are set separately. All of it happens once, at the first call of get, and the
 * result is constant afterwards.
 */
#include "editor/graphs/device/WaveShapeTables.h"

#include <juce_core/juce_core.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{

// Within a list the indices must rise strictly, since fillThroughRows divides by their
// differences, and the last must lie inside the table it fills.
struct ShapeTableRow
{
    int index;
    double value;
};

double toSixDecimals (double v) { return std::round (v * 1.0e6) / 1.0e6; }

// 1200 cents make an octave, so 1200 gives 2 and negative cents give a ratio below 1.
double centsToRatio (double cents) { return std::pow (2.0, cents / 1200.0); }

/** A smooth curve through the rows (given in index order) that never overshoots them: cubic
    Hermite pieces with the Fritsch-Butland slopes, flat at every local turn, so the curve rises
    and falls exactly where the rows do. Writes entries first row to last row of `table`. */
template <size_t size>
void fillThroughRows (std::array<float, size>& table, const std::vector<ShapeTableRow>& rows)
{
    // At least two rows are needed, because the end slopes are taken from the first and last
    // straight pieces.
    const auto n = rows.size();
    std::vector<double> secant (n - 1), slope (n);

    for (size_t i = 0; i + 1 < n; ++i)
        secant[i] = (rows[i + 1].value - rows[i].value) / (rows[i + 1].index - rows[i].index);

    slope.front() = secant.front();
    slope.back() = secant.back();

    for (size_t i = 1; i + 1 < n; ++i)
    {
        const auto before = secant[i - 1], after = secant[i];
        const double h0 = rows[i].index - rows[i - 1].index, h1 = rows[i + 1].index - rows[i].index;
        // A harmonic mean leans towards the flatter neighbour, which prevents overshoot. Where the
        // direction changes or a piece is flat the slope is 0, which also avoids dividing by 0: in
        // the sync rows the rise before 45 meets the fall after it, so the curve turns exactly at
        // 2.08812.
        slope[i] = before * after <= 0.0 ? 0.0 : 3.0 * (h0 + h1) / ((2.0 * h1 + h0) / before + (h1 + 2.0 * h0) / after);
    }

    for (size_t i = 0; i + 1 < n; ++i)
    {
        const auto first = rows[i], last = rows[i + 1];
        const double h = last.index - first.index;

        // Both ends are included, so an inner row is written by the piece before it and the piece
        // after it, each time with the row's own value.
        for (auto x = first.index; x <= last.index; ++x)
        {
            const auto t = (x - first.index) / h, t2 = t * t, t3 = t2 * t;
            table[(size_t) x] = (float) ((2 * t3 - 3 * t2 + 1) * first.value + (t3 - 2 * t2 + t) * h * slope[i] +
                                         (-2 * t3 + 3 * t2) * last.value + (t3 - t2) * h * slope[i + 1]);
        }
    }
}

// Rows of the detune ratios for detune values 1 to 63.
const std::vector<ShapeTableRow> secondVoiceDetunes { { 1, 0.999729 },  { 8, 0.997814 },  { 16, 0.995594 },
                                                      { 32, 0.991050 }, { 48, 0.986363 }, { 63, 0.981836 } };
const std::vector<ShapeTableRow> thirdVoiceDetunes { { 1, 1.000028 },  { 8, 1.000226 },  { 16, 1.000448 },
                                                     { 32, 1.000875 }, { 48, 1.001282 }, { 63, 1.001644 } };
const std::vector<ShapeTableRow> fourthVoiceDetunes { { 1, 1.000564 },  { 8, 1.004541 },  { 16, 1.009159 },
                                                      { 32, 1.018631 }, { 48, 1.028424 }, { 63, 1.037903 } };

// From 64 on: an interval per group of eight values, and per position in the group how far the
// third voice is raised and the fourth lowered.
constexpr double intervals[8] = { 1.25, 1.3333330, 1.5, 2.0, 3.0, 0.75, 0.5, 0.25 };
// Position 0 of a group has no offset, so b = 64, 72, 80 and so on sound the pure interval in all
// the voices.
constexpr double thirdVoiceCents[8] = { 0, 0.29, 0.58, 0.87, 1.15, 1.42, 1.69, 1.96 };
constexpr double fourthVoiceCents[8] = { 0, 2.83, 5.71, 8.62, 11.57, 14.56, 17.59, 20.66 };

// The sync ratios, with their one step backwards at 45 to 47.
const std::vector<ShapeTableRow> syncRatioRows { { 0, 1.0 },        { 8, 1.1875 }, { 16, 1.25 },    { 24, 1.5 },
                                                 { 32, 1.75 },      { 40, 2.0 },   { 45, 2.08812 }, { 46, 2.01075 },
                                                 { 47, 2.11438 },   { 48, 2.125 }, { 56, 2.25 },    { 64, 2.5 },
                                                 { 72, 2.75 },      { 80, 3.0 },   { 88, 3.2 },     { 96, 3.25 },
                                                 { 104, 3.333333 }, { 112, 3.5 },  { 120, 3.75 },   { 127, 4.0 } };

// The quantisation steps, filled between these rows on a logarithmic curve.
const std::vector<ShapeTableRow> quantisationRows { { 1, 4 },      { 2, 5 },       { 8, 11 },      { 16, 24 },
                                                    { 24, 100 },   { 32, 175 },    { 48, 472 },    { 64, 1102 },
                                                    { 80, 2330 },  { 96, 3773 },   { 112, 6009 },  { 120, 7568 },
                                                    { 124, 9615 }, { 125, 12100 }, { 126, 14592 }, { 127, 21305 } };

// Filter coefficients that the instrument's table holds as they stand.
constexpr ShapeTableRow storedFilterCoefficients[] = { { 0, 0.001425 }, { 64, 0.181473 }, { 127, 5.566647 } };

void fillQuantisationSteps (std::array<float, 128>& steps)
{
    // Works on a copy holding logarithms. The table itself contains logarithms until the exp loop
    // below turns them back into steps.
    auto logRows = quantisationRows;

    for (auto& row : logRows)
        row.value = std::log (row.value);

    fillThroughRows (steps, logRows);
    // The rows begin at 1, so entry 0 must be set here.
    steps[0] = 4.0f;

    for (size_t i = 1; i < steps.size(); ++i)
        steps[i] = (float) std::round (std::exp ((double) steps[i]));

    // Whole numbers that rise by at least one from value 1 on, without leaving the rows.
    for (size_t i = 2; i < steps.size(); ++i)
        steps[i] = std::max (steps[i], steps[i - 1] + 1.0f);

    // The raising pass can push an entry past the next row, and this pass takes it down again.
    // Between 5 at index 2 and 11 at index 8 exactly one whole number fits each entry, 6 to 10.
    // Stopping at 2 leaves entry 1 alone and keeps the unsigned index from wrapping.
    for (size_t i = steps.size() - 2; i >= 2; --i)
        steps[i] = std::min (steps[i], steps[i + 1] - 1.0f);
}
} // namespace

WaveShapeTables::WaveShapeTables()
{
    for (int i = 0; i < points; ++i)
    {
        // The waves share one phase: the saw starts at -1, the triangle at its peak of 1 with its
        // lowest point at 64, and the square is low for the first half.
        saw[(size_t) i] = (float) (i - 64) / 64.0f;
        sine[(size_t) i] = (float) toSixDecimals (std::sin (2.0 * juce::MathConstants<double>::pi * i / points));
        triangle[(size_t) i] = (float) std::abs (i - 64) / 32.0f - 1.0f;
        square[(size_t) i] = i < 64 ? -1.0f : 1.0f;
    }

    for (int i = 0; i < 128; ++i)
    {
        const auto position = i / 127.0;
        // The cubic curve gives most of the range to low frequencies: 20 Hz at 0, about 2520 Hz at
        // 64 and 19555 Hz at 127. That stays below half of 44100, where the tangent would grow
        // without limit.
        const auto frequency = 20.0 + 19535.0 * position * position * position;
        filterCoefficient[(size_t) i] =
            (float) toSixDecimals (std::tan (juce::MathConstants<double>::pi * frequency / 44100.0));

        // Three detuned weights and the base weight add up to 1 - 0.005 * rise, so the mixed
        // voices cannot exceed the range of one wave. At entry 64 that is 3 * 0.18848 + 0.43079,
        // about 0.996.
        const auto rise = 1.0 - (1.0 - position) * (1.0 - position);
        detunedVoiceWeight[(size_t) i] = (float) toSixDecimals (0.25 * rise);
        baseVoiceWeight[(size_t) i] = (float) toSixDecimals (1.0 - 0.755 * rise);
    }

    // Must follow the loop, whose formula values it replaces, and precede the copy of entry 127
    // into entry 128.
    for (const auto& row : storedFilterCoefficients)
        filterCoefficient[(size_t) row.index] = (float) row.value;

    filterCoefficient[128] = filterCoefficient[127];
    detunedVoiceWeight[128] = 0.25f;
    baseVoiceWeight[128] = 0.245f;

    // The detune rows cover 1 to 63. Entry 0 keeps the voices in tune, and the loop below fills 64
    // to 127.
    secondVoiceRatio[0] = thirdVoiceRatio[0] = fourthVoiceRatio[0] = 1.0f;
    fillThroughRows (secondVoiceRatio, secondVoiceDetunes);
    fillThroughRows (thirdVoiceRatio, thirdVoiceDetunes);
    fillThroughRows (fourthVoiceRatio, fourthVoiceDetunes);

    for (int b = 64; b < 128; ++b)
    {
        const auto group = (size_t) ((b - 64) >> 3), position = (size_t) ((b - 64) & 7);
        secondVoiceRatio[(size_t) b] = (float) intervals[group];
        thirdVoiceRatio[(size_t) b] = (float) (intervals[group] * centsToRatio (thirdVoiceCents[position]));
        // b = 95 is group 3, position 7: interval 2 lowered by 20.66 cents gives about 1.976.
        fourthVoiceRatio[(size_t) b] = (float) (intervals[group] * centsToRatio (-fourthVoiceCents[position]));
    }

    fillThroughRows (syncRatio, syncRatioRows);
    syncRatio[128] = 4.0f;

    // Seventeen entries for sixteen steps: the ring models blend towards the next ratio, so the
    // last is repeated to give the sixteenth a neighbour.
    ringRatio = { 0.125f, 0.16666666f, 0.2f,  0.25f, 0.33333331f, 0.4f, 0.5f, 0.75f, 1.0f,
                  1.25f,  1.5f,        1.75f, 2.0f,  2.5f,        3.0f, 4.0f, 4.0f };

    fillQuantisationSteps (quantisationStep);

    // The three reverse tables are read with one index from 0 to 12 and must keep equal lengths.
    // Rise and fall count cycles on either side of the turn; the third holds the phase taken up
    // there.
    reverseRise = { 0.625f, 0.75f, 1.0f, 1.0f, 1.5f, 1.5f, 2.0f, 2.0f, 3.0f, 3.0f, 3.5f, 4.0f, 4.0f };
    reverseFall = { 0.5f, 0.5f, 0.5f, 0.75f, 0.75f, 1.0f, 0.75f, 1.0f, 1.25f, 1.5f, 1.75f, 2.0f, 2.0f };
    reverseTurn = { 0.625f, 0.75f, 1.0f, 1.0f, 0.5f, 0.5f, 1.0f, 1.0f, 1.0f, 1.0f, 0.5f, 1.0f, 1.0f };
}

const WaveShapeTables& WaveShapeTables::get()
{
    // Built on the first call, with the language guarding against a double build. The constructor
    // reads the row lists above, which are filled during program start, so static initialisers in
    // other source files must not call this.
    static const WaveShapeTables tables;
    return tables;
}
