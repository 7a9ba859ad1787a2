#pragma once

#include "editor/graphs/KnobGraph.h"

/** A point with a crosshair over a drawing area, placed by two of the page's knobs: X across and
    Y up, each drawn over a fixed value range. A press or a drag moves both knobs to the pointer.
    Each pad adds its own marks around the point and sets its drawing area when resized. */
class TwoKnobPad : public KnobGraph
{
public:
    ~TwoKnobPad() override;

    void setXSlider (juce::Slider* knob);
    void setYSlider (juce::Slider* knob);

    /** Rebuilds the crosshair and the pad's marks; nothing until both knobs are attached. */
    void updatePath() override;

    float getPointX() const;
    float getPointY() const;
    /** X from the position across, Y from the position up, through the knobs' own ranges. */
    void setValuesFromPosition (juce::Point<int> position);

    bool hitTest (int x, int y) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;

protected:
    TwoKnobPad (juce::Range<float> drawnXValues, juce::Range<float> drawnYValues);

    /** Rebuilds what the pad draws around `point` besides the crosshair. */
    virtual void updateMarks (juce::Point<float> point) = 0;

    juce::Path crosshair;
    juce::Rectangle<float> area;
    GraphKnob<juce::Slider> xKnob, yKnob;
    bool mouseIsDown = false;

private:
    const juce::Range<float> xValues, yValues;
};
