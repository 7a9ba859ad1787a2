#pragma once

#include "editor/graphs/TwoKnobPad.h"

#include <memory>

/** The X/Y pad of the rhythm machine's channel page, bound to two knobs (on that page pan,
    -63..63 across, and level, 0..127 up): a point with a crosshair and a level area filled below
    it. A press anywhere in the drawing area moves the point there; dragging moves both knobs. */
class TovinXYPad : public TwoKnobPad, public SettableGraphColours<TovinXYPad>
{
public:
    TovinXYPad();

    bool isHovered() const { return hover; }
    const juce::Path& getLevelArea() const { return levelArea; }

    void resized() override;
    void paint (juce::Graphics&) override;
    void mouseEnter (const juce::MouseEvent&) override { repaint(); }
    void mouseMove (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;

private:
    void updateMarks (juce::Point<float> point) override;

    juce::Path levelArea, dot, glow, ring, frame;
    bool hover = false;
};

std::unique_ptr<TovinXYPad> createTovinXYPad();
