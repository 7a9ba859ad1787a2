/*
 * Finds letters that sit too close to the side of a round-cornered box they are drawn in.
 * `addShapesOf` collects such outlines painter by painter in the root's coordinates, and `faultOf`
 * then takes the smallest shape around each glyph, also given in the root's coordinates, and
 * probes the space left and right of it. Painters must be added in the order they paint, and must
 * outlive the checks, since shapes point to them.
 */
#include "TextInRoundedShape.h"

#include "LayoutCheck.h"

#include <optional>

namespace
{
/** Each closed outline of `path` apart, as filled with its own winding. */
std::vector<juce::Path> outlinesOf (const juce::Path& path)
{
    // Splitting matters because bounds and corners are judged per outline: two pills in one path
    // would otherwise share one box spanning both.
    std::vector<juce::Path> outlines;
    for (juce::Path::Iterator i (path); i.next();)
    {
        using Element = juce::Path::Iterator::PathElementType;
        if (i.elementType == Element::startNewSubPath || outlines.empty())
        {
            outlines.emplace_back();
            outlines.back().startNewSubPath (i.x1, i.y1);
            if (i.elementType == Element::startNewSubPath)
                continue;
        }
        auto& outline = outlines.back();
        switch (i.elementType)
        {
            case Element::lineTo:
                outline.lineTo (i.x1, i.y1);
                break;
            case Element::quadraticTo:
                outline.quadraticTo (i.x1, i.y1, i.x2, i.y2);
                break;
            case Element::cubicTo:
                outline.cubicTo (i.x1, i.y1, i.x2, i.y2, i.x3, i.y3);
                break;
            case Element::closePath:
                outline.closeSubPath();
                break;
            case Element::startNewSubPath:
                break;
        }
    }
    return outlines;
}

bool hasCurves (const juce::Path& path)
{
    for (juce::Path::Iterator i (path); i.next();)
        if (i.elementType == juce::Path::Iterator::quadraticTo || i.elementType == juce::Path::Iterator::cubicTo)
            return true;
    return false;
}

/** The longest straight side of `path`, its curves flattened. */
float longestStraightSide (const juce::Path& path)
{
    auto longest = 0.0f;
    // Curves flattened to within a tenth of a pixel stay in short pieces, as a stroked outline's do.
    for (juce::PathFlatteningIterator i (path, {}, 0.1f); i.next();)
        longest = juce::jmax (longest, juce::Point<float> (i.x1, i.y1).getDistanceFrom ({ i.x2, i.y2 }));
    return longest;
}
} // namespace

// A pill 60 by 20 px with a corner radius of 10 passes: it has curves, its straight sides of 40 px
// exceed a quarter of 20, and its box's corners lie outside it.
bool TextInRoundedShape::isRoundedShape (const juce::Path& path)
{
    const auto bounds = path.getBounds();
    // A stroke comes flattened: only filled outlines keep their curves.
    if (bounds.getWidth() < 2.0f || bounds.getHeight() < 2.0f || !hasCurves (path))
        return false;
    // A box's side runs straight for at least a quarter of it; an arc or a ring never does.
    if (longestStraightSide (path) < 0.25f * juce::jmin (bounds.getWidth(), bounds.getHeight()))
        return false;
    // The points sit a little inside, since one right on a square box's edge may test as outside.
    // One cut corner is enough.
    const auto inside = bounds.reduced (0.25f);
    for (const auto corner :
         { inside.getTopLeft(), inside.getTopRight(), inside.getBottomLeft(), inside.getBottomRight() })
        if (!path.contains (corner))
            return true;
    return false;
}

void TextInRoundedShape::addShapesOf (juce::Component& painter, juce::Component& root,
                                      const std::vector<juce::Path>& paths,
                                      const std::vector<juce::Rectangle<float>>& grounds)
{
    // A painter keeps the number of its first call: `emplace` changes nothing when the key is
    // there already.
    const auto order = paintingOrder.emplace (&painter, paintingOrder.size()).first->second;
    const auto onRoot = juce::AffineTransform::translation (root.getLocalPoint (&painter, juce::Point<float>()));
    for (const auto& ground : grounds)
        groundsOf[&painter].push_back (ground.transformedBy (onRoot));
    for (const auto& path : paths)
        for (auto& outline : outlinesOf (path))
            if (isRoundedShape (outline))
            {
                outline.applyTransform (onRoot);
                shapes.push_back ({ outline, outline.getBounds(), &painter, order });
            }
}

// The painter's own shapes and those of later painters qualify; an earlier painter's does when it
// is an ancestor and no ground between hides it at `point`. A painter without a number is left
// with its ancestors' shapes.
bool TextInRoundedShape::mayHold (const Shape& shape, juce::Component& painter, juce::Point<float> point) const
{
    const auto known = paintingOrder.find (&painter);
    if (shape.painter == &painter || (known != paintingOrder.end() && shape.order > known->second))
        return true;
    if (!shape.painter->isParentOf (&painter))
        return false;
    // Ends at the shape's painter, which the check above proved to be an ancestor. A button
    // filling its own box under the letter cuts it off from the panel's pill.
    for (auto* between = &painter; between != shape.painter; between = between->getParentComponent())
        if (const auto grounds = groundsOf.find (between); grounds != groundsOf.end())
            for (const auto& ground : grounds->second)
                if (ground.contains (point))
                    return false;
    return true;
}

const TextInRoundedShape::Shape* TextInRoundedShape::shapeOf (juce::Component& painter,
                                                              juce::Rectangle<float> glyph) const
{
    const Shape* smallest = nullptr;
    for (const auto& shape : shapes)
    {
        if (!mayHold (shape, painter, glyph.getCentre()))
            continue;
        // A letter from y 10 to 20 needs a shape that starts at 11 or higher up and ends at 19 or
        // lower.
        const auto spans =
            shape.bounds.getY() <= glyph.getY() + 1.0f && shape.bounds.getBottom() >= glyph.getBottom() - 1.0f;
        if (!spans || !shape.outline.contains (glyph.getCentre()))
            continue;
        // The innermost shape wins, a badge over the panel around it; on equal areas the first
        // added stays.
        if (smallest == nullptr || shape.bounds.getWidth() * shape.bounds.getHeight() <
                                       smallest->bounds.getWidth() * smallest->bounds.getHeight())
            smallest = &shape;
    }
    return smallest;
}

// A 12 px tall letter wants 2 px and passes at 1.75. Where the shape ends 1.3 px beside it, the
// steps hold up to 1.25 and fail at 1.5, so it is reported as keeping 1.25 of 2.00.
juce::String TextInRoundedShape::faultOf (juce::Component& painter,
                                          const std::vector<juce::Rectangle<float>>& glyphs) const
{
    // A quarter of a pixel for the rounding of proportional cells.
    constexpr float step = 0.25f;
    struct Near
    {
        juce::Rectangle<float> letter;
        float clearance, wanted;
        const Shape* shape;
    };
    std::optional<Near> nearest;
    for (const auto& glyph : glyphs)
    {
        const auto* shape = shapeOf (painter, glyph);
        if (shape == nullptr)
            continue;
        const auto wanted = glyph.getHeight() / 6.0f;
        // Tests top, middle and bottom on both sides, because a rounded end cuts in at the top and
        // bottom of a letter first.
        const auto clearAt = [&] (float clearance)
        {
            for (const auto x : { glyph.getX() - clearance, glyph.getRight() + clearance })
                for (const auto y : { glyph.getY(), glyph.getCentreY(), glyph.getBottom() })
                    if (!shape->outline.contains ({ x, y }))
                        return false;
            return true;
        };
        if (clearAt (wanted - step))
            continue;
        auto clearance = 0.0f;
        while (clearance + step < wanted && clearAt (clearance + step))
            clearance += step;
        // Keeps the largest shortfall, not the smallest gap: 1 of 3 px outranks 0.5 of 2.
        if (!nearest.has_value() || wanted - clearance > nearest->wanted - nearest->clearance)
            nearest = Near { glyph, clearance, wanted, shape };
    }
    if (!nearest.has_value())
        return {};
    return "text run into the rounded end of its shape (the letter at " +
           nearest->letter.getSmallestIntegerContainer().toString() + " keeps " + juce::String (nearest->clearance, 2) +
           " of " + juce::String (nearest->wanted, 2) + " px clear of the shape at " +
           nearest->shape->bounds.getSmallestIntegerContainer().toString() + " that " +
           LayoutCheck::describe (*nearest->shape->painter) + " draws)";
}
