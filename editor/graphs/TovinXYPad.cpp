/*
 * Adds a level area, a dot and a hover glow to the two-knob pad. The resize sets the drawing area
 * and calls the base's updatePath, which calls back into updateMarks with the point; paint then
 * draws the stored paths.
 */
#include "editor/graphs/TovinXYPad.h"

#include "editor/graphs/GraphPainting.h"

namespace
{
constexpr int margin = 20;
constexpr float padHandleReach = 16.0f;
} // namespace

// These ranges place the point: an X value of 0 gives 63 / 126, the middle.
TovinXYPad::TovinXYPad()
    : TwoKnobPad ({ -63.0f, 63.0f }, { 0.0f, 127.0f })
{
}

void TovinXYPad::updateMarks (juce::Point<float> point)
{
    // Down to the bottom of the drawing area: the margin below equals the one on the left.
    levelArea.clear();
    // With the pad 200 high and the point at y 80, the height is 200 - 80 - 20 = 100, ending at
    // 180.
    levelArea.addRectangle (area.getX(), point.y, area.getWidth(), (float) getHeight() - point.y - area.getX());

    for (auto [path, diameter] : { std::pair { &glow, 32.0f }, { &ring, 14.0f }, { &dot, 8.0f } })
    {
        path->clear();
        path->addEllipse (ShapePaths::circleAround (point, diameter));
    }
}

void TovinXYPad::resized()
{
    const juce::Rectangle<int> drawn (margin, margin, getWidth() - 2 * margin, getHeight() - 2 * margin);
    frame.clear();
    frame.addRectangle (drawn);
    // The area has to be set before updatePath, which computes the point from it.
    area = frame.getBounds();
    updatePath();
    repaint();
}

void TovinXYPad::mouseMove (const juce::MouseEvent& e)
{
    const auto near = std::abs ((float) e.getPosition().x - getPointX()) < padHandleReach &&
                      std::abs ((float) e.getPosition().y - getPointY()) < padHandleReach;
    if (near != hover)
    {
        hover = near;
        repaint();
    }
}

void TovinXYPad::mouseExit (const juce::MouseEvent&)
{
    hover = false;
    repaint();
}

void TovinXYPad::mouseDown (const juce::MouseEvent& e)
{
    // Set ahead of the base call, whose repaint then shows the glow and the new point together.
    hover = true;
    TwoKnobPad::mouseDown (e);
}

void TovinXYPad::mouseUp (const juce::MouseEvent&)
{
    // No repaint: the glow goes at the next knob change or pointer crossing.
    mouseIsDown = hover = false;
}

void TovinXYPad::paint (juce::Graphics& g)
{
    GraphPainting::drawFrame (g, area, colours, { area.getCentreX() });

    g.setColour (colours.curve);
    g.strokePath (crosshair, ShapePaths::roundedStroke (1.5f));

    // The glow goes beneath the level area and the dot, so it never hides them.
    if (hover)
    {
        g.setColour (GraphPainting::glowColour (colours, mouseIsDown));
        g.fillPath (glow);
        g.setColour (colours.curve);
        g.strokePath (ring, ShapePaths::roundedStroke (1.0f));
    }

    g.setColour (colours.fill);
    g.fillPath (levelArea);
    g.setColour (colours.curve);
    g.fillPath (dot);
}

std::unique_ptr<TovinXYPad> createTovinXYPad() { return std::make_unique<TovinXYPad>(); }
