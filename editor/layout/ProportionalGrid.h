#pragma once

#include "editor/layout/ProportionalPlacement.h"

#include <vector>

/** The float variant of the proportional layout, for popups, tabs and panels: the whole area first
    loses `padding` pixels (the whole-number part) on every side, every item loses `margin` pixels
    on every side, and a component can keep a square shape, centred in its cell. Unlike
    ProportionalLayout it places its items even over an empty area, with sizes 0. */
class ProportionalGrid
{
public:
    ProportionalGrid (int columns, int rows, float padding = 0.0f, float margin = 0.0f);

    void setPadding (float newPadding) { padding = newPadding; }
    void setMargin (float newMargin) { margin = newMargin; }

    /** x counts columns from the left, y rows from the top, in units. */
    void addGrid (ProportionalGrid& nested, float x, float y, float width, float height);
    void addRectangle (juce::Rectangle<int>& target, float x, float y, float width, float height);
    void addFloatRectangle (juce::Rectangle<float>& target, float x, float y, float width, float height);
    void addComponent (juce::Component& component, float x, float y, float width, float height,
                       bool keepSquare = false);

    /** Lays out over `area`, which is left shrunk by the padding. */
    void performLayout (juce::Rectangle<int>& area);

    float getXScale() const { return xScale; }
    float getYScale() const { return yScale; }

private:
    using Target = ProportionalPlacement::Target<ProportionalGrid>;

    struct Item
    {
        Target target;
        float x, y, width, height;
        bool keepSquare;
    };

    void layoutItem (juce::Rectangle<int> area, const Item& item) const;

    std::vector<Item> items;
    int columns;
    int rows;
    float yScale = 0.0f;
    float xScale = 0.0f;
    float padding;
    float margin;
};
