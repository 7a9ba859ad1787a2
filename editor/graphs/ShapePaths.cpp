/*
 * Turns computed outlines and filter responses into JUCE paths, keeping the order of their steps
 * or points, since each piece starts where the last one ended.
 */
#include "editor/graphs/ShapePaths.h"

namespace ShapePaths
{
juce::Path pathOf (const OpenShape& shape)
{
    juce::Path path;
    path.startNewSubPath (pointOf (shape.start));
    for (const auto& step : shape.steps)
    {
        switch (step.kind)
        {
            case OpenShape::Step::Kind::line:
                path.lineTo (pointOf (step.end));
                break;
            case OpenShape::Step::Kind::quadratic:
                path.quadraticTo (pointOf (step.control1), pointOf (step.end));
                break;
            case OpenShape::Step::Kind::cubic:
                path.cubicTo (pointOf (step.control1), pointOf (step.control2), pointOf (step.end));
                break;
        }
    }
    return path;
}

juce::Path responsePath (const FilterResponse::Curve& heights, float width, float height)
{
    juce::Path path;
    for (int i = 0; i < FilterResponse::numPoints; ++i)
    {
        // With a width of 256, point 64 lies at x = 128 and the last, point 127, at 254, one step
        // short of the right edge.
        const juce::Point<float> point ((float) i * width / (float) FilterResponse::numPoints,
                                        heights[(size_t) i] * height);
        // A line added to an empty path would start from the origin.
        if (i == 0)
            path.startNewSubPath (point);
        else
            path.lineTo (point);
    }
    return path;
}
} // namespace ShapePaths
