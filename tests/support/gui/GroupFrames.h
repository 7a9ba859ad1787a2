#pragma once

#include "editor/controls/WendraRoundRectangleMask.h"

/** Whether a shown group frame of `page` lies over `area`, the cells of a group (each edge within
    the pixel that rounding each cell on its own may add). */
inline bool frameShownOver (juce::Component& page, juce::Rectangle<int> area)
{
    const auto near = [] (int a, int b) { return std::abs (a - b) <= 1; };
    for (auto* child : page.getChildren())
    {
        const auto frame = child->getBounds();
        if (dynamic_cast<WendraRoundRectangleMask*> (child) != nullptr && child->isVisible() &&
            near (frame.getX(), area.getX()) && near (frame.getY(), area.getY()) &&
            near (frame.getRight(), area.getRight()) && near (frame.getBottom(), area.getBottom()))
            return true;
    }
    return false;
}

/** The smallest area holding every one of `components`. */
inline juce::Rectangle<int> areaOf (std::initializer_list<juce::Component*> components)
{
    juce::Rectangle<int> area;
    for (auto* component : components)
        area = area.isEmpty() ? component->getBounds() : area.getUnion (component->getBounds());
    return area;
}
