#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <map>
#include <vector>

/** The layout checker's rule on text drawn in a rounded shape (a capsule, a pill, a rounded box, a
    rounded frame laid over a row of switches): each letter keeps a sixth of its height clear of
    the shape's outline at its sides, so that no word runs into the shape's rounded end. The shape
    counts wherever it is drawn: by the text's own component, by one that holds it or by a frame
    laid over it, so the rule learns every shape of the page before it reads any text. A shape an
    earlier sibling draws is not the text's (a control laid over another is the overlap rule's),
    nor is one that a component between it and the text covers with a ground of its own. */
class TextInRoundedShape
{
public:
    /** Keeps the rounded outlines among the `paths` that `painter` fills, and the opaque
        `grounds` it fills, each in its own coordinates; painters come in the order the page
        paints them. */
    void addShapesOf (juce::Component& painter, juce::Component& root, const std::vector<juce::Path>& paths,
                      const std::vector<juce::Rectangle<float>>& grounds);

    /** "text run into the rounded end of its shape (...)" for the letter, of the `glyphs` that
        `painter` shows (their ink in the root's coordinates), that comes nearest its shape's
        outline, when one comes nearer than a sixth of its height; empty otherwise. A letter's
        shape is the smallest rounded outline of the text's that holds the letter's middle and
        spans its height. */
    juce::String faultOf (juce::Component& painter, const std::vector<juce::Rectangle<float>>& glyphs) const;

    /** Whether the outline `path` (one closed outline) is a rounded shape: curved corners joined
        by straight sides, filled. A circle, a dial's ring or a stroked line is not. */
    static bool isRoundedShape (const juce::Path& path);

private:
    struct Shape
    {
        juce::Path outline;
        juce::Rectangle<float> bounds;
        juce::Component* painter;
        /** Where its painter comes in the page's painting order. */
        size_t order;
    };

    /** Whether `shape` is drawn by `painter`, after it, or by a component holding it with no
        ground between them under `point`. */
    bool mayHold (const Shape& shape, juce::Component& painter, juce::Point<float> point) const;
    const Shape* shapeOf (juce::Component& painter, juce::Rectangle<float> glyph) const;

    std::vector<Shape> shapes;
    std::map<const juce::Component*, size_t> paintingOrder;
    std::map<const juce::Component*, std::vector<juce::Rectangle<float>>> groundsOf;
};
