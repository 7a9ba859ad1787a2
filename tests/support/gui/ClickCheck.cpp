#include "ClickCheck.h"

#include <juce_audio_utils/juce_audio_utils.h>

#include <algorithm>

namespace
{
/** A control a user clicks or drags to change something. */
bool isOperated (juce::Component& component)
{
    if (auto* label = dynamic_cast<juce::Label*> (&component))
        return label->isEditableOnSingleClick() || label->isEditableOnDoubleClick();
    return dynamic_cast<juce::Button*> (&component) != nullptr || dynamic_cast<juce::Slider*> (&component) != nullptr ||
           dynamic_cast<juce::ComboBox*> (&component) != nullptr ||
           dynamic_cast<juce::TextEditor*> (&component) != nullptr ||
           dynamic_cast<juce::KeyboardComponentBase*> (&component) != nullptr;
}

/** A label with a text: a caption, which a control under it should not lose its clicks to. */
bool isCaption (juce::Component& component)
{
    auto* label = dynamic_cast<juce::Label*> (&component);
    return label != nullptr && label->getText().isNotEmpty();
}

/** A control made to show, not to be clicked (it lets its clicks through). */
bool letsClicksThrough (juce::Component& component)
{
    bool clicksOnIt = false, clicksOnChildren = false;
    component.getInterceptsMouseClicks (clicksOnIt, clicksOnChildren);
    return !clicksOnIt;
}

class ClickWalk
{
public:
    ClickWalk (juce::Component& rootToCheck, const LayoutCheck::Rules& rulesToApply)
        : root (rootToCheck)
        , rules (rulesToApply)
    {
    }

    juce::StringArray run()
    {
        visit (root, root.getLocalBounds());
        return faults;
    }

private:
    /** Walks the shown components under `parent`, whose visible part is `seen` (root coordinates). */
    void visit (juce::Component& parent, juce::Rectangle<int> seen)
    {
        for (int i = 0; i < parent.getNumChildComponents(); ++i)
        {
            auto* child = parent.getChildComponent (i);
            if (!shows (*child))
                continue;
            const auto visiblePart = clearOfLaterScrollBars (
                parent, i, root.getLocalArea (child, child->getLocalBounds()).getIntersection (seen));
            if (visiblePart.isEmpty())
                continue;
            if (!isOperated (*child))
                visit (*child, visiblePart);
            else if (child->isEnabled() && !letsClicksThrough (*child))
                checkClicks (*child, visiblePart);
        }
    }

    static bool shows (juce::Component& component) { return component.isVisible() && !component.getBounds().isEmpty(); }

    /** `area` less the scroll bars drawn over it along an edge (a viewport's bar over its content). */
    juce::Rectangle<int> clearOfLaterScrollBars (juce::Component& parent, int index, juce::Rectangle<int> area) const
    {
        juce::RectangleList<int> clear (area);
        for (int i = index + 1; i < parent.getNumChildComponents(); ++i)
            if (auto* bar = dynamic_cast<juce::ScrollBar*> (parent.getChildComponent (i));
                bar != nullptr && shows (*bar))
                clear.subtract (root.getLocalArea (bar, bar->getLocalBounds()));
        return clear.getBounds();
    }

    void checkClicks (juce::Component& control, juce::Rectangle<int> visiblePart)
    {
        const auto points = aimsAt (control, visiblePart);
        if (points.empty())
            return fault (placed (control) + " takes clicks nowhere");
        juce::RectangleList<int> pagesOver;
        juce::String firstMissed;
        for (const auto point : points)
        {
            auto* hit = componentAt (point);
            if (takesTheClick (control, hit))
                continue;
            if (auto* page = pageOver (control, hit))
                pagesOver.add (root.getLocalArea (page, page->getLocalBounds()));
            if (firstMissed.isEmpty())
                firstMissed = placed (control) + ", the click at " + point.toString() + " reaches " +
                              (hit != nullptr ? placed (*hit) : juce::String ("nothing"));
        }
        // Pages over all of it put it out of sight, as a page hides the page it replaces.
        if (firstMissed.isNotEmpty() && !pagesOver.containsRectangle (visiblePart))
            fault (firstMissed);
    }

    /** Where a user clicks the control: the point of its visible part nearest its centre where it
        takes clicks (its own hit test, which may be shaped), and the first and the last such point
        on a grid over that part, a tenth of it in from its edges. */
    std::vector<juce::Point<int>> aimsAt (juce::Component& control, juce::Rectangle<int> visiblePart) const
    {
        constexpr int steps = 5;
        const auto at = [] (int start, int length, int step) { return start + length * (2 * step + 1) / (2 * steps); };
        std::vector<juce::Point<int>> onIt;
        for (int row = 0; row < steps; ++row)
            for (int column = 0; column < steps; ++column)
            {
                const juce::Point<int> point (at (visiblePart.getX(), visiblePart.getWidth(), column),
                                              at (visiblePart.getY(), visiblePart.getHeight(), row));
                const auto local = control.getLocalPoint (&root, point);
                if (control.getLocalBounds().contains (local) && control.hitTest (local.x, local.y))
                    onIt.push_back (point);
            }
        if (onIt.empty())
            return {};
        const auto centre = visiblePart.getCentre();
        const auto nearest = *std::min_element (onIt.begin(), onIt.end(),
                                                [&] (auto a, auto b)
                                                { return a.getDistanceFrom (centre) < b.getDistanceFrom (centre); });
        return { nearest, onIt.front(), onIt.back() };
    }

    void fault (const juce::String& what)
    {
        const auto line = rules.where + ": not clickable: " + what;
        if (LayoutCheck::allowanceFor (line, rules.meant) == nullptr)
            faults.add (line);
    }

    /** The outermost page, panel or shade (what takes clicks and is no control nor caption) drawn
        over the control that takes the click `hit` or holds what takes it, or null. */
    juce::Component* pageOver (juce::Component& control, juce::Component* hit) const
    {
        juce::Component* page = nullptr;
        for (auto* cover = hit; cover != nullptr && cover != &root && !cover->isParentOf (&control);
             cover = cover->getParentComponent())
            if (!isOperated (*cover) && !isCaption (*cover) && !letsClicksThrough (*cover))
                page = cover;
        return page;
    }

    /** The control or its child takes the click, or a control beside it that lies over it. */
    static bool takesTheClick (juce::Component& control, juce::Component* hit)
    {
        if (hit == nullptr)
            return false;
        if (hit == &control || control.isParentOf (hit))
            return true;
        auto* parent = control.getParentComponent();
        if (parent == nullptr || !parent->isParentOf (hit))
            return false;
        for (auto* c = hit; c != parent; c = c->getParentComponent())
            if (isOperated (*c))
                return true;
        return false;
    }

    /** What a mouse click at `point` (root coordinates) reaches, as the framework finds it. */
    juce::Component* componentAt (juce::Point<int> point)
    {
        for (int i = root.getNumChildComponents(); --i >= 0;)
        {
            auto* child = root.getChildComponent (i);
            if (auto* hit = child->getComponentAt (child->getLocalPoint (&root, point.toFloat())))
                return hit;
        }
        return &root;
    }

    juce::String placed (juce::Component& component) const
    {
        return LayoutCheck::describe (component) + " at " +
               root.getLocalArea (&component, component.getLocalBounds()).toString();
    }

    juce::Component& root;
    const LayoutCheck::Rules& rules;
    juce::StringArray faults;
};
} // namespace

juce::StringArray LayoutCheck::clickFaultsOf (juce::Component& root, const Rules& rules)
{
    return ClickWalk (root, rules).run();
}
