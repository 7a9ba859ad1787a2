#pragma once

#include "editor/graphs/GraphKnobs.h"

#include <memory>

/** The joystick of the Zelka and Dravik joystick pages: a point with a crosshair, bound to the
    page's X and Y knobs (each -127..127, -127 at the left and bottom edges). Dragging moves both
    knobs; on release the joystick springs back to the centre unless the graph is locked. */
class ZelkaJoystickGraph : public juce::Component, public juce::Slider::Listener
{
public:
    ZelkaJoystickGraph() = default;
    ~ZelkaJoystickGraph() override;

    void setXSlider (juce::Slider* knob);
    void setYSlider (juce::Slider* knob);

    /** Unlocking also returns both knobs to 0 (with an asynchronous notice) and redraws. */
    void setLocked (bool shouldBeLocked);
    bool isLocked() const { return locked; }

    /** Rebuilds the crosshair, arms and dot; nothing until both knobs are attached. */
    void updatePath();

    float getPointX() const;
    float getPointY() const;
    /** X from the position across, Y from the position up, through the knobs' own ranges. */
    void setValuesFromPosition (juce::Point<int> position);

    bool isMouseButtonDown() const { return mouseIsDown; }
    const juce::Path& getDot() const { return dot; }

    void sliderValueChanged (juce::Slider*) override;
    void resized() override;
    bool hitTest (int x, int y) override;
    void paint (juce::Graphics&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;

private:
    void attach (GraphKnob<juce::Slider>& role, juce::Slider* knob);
    void returnToCentre();

    juce::Path arms, crosshair, dot;
    juce::Rectangle<float> area;
    GraphKnob<juce::Slider> xKnob, yKnob;
    bool mouseIsDown = false, locked = false;
};

std::unique_ptr<ZelkaJoystickGraph> createZelkaJoystickGraph();
