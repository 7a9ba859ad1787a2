#pragma once

#include <array>
#include <optional>

/** The computed filter responses of the Zelka 8 filter graph and the Dravik 8 filter plotter:
    squared magnitudes at the 128 frequencies of `filterGraphFrequencyTable`, and the curve heights
    drawn from them. All arithmetic is in 32-bit floats, as the pictures were always drawn. */
namespace FilterResponse
{
constexpr int numPoints = 128;
using Curve = std::array<float, numPoints>;

/** The Zelka graph's curve families, chosen by the filter page's type. */
constexpr int numZelkaModes = 6;
/** The plotter draws the Dravik 8 page's types 0 to 30. */
constexpr int numPlotterTypes = 31;
/** Types 6 to 30 mix the stages of a four-pole ladder; one row of five coefficients each. */
constexpr int firstLadderType = 6;
using LadderMix = std::array<float, 5>;
extern const std::array<LadderMix, numPlotterTypes - firstLadderType> ladderMixTable;

/** The Zelka graph's mode for a filter page type (0 to 7); nothing for any other type. */
std::optional<int> zelkaModeForType (int type);

/** |H|² of the Zelka graph's `mode` (0 to 5) for 7-bit cutoff, resonance and morph values. The
    cutoff indexes the frequency table and is held to 0 to 127. */
Curve zelkaSquaredMagnitudes (int mode, int cutoff, int resonance, int morph);

/** Whether the mode's curve is scaled by the natural logarithm rather than by decibels. */
bool zelkaModeUsesNaturalLog (int mode);

/** |H|² of plotter type 0 to 30, or nothing for any other type (an empty picture). The cutoff is
    held to 0 to 127 for the same reason as above. */
std::optional<Curve> plotterSquaredMagnitudes (int type, int cutoff, int resonance, int morph);

/** The height of each curve point as a proportion of the graph from the top: 0 dB in the middle,
    1 % of the height per decibel (or 0.04 per unit of the natural logarithm), held to 0 to 1. */
Curve curveHeights (const Curve& squaredMagnitudes, bool naturalLog);
} // namespace FilterResponse

/** t[i] = 20171^(i / 127): from 1 to 20171, each entry 1.0811737 times the one before. The index
    is at once a curve point and a cutoff value (cutoff c puts the corner at t[c]). */
extern const std::array<float, FilterResponse::numPoints> filterGraphFrequencyTable;
