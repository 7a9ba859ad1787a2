#pragma once

#include "editor/graphs/device/FilterResponse.h"
#include "editor/graphs/device/OpenShape.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** The graphs' computed shapes as the framework draws them. */
namespace ShapePaths
{
inline juce::Point<float> pointOf (ShapePoint p) { return { p.x, p.y }; }

/** The shape's steps as one open sub-path. */
juce::Path pathOf (const OpenShape& shape);

/** A 128-point response curve over a w × h component: point i at x = i · w / 128, its height a
    proportion of h from the top. */
juce::Path responsePath (const FilterResponse::Curve& heights, float width, float height);

/** The framework's default stroke of the pictures' curves: mitered joints, butt ends. */
inline juce::PathStrokeType plainStroke (float thickness) { return juce::PathStrokeType (thickness); }

/** The softer stroke of the Tovin graphs: bevelled joints, rounded ends. */
inline juce::PathStrokeType roundedStroke (float thickness)
{
    return { thickness, juce::PathStrokeType::beveled, juce::PathStrokeType::rounded };
}

/** A circle of `diameter` centred on `centre`. */
inline juce::Rectangle<float> circleAround (juce::Point<float> centre, float diameter)
{
    return juce::Rectangle<float> (diameter, diameter).withCentre (centre);
}
} // namespace ShapePaths
