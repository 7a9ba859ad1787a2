/*
 * Builds filter outlines in two independent ways. The pattern generators write positions, kinds
 * and tensions into a caller's points, in proportions with y growing upwards, and `drawerOutline`
 * turns such points into a curve in pixels with y growing downwards. `schematic` skips the points
 * and computes its curve in pixels straight from cutoff, resonance and morph. In the generators
 * `a` places the shape horizontally, `b` mainly sets the height and sharpness of the peak, and `c`
 * morphs the shape.
 */
#include "editor/graphs/device/FilterOutline.h"

#include <algorithm>

namespace FilterOutline
{
namespace
{
void place (FilterOutlinePoint& point, double x, double y)
{
    // Only the position is written; kind and tension keep what the caller's point already held.
    point.x = (float) x;
    point.y = (float) y;
}

void place (FilterOutlinePoint& point, double x, double y, int kind, double tension)
{
    place (point, x, y);
    point.kind = kind;
    point.tension = (float) tension;
}

/** The distance of c from the nearer end of 0..1. */
double fromNearerEnd (double c) { return c < 0.5 ? c : 1.0 - c; }

/** Wraps a generator so that it runs only on a list of its pattern's length. */
FilterOutlinePattern pattern (int id, int pointCount,
                              void (*generate) (const FilterOutlinePoints&, double, double, double))
{
    return { id, pointCount,
             [pointCount, generate] (const FilterOutlinePoints& points, double a, double b, double c)
             {
                 // The generators index a fixed number of points, so a list of any other length is
                 // left untouched.
                 if ((int) points.size() == pointCount)
                     generate (points, a, b, c);
             } };
}

void lowToHighPass (const FilterOutlinePoints& p, double a, double b, double c)
{
    // At c = 0 the left end is at 0.5 and the right at 0, a low pass; at c = 1 the levels swap, a
    // high pass.
    place (*p[0], a - 0.175 - 0.175 * c, (1.0 - c) / 2.0);
    place (*p[1], a, 0.5 + 0.5 * b, 1, 0.45 * b);
    place (*p[2], a + 0.175 + 0.175 * (1.0 - c), c / 2.0);
}

void notch (const FilterOutlinePoints& p, double a, double b, double c)
{
    // `d` is 0 at both ends of the morph and 1 in the middle. At c = 0.5 both shoulders stand at
    // 0.5 around a floor of 0; at c = 0 the right side drops to 0, and at c = 1 the left.
    const auto d = 2.0 * fromNearerEnd (c);
    const auto e = c <= 0.5 ? d : 1.0;
    const auto f = c >= 0.5 ? d : 1.0;
    const auto g = 0.15 - 0.15 * (b - 0.5) * d;
    // The shift keeps the remaining peak on `a`: it is point 1 at c = 0, and point 3 at c = 1,
    // where o + 2g = a.
    const auto o = a - 2.0 * g * c;
    place (*p[0], o - g, f / 2.0);
    place (*p[1], o, (1.0 - e) * b / 2.0 + f / 2.0, 1, 0.45 * b);
    place (*p[2], o + g, 0.0, 1, 0.7 * d * b);
    place (*p[3], o + 2.0 * g, (1.0 - f) * b / 2.0 + e / 2.0, 1, 0.45 * b);
    place (*p[4], o + 3.0 * g, e / 2.0);
}

void lowPass (const FilterOutlinePoints& p, double a, double b, double c)
{
    const auto d = 0.15 + 0.2 * c;
    // `s` peaks at c = 0.5, where the left end sinks to 0 and leaves a band pass; c = 0 and c = 1
    // are both low passes, the second with a longer fall (0.35 against 0.15).
    const auto s = 2.0 * fromNearerEnd (c);
    place (*p[0], a - d / 2.0 - s * d / 2.0, (1.0 - s) / 2.0);
    place (*p[1], a, 0.5 + 0.5 * b, 1, 0.45 * b);
    place (*p[2], a + d, 0.0);
}

void highPass (const FilterOutlinePoints& p, double a, double b, double c)
{
    const auto d = 2.0 * fromNearerEnd (c);
    const auto e = 1.0 - d;
    // At c = 0.5 the dip sits on `a` with 0.5 on both sides. At either end it moves left by `s`
    // (0.15 or 0.35) and the peak stands on `a`, a high pass.
    const auto s = 0.15 + 0.4 * c * (0.5 * d + 0.5) * (1.0 - d * b);
    const auto f = a - e * s;
    const auto h = s / 2.0;
    place (*p[0], f - h - h * e, d / 2.0);
    place (*p[1], f, 0.0, 2, 0.45 * b * d);
    place (*p[2], a + h * d, 0.5 + 0.5 * b * e, 1, 0.45 * b * e);
    place (*p[3], a + h + 2.0 * h * d, 0.5);
}

void phase (const FilterOutlinePoints& p, double a, double b, double c)
{
    // A peak between two dips, spread wider as `c` grows; its height runs from 0.1 to 1.0 when `b`
    // and `c` both reach 1.
    const auto d = 0.025 + 0.0333 * c;
    place (*p[0], a - 3.0 * d, 0.5);
    place (*p[1], a - 2.0 * d, 0.0);
    place (*p[2], a, 0.1 + 0.4 * b + 0.5 * c);
    place (*p[3], a + 2.0 * d, 0.0);
    place (*p[4], a + 3.0 * d, 0.5);
}

float effectiveTension (const FilterOutlinePoint& point)
{
    // A point of kind 0 bends the curve with 15 percent of its tension.
    return point.kind != 0 ? point.tension : 0.15f * point.tension;
}
} // namespace

const std::array<FilterOutlinePattern, numPatterns>& patterns()
{
    static const std::array<FilterOutlinePattern, numPatterns> table { pattern (0, 3, lowToHighPass),
                                                                       pattern (1, 5, notch), pattern (2, 3, lowPass),
                                                                       pattern (3, 4, highPass),
                                                                       pattern (4, 5, phase) };
    return table;
}

OpenShape drawerOutline (const std::vector<FilterOutlinePoint>& points, float width, float height, float strokeWidth)
{
    OpenShape shape;
    if (points.empty())
        return shape;

    // The inset of half a stroke keeps the line whole at the extremes: with height 100 and stroke
    // 4, y = 1 lands at 2 and y = 0 at 98.
    const auto drawnHeight = std::max (height - strokeWidth, 0.0f);
    const auto at = [&] (const FilterOutlinePoint& p) -> ShapePoint {
        return { p.x * width, (1.0f - p.y) * drawnHeight + strokeWidth / 2.0f };
    };

    shape.start = { 0.0f, at (points.front()).y };
    for (size_t i = 0; i < points.size(); ++i)
    {
        // The first point is its own predecessor, which gives a flat run from the left edge to it.
        const auto& previous = points[i == 0 ? 0 : i - 1];
        const auto& current = points[i];
        const auto from = at (previous), to = at (current);
        // Tension pulls both control points towards the tenser end. From 0 to a peak of 0.45 the
        // bend is 0.95, and leaving the peak it is 0.05, so both sides turn close to the peak and
        // sharpen it.
        const auto bend = 0.5f + effectiveTension (current) - effectiveTension (previous);
        const auto controlX = (1.0f - bend) * from.x + bend * to.x;
        shape.cubicTo ({ controlX, from.y }, { controlX, to.y }, to);
    }
    shape.lineTo ({ width, at (points.back()).y });
    return shape;
}

Schematic schematic (Area area, float componentHeight, int cutoff, int resonance, double morph)
{
    const auto bottom = area.y + area.height;
    const auto middle = componentHeight / 2.0f;
    const auto peakX = (float) cutoff / 127.0f * area.width + area.x;
    // Resonance 0 gives a half width of 16 pixels and a peak halfway down the area; 127 gives 1
    // pixel and a peak at the top.
    const auto peakHalfWidth = 16.0f - 15.0f * (float) resonance / 127.0f;
    const auto peakY = (0.5f - (float) resonance / 254.0f) * area.height + area.y;
    const auto m = (float) morph;

    Schematic result {};
    result.peak = { peakX, peakY };

    const auto skirt = [&] (float skirtWidth, float passLevel)
    {
        result.skirtWidth = skirtWidth;
        result.passLevel = passLevel;
    };

    auto& shape = result.outline;
    const auto risingSide = [&] (float side) // from the skirt up into the peak, `side` +1 right, -1 left
    {
        shape.cubicTo ({ peakX + side * peakHalfWidth, middle }, { peakX + side * peakHalfWidth, peakY }, result.peak);
    };
    const auto fallingSide = [&] (float side, float s, float pass) // from the peak down to the knee
    {
        // The knee stops a quarter of the way short of the skirt and three quarters of the way
        // from the middle to the pass level. With s = 60 and a half width of 16, q is 11 and the
        // knee lies 49 pixels from the peak.
        const auto q = (s - peakHalfWidth) / 4.0f;
        const auto knee = 0.75f * (pass - middle) + middle;
        shape.cubicTo ({ peakX + side * peakHalfWidth, peakY }, { peakX + side * peakHalfWidth, middle },
                       { peakX + side * (s - q), knee });
    };

    if (m < 63.0f)
    {
        // From morph 0 to 63 the skirt widens from 60 to 90 pixels while the left level sinks from
        // half height to the bottom, so the low pass approaches the symmetrical peak of the next
        // branch.
        const auto s = 60.0f + 30.0f * m / 63.0f;
        const auto pass = (0.5f + 0.5f * m / 63.0f) * area.height + area.y;
        const auto q = (s - peakHalfWidth) / 4.0f;
        skirt (s, pass);
        shape.start = { peakX + s, bottom };
        risingSide (1.0f);
        fallingSide (-1.0f, s, pass);
        shape.cubicTo ({ peakX - s, pass }, { peakX - s - q, pass }, { 0.0f, pass });
        result.fillCorner = ShapePoint { area.x, bottom };
    }
    else if (m == 63.0f)
    {
        // Both ends already lie on the bottom edge, so no fill corner is set.
        const auto s = 90.0f;
        const auto q = (s - peakHalfWidth) / 4.0f;
        const auto knee = 0.75f * (bottom - middle) + middle;
        skirt (s, bottom);
        shape.start = { area.x + area.width, bottom };
        shape.cubicTo ({ peakX + s + q, bottom }, { peakX + s, bottom }, { peakX + s - q, knee });
        risingSide (1.0f);
        fallingSide (-1.0f, s, bottom);
        shape.cubicTo ({ peakX - s, bottom }, { peakX - s - q, bottom }, { 0.0f, bottom });
    }
    else
    {
        // The mirror image of the first branch: morph 64 starts at a skirt of 90 with the right
        // level at the bottom, and 127 reaches 60 and half height.
        const auto s = 90.0f - 30.0f * (m - 64.0f) / 63.0f;
        const auto pass = (1.0f - 0.5f * (m - 64.0f) / 63.0f) * area.height + area.y;
        const auto q = (s - peakHalfWidth) / 4.0f;
        skirt (s, pass);
        shape.start = { peakX - s, bottom };
        risingSide (-1.0f);
        fallingSide (1.0f, s, pass);
        shape.cubicTo ({ peakX + s, pass }, { peakX + s + q, pass }, { area.width, pass });
        // The outline starts on the bottom edge but ends at the pass level, so the fill needs this
        // corner to close.
        result.fillCorner = ShapePoint { area.width, bottom };
    }
    return result;
}
} // namespace FilterOutline
