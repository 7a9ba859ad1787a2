#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A component (of the given base) that takes clicks only inside its hit area, which it rebuilds
    as it lays out; curved areas are tested flattened to within 1 pixel. Told not to take clicks, it
    lets them all through, as any component does. */
template <typename Base>
class ShapedHit : public Base
{
public:
    using Base::Base;

    bool hitTest (int x, int y) override
    {
        bool clicksOnIt = false, clicksOnChildren = false;
        this->getInterceptsMouseClicks (clicksOnIt, clicksOnChildren);
        return clicksOnIt && hitArea.contains ((float) x, (float) y, 1.0f);
    }

    const juce::Path& getHitArea() const { return hitArea; }

protected:
    juce::Path hitArea;
};
