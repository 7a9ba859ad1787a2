#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** What the two proportional layouts share: the kinds of item they place and how a computed
    rectangle reaches its target. */
namespace ProportionalPlacement
{
enum class Kind
{
    nestedLayout = 0,
    intRectangle = 1,
    floatRectangle = 2,
    component = 3
};

/** Rounds both edges to the nearest pixel (halves to the even one) and takes the size as their
    difference, so neighbouring items share their edge exactly and the sizes add up to the area. */
juce::Rectangle<int> snapToPixels (float left, float top, float width, float height);

/** One item's target. Only the pointer of the item's kind is set; the layouts never own it. */
template <typename NestedLayout>
struct Target
{
    Kind kind = Kind::component;
    NestedLayout* nestedLayout = nullptr;
    juce::Rectangle<int>* intRectangle = nullptr;
    juce::Rectangle<float>* floatRectangle = nullptr;
    juce::Component* component = nullptr;

    static Target of (NestedLayout& layout) { return { Kind::nestedLayout, &layout, nullptr, nullptr, nullptr }; }
    static Target of (juce::Rectangle<int>& r) { return { Kind::intRectangle, nullptr, &r, nullptr, nullptr }; }
    static Target of (juce::Rectangle<float>& r) { return { Kind::floatRectangle, nullptr, nullptr, &r, nullptr }; }
    static Target of (juce::Component& c) { return { Kind::component, nullptr, nullptr, nullptr, &c }; }

    /** Hands the item's pixel rectangle to a nested layout, an integer rectangle or a component. */
    void placePixels (juce::Rectangle<int> pixels) const
    {
        switch (kind)
        {
            case Kind::nestedLayout:
                nestedLayout->performLayout (pixels);
                break;
            case Kind::intRectangle:
                *intRectangle = pixels;
                break;
            case Kind::component:
                component->setBounds (pixels);
                break;
            case Kind::floatRectangle:
                break; // stored unrounded by the layout itself
        }
    }
};
} // namespace ProportionalPlacement
