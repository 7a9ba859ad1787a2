#pragma once

#include "editor/graphs/GraphKnobs.h"

#include <memory>

/** The X/Y pad of the rhythm machine's channel page, bound to two knobs (on that page pan,
    -63..63 across, and level, 0..127 up): a point with a crosshair and a level area filled below
    it. A press anywhere in the drawing area moves the point there; dragging moves both knobs. */
class TovinXYPad : public juce::Component, public juce::Slider::Listener, public SettableGraphColours<TovinXYPad>
{
public:
    TovinXYPad() = default;
    ~TovinXYPad() override;

    void setXSlider (juce::Slider* knob);
    void setYSlider (juce::Slider* knob);

    /** Rebuilds the picture; nothing until both knobs are attached. */
    void updatePath();

    float getPointX() const;
    float getPointY() const;
    void setValuesFromPosition (juce::Point<int> position);

    bool isHovered() const { return hover; }
    const juce::Path& getLevelArea() const { return levelArea; }

    void sliderValueChanged (juce::Slider*) override;
    void resized() override;
    bool hitTest (int x, int y) override;
    void paint (juce::Graphics&) override;
    void mouseEnter (const juce::MouseEvent&) override { repaint(); }
    void mouseMove (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;

private:
    void attach (GraphKnob<juce::Slider>& role, juce::Slider* knob);

    juce::Path crosshair, levelArea, dot, glow, ring, frame;
    juce::Rectangle<float> area;
    GraphKnob<juce::Slider> xKnob, yKnob;
    bool mouseIsDown = false, hover = false;
};

std::unique_ptr<TovinXYPad> createTovinXYPad();
