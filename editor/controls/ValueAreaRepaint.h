#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/** Narrows a control's whole repaint to the area that shows its value. The framework's slider
    repaints all of itself on every value, so a knob that follows an instrument's stream would
    repaint its name, and whatever lies behind it, with every frame. The parts outside the value
    area repaint themselves when they change (a label on its text, font, colour or bounds); a
    control that changes all of itself asks for `repaint (getLocalBounds())`.

    Installed as the control's cached image, which the framework asks first about every repaint;
    it keeps no image and paints the control as the framework would. */
class ValueAreaRepaint final : public juce::CachedComponentImage
{
public:
    using AreaOf = std::function<juce::Rectangle<int>()>;

    /** Installs itself on `control` (which owns it from then on). */
    static void install (juce::Component& control, AreaOf valueArea);

    void paint (juce::Graphics& g) override { control.paintEntireComponent (g, false); }
    bool invalidateAll() override;
    bool invalidate (const juce::Rectangle<int>&) override { return true; }
    void releaseResources() override {}

private:
    ValueAreaRepaint (juce::Component& control, AreaOf valueArea);

    juce::Component& control;
    const AreaOf valueArea;
};
