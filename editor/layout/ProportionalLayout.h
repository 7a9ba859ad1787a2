#pragma once

#include "editor/layout/ProportionalPlacement.h"

#include <vector>

/** Places children on a grid of equal units: a resize handler builds one on the stack, lists its
    children with positions and sizes in units, and lays it out once over its bounds.

    Units are doubles; every item loses `margin` pixels on each side. A zero-sized area changes
    nothing. */
class ProportionalLayout
{
public:
    ProportionalLayout (int rows, int columns, float margin = 0.0f);

    /** x counts columns from the left, y rows from the top, in units. */
    void addItem (ProportionalLayout& nested, double x, double y, double width, double height);
    void addItem (juce::Rectangle<int>& target, double x, double y, double width, double height);
    void addItem (juce::Rectangle<float>& target, double x, double y, double width, double height);
    void addItem (juce::Component& target, double x, double y, double width, double height);

    /** A component item; note that the vertical position comes first. */
    void addComponent (juce::Component& component, double y, double x, double width, double height);

    void performLayout (juce::Rectangle<int> area);

    float getXScale() const { return xScale; }
    float getYScale() const { return yScale; }

private:
    using Target = ProportionalPlacement::Target<ProportionalLayout>;

    struct Item
    {
        Target target;
        double x, y, width, height;
    };

    void layoutItem (juce::Rectangle<int> area, const Item& item) const;

    std::vector<Item> items;
    int rows;
    int columns;
    float yScale = 0.0f;
    float xScale = 0.0f;
    float margin;
};
