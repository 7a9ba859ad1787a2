#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A component (of the given base) that takes clicks only inside its hit area, which it rebuilds
    as it lays out; curved areas are tested flattened to within 1 pixel. */
template <typename Base>
class ShapedHit : public Base
{
public:
    using Base::Base;

    bool hitTest (int x, int y) override { return hitArea.contains ((float) x, (float) y, 1.0f); }

    const juce::Path& getHitArea() const { return hitArea; }

protected:
    juce::Path hitArea;
};
