#pragma once

#include "editor/graphs/TwoKnobPad.h"

#include <memory>

/** The joystick of the Zelka and Dravik joystick pages: a point with a crosshair, bound to the
    page's X and Y knobs (each -127..127, -127 at the left and bottom edges). Dragging moves both
    knobs; on release the joystick springs back to the centre unless the graph is locked. */
class ZelkaJoystickGraph : public TwoKnobPad
{
public:
    ZelkaJoystickGraph();

    /** Unlocking also returns both knobs to 0 (with an asynchronous notice) and redraws. */
    void setLocked (bool shouldBeLocked);
    /** Releases the lock and leaves the knobs where they are, so nothing is sent: for a page whose
        instrument has dropped the lock itself. The next release of the pointer springs back. */
    void clearLockQuietly() { locked = false; }
    bool isLocked() const { return locked; }

    bool isMouseButtonDown() const { return mouseIsDown; }
    const juce::Path& getDot() const { return dot; }

    void resized() override;
    void paint (juce::Graphics&) override;
    void mouseUp (const juce::MouseEvent&) override;

private:
    void updateMarks (juce::Point<float> point) override;
    void returnToCentre();

    juce::Path arms, dot;
    bool locked = false;
};

std::unique_ptr<ZelkaJoystickGraph> createZelkaJoystickGraph();
