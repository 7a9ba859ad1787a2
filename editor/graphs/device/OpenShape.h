#pragma once

#include <vector>

/** A point of a graph's picture in component pixels. */
struct ShapePoint
{
    float x = 0.0f, y = 0.0f;

    bool operator== (const ShapePoint& other) const { return x == other.x && y == other.y; }
};

/** An open outline as a list of drawing steps from a start point: what the graphs compute from
    their values and then turn into a path, so the maths can be checked without pixels. */
struct OpenShape
{
    struct Step
    {
        enum class Kind
        {
            line,
            quadratic,
            cubic
        };

        Kind kind;
        ShapePoint control1, control2, end;
    };

    void lineTo (ShapePoint end) { steps.push_back ({ Step::Kind::line, {}, {}, end }); }
    void quadraticTo (ShapePoint control, ShapePoint end)
    {
        steps.push_back ({ Step::Kind::quadratic, control, {}, end });
    }
    void cubicTo (ShapePoint control1, ShapePoint control2, ShapePoint end)
    {
        steps.push_back ({ Step::Kind::cubic, control1, control2, end });
    }

    /** Where the outline ends: the last step's end, or the start when there is none. */
    ShapePoint end() const { return steps.empty() ? start : steps.back().end; }

    ShapePoint start;
    std::vector<Step> steps;
};
