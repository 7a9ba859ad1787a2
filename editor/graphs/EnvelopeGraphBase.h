#pragma once

#include "editor/graphs/KnobGraph.h"
#include "editor/graphs/device/EnvelopeGeometry.h"

/** What every envelope graph does alike: it lays out its drawing area inside a margin, tracks
    which points the pointer hovers and whether a button is down, and repaints when either
    changes. `Hover` is the graph's set of hover flags, compared with `!=` and cleared by `{}`;
    each graph works out its own flags in `hoverAt`. */
template <typename Hover>
class EnvelopeGraphBase : public KnobGraph
{
public:
    const juce::Path& getCurve() const { return curve; }
    const Hover& getHover() const { return hover; }
    bool isMouseButtonDown() const { return mouseIsDown; }

    void resized() override
    {
        const auto m = layout.margin;
        const juce::Rectangle<int> drawn (m, m, juce::jmax (getWidth() - 2 * m, 0),
                                          juce::jmax (getHeight() - 2 * m, 0));
        area = { (float) drawn.getX(), (float) drawn.getY(), (float) drawn.getWidth(), (float) drawn.getHeight() };

        hitArea.clear();
        hitArea.addRectangle (layout.hitsOnlyDrawingArea ? drawn : getLocalBounds());
        updatePath();
    }

    bool hitTest (int x, int y) override { return hitArea.contains ((float) x, (float) y, 1.0f); }

    void mouseMove (const juce::MouseEvent& e) override
    {
        const auto next = hoverAt (e.getPosition().toFloat());
        if (next != hover)
        {
            hover = next;
            repaint();
        }
    }

    void mouseExit (const juce::MouseEvent&) override
    {
        hover = {};
        repaint();
    }

    void mouseDown (const juce::MouseEvent&) override { setMouseIsDown (true); }
    void mouseUp (const juce::MouseEvent&) override { setMouseIsDown (false); }

protected:
    /** How far in the graph draws, and whether it takes the pointer only inside that area or
        over its whole bounds. */
    struct Layout
    {
        int margin;
        bool hitsOnlyDrawingArea;
    };

    explicit EnvelopeGraphBase (Layout graphLayout)
        : layout (graphLayout)
    {
    }

    juce::Rectangle<float> drawingArea() const { return { area.x, area.y, area.width, area.height }; }

    /** The hover flags for the pointer at `position`, given those of the last move. */
    virtual Hover hoverAt (juce::Point<float> position) const = 0;

    EnvelopeGeometry::Area area;
    Hover hover;
    bool mouseIsDown = false;
    juce::Path curve;

private:
    void setMouseIsDown (bool isDown)
    {
        mouseIsDown = isDown;
        repaint();
    }

    const Layout layout;
    juce::Path hitArea;
};
