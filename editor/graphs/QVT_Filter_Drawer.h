#pragma once

#include "editor/graphs/device/FilterOutline.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

/** The filter pictures of the Zelka 5S, Dravik 5S and Dravik 8 filter pages, driven by the page's
    "GraphTree" (children 0 type, 1 cutoff, 2 resonance, 3 morph, each with a "Value"). They redraw
    on every change under the tree, and a press or drag writes cutoff (across) and resonance (upper
    half) back into it; the page's binding of the tree sends them. They send nothing themselves. */
class QVT_Filter_Drawer_Base : public juce::Component, public juce::ValueTree::Listener
{
public:
    /** The tree must outlive the picture, which stops listening to it when destroyed. */
    explicit QVT_Filter_Drawer_Base (juce::ValueTree& filterTree);
    ~QVT_Filter_Drawer_Base() override;

    virtual void createPatterns() {}
    virtual void createPoints() {}
    virtual void updatePoints() {}
    virtual void updatePath() = 0;

    /** Cutoff from x over the width, resonance from y over the upper half (0 from the middle
        down), both 0..127, written into children 1 and 2; the position is held inside. */
    void editFromMouse (int x, int y);

    const juce::Path& getCurve() const { return curve; }

    void valueTreePropertyChanged (juce::ValueTree& changed, const juce::Identifier& property) override;
    void resized() override { updatePath(); }
    void paint (juce::Graphics&) override;
    void mouseDown (const juce::MouseEvent& e) override { editFromMouse (e.getPosition().x, e.getPosition().y); }
    void mouseDrag (const juce::MouseEvent& e) override { editFromMouse (e.getPosition().x, e.getPosition().y); }

    enum Child
    {
        typeChild,
        cutoffChild,
        resonanceChild,
        morphChild
    };

    /** A child's "Value" as a number; 0 for a missing child. */
    int readValue (Child child) const;

protected:
    juce::ValueTree& tree;
    juce::Path curve;
    const float strokeWidth = 1.5f;

private:
    JUCE_DECLARE_NON_COPYABLE (QVT_Filter_Drawer_Base)
};

namespace QVT_Filter_Patterns
{
/** A control point of the drawer's outline, also a small child at its place that draws nothing
    and lets clicks through to nothing: a press on it does not reach the drawer. */
class QVT_Filter_Point : public juce::Component, public FilterOutlinePoint
{
public:
    QVT_Filter_Point();
    void paint (juce::Graphics& g) override { g.fillAll (juce::Colour (0x00000000)); }
};

/** One entry of the drawer's pattern list. */
struct QVT_Filter_Pattern
{
    int id;
    int pointCount;
    std::function<void (const FilterOutlinePoints&, double cutoff, double resonance, double morph)> generator;
};
} // namespace QVT_Filter_Patterns

/** The schematic filter outline of the Zelka 5S and Dravik 5S pages: a few control points placed
    by one of five patterns, chosen from the type through `patternIndexForType`. */
class QVT_Filter_Drawer : public QVT_Filter_Drawer_Base
{
public:
    explicit QVT_Filter_Drawer (juce::ValueTree& filterTree);

    /** From the type (held to 0..3) to a pattern (0..4); identity until the page installs its own.
        The Zelka 5S page uses type % 2, the Dravik 5S page 2 below type 2 and type + 1 above. */
    std::function<int (int)> patternIndexForType = [] (int type) { return type; };

    void createPatterns() override;
    /** New point components for the pattern of the current type. */
    void createPoints() override;
    void updatePoints() override;
    void updatePath() override;

    const juce::OwnedArray<QVT_Filter_Patterns::QVT_Filter_Point>& getPoints() const { return points; }

private:
    const QVT_Filter_Patterns::QVT_Filter_Pattern& currentPattern() const;
    FilterOutlinePoints pointList() const;

    juce::OwnedArray<QVT_Filter_Patterns::QVT_Filter_Pattern> patterns;
    juce::OwnedArray<QVT_Filter_Patterns::QVT_Filter_Point> points;
};

/** The computed response of the Dravik 8 page's 31 filter types. */
class QVT_Filter_Plotter : public QVT_Filter_Drawer_Base
{
public:
    explicit QVT_Filter_Plotter (juce::ValueTree& filterTree);

    /** A type outside 0..30 leaves the curve empty. */
    void updatePath() override;
};

std::unique_ptr<QVT_Filter_Drawer> createFilterDrawer (juce::ValueTree& filterTree);
