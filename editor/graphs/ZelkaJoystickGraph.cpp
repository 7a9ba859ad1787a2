/*
 * Draws the joystick point and its arms, and sends both knobs to 0 when an unlocked joystick is
 * released or unlocked. The marks are measured from `area`, which `resized` sets, and `paint`
 * strokes the paths that `updateMarks` left behind.
 */
#include "editor/graphs/ZelkaJoystickGraph.h"

#include "editor/colours/AppColourIds.h"
#include "editor/graphs/ShapePaths.h"

ZelkaJoystickGraph::ZelkaJoystickGraph()
    : TwoKnobPad ({ -127.0f, 127.0f }, { -127.0f, 127.0f })
{
}

void ZelkaJoystickGraph::returnToCentre()
{
    // The notice is asynchronous, so the marks are refreshed here at once instead of waiting for
    // the knobs' listeners. A knob that is not attached is skipped.
    for (auto* knob : { xKnob.get(), yKnob.get() })
        if (knob != nullptr)
            knob->setValue (0.0, juce::sendNotificationAsync);
    updatePath();
    repaint();
}

void ZelkaJoystickGraph::setLocked (bool shouldBeLocked)
{
    locked = shouldBeLocked;
    if (!locked)
        returnToCentre();
}

void ZelkaJoystickGraph::updateMarks (juce::Point<float> point)
{
    // The arms run from the centre lines to the point, so they show the two offsets and shrink to
    // nothing at the centre.
    arms.clear();
    arms.addLineSegment ({ area.getCentreX(), point.y, point.x, point.y }, 0.0f);
    arms.addLineSegment ({ point.x, area.getCentreY(), point.x, point.y }, 0.0f);

    dot.clear();
    dot.addEllipse (point.x - 2.0f, point.y - 2.0f, 4.0f, 4.0f);
}

void ZelkaJoystickGraph::resized()
{
    // The margin of 2 matches the dot's radius, so a dot centred on the edge still fits.
    // `updatePath` has to follow the new area.
    area = getLocalBounds().toFloat().reduced (2.0f);
    updatePath();
}

void ZelkaJoystickGraph::mouseUp (const juce::MouseEvent&)
{
    mouseIsDown = false;
    if (!locked)
        returnToCentre();
}

void ZelkaJoystickGraph::paint (juce::Graphics& g)
{
    const auto& look = getLookAndFeel();
    const auto grid = AppColourIds::find (look, AppColourIds::frameLineColourId);
    const auto curve = AppColourIds::find (look, AppColourIds::boxTextColourId);

    g.setColour (AppColourIds::find (look, AppColourIds::boxColourId));
    g.fillRect (area);

    g.setColour (grid);
    g.drawLine (area.getX(), area.getCentreY(), area.getRight(), area.getCentreY(), 2.0f);
    g.drawLine (area.getCentreX(), area.getY(), area.getCentreX(), area.getBottom(), 2.0f);

    g.setColour (mouseIsDown ? grid : grid.withAlpha ((juce::uint8) 0x80));
    g.strokePath (crosshair, ShapePaths::plainStroke (1.5f));

    g.setColour (curve);
    g.strokePath (arms, ShapePaths::plainStroke (1.5f));
    g.fillPath (dot);
}

std::unique_ptr<ZelkaJoystickGraph> createZelkaJoystickGraph() { return std::make_unique<ZelkaJoystickGraph>(); }
