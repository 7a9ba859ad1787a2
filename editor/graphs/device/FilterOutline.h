#pragma once

#include "editor/graphs/device/OpenShape.h"

#include <array>
#include <functional>
#include <optional>
#include <vector>

/** A control point of a drawn filter outline. x is 0..1 of the width from the left, y 0 at the
    bottom, 0.5 in the middle and 1 at the top. A point of kind 1 or 2 bends the outline with its
    whole tension, a point of kind 0 with 0.15 of it. */
struct FilterOutlinePoint
{
    int kind = 0;
    float x = 0.0f;
    float y = 0.0f;
    float tension = 0.5f;
};

/** The points in creation order, as a pattern's generator sets them. */
using FilterOutlinePoints = std::vector<FilterOutlinePoint*>;

/** One outline pattern of the filter drawer: how many points it has and how cutoff, resonance and
    morph (each 0..1) place them. */
struct FilterOutlinePattern
{
    int id;
    int pointCount;
    std::function<void (const FilterOutlinePoints&, double cutoff, double resonance, double morph)> generate;
};

namespace FilterOutline
{
constexpr int numPatterns = 5;

/** The five patterns: 0 low-pass turning high-pass with morph, 1 its notch variant, 2, 3 and 4 the
    low-pass, high-pass and phase outlines of the Dravik 5S page. A generator handed a list of
    another length leaves it alone. */
const std::array<FilterOutlinePattern, numPatterns>& patterns();

/** The drawer's outline through the points over a w × h component: a straight run from the left
    edge to the first point, a cubic bend into each next point, a straight run to the right edge;
    the points' heights are inset by half the stroke width so the stroke stays inside. */
OpenShape drawerOutline (const std::vector<FilterOutlinePoint>& points, float width, float height, float strokeWidth);

/** The drawing area of the schematic graph: the component less 20 pixels above and below. */
struct Area
{
    float x, y, width, height;
};

/** The schematic filter outline of the Tovin, Wendra and rhythm pages: a resonant peak at the
    cutoff whose skirts and pass level follow morph from low-pass (below 63) through band-pass (63)
    to high-pass (above 63). */
struct Schematic
{
    OpenShape outline;
    /** The bottom corner the filled area closes through, on the side where the outline ends;
        nothing for the band-pass, which ends on the bottom already. */
    std::optional<ShapePoint> fillCorner;
    ShapePoint peak;
    float passLevel;
    float skirtWidth;
};

Schematic schematic (Area area, float componentHeight, int cutoff, int resonance, double morph);
} // namespace FilterOutline
