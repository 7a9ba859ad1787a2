#include "editor/graphs/TovinXYPad.h"

#include "editor/graphs/GraphPainting.h"

namespace
{
constexpr int margin = 20;
constexpr float handleReach = 16.0f;
} // namespace

TovinXYPad::~TovinXYPad()
{
    xKnob.detach (*this);
    yKnob.detach (*this);
}

void TovinXYPad::attach (GraphKnob<juce::Slider>& role, juce::Slider* knob)
{
    role.attach (*this, knob);
    updatePath();
    repaint();
}

void TovinXYPad::setXSlider (juce::Slider* knob) { attach (xKnob, knob); }
void TovinXYPad::setYSlider (juce::Slider* knob) { attach (yKnob, knob); }

float TovinXYPad::getPointX() const
{
    return xKnob ? (xKnob.valueOrZero() + 63.0f) / 126.0f * area.getWidth() + (float) margin : 0.0f;
}

float TovinXYPad::getPointY() const
{
    return yKnob ? (1.0f - yKnob.valueOrZero() / 127.0f) * area.getHeight() + (float) margin : 0.0f;
}

void TovinXYPad::setValuesFromPosition (juce::Point<int> position)
{
    xKnob.setProportion ((position.x - margin) / (double) area.getWidth());
    yKnob.setProportion (1.0 - (position.y - margin) / (double) area.getHeight());
}

void TovinXYPad::updatePath()
{
    if (!xKnob || !yKnob)
        return;

    const juce::Point<float> point (getPointX(), getPointY());
    const auto a = area;

    crosshair.clear();
    crosshair.addLineSegment ({ a.getX(), point.y, a.getRight(), point.y }, 0.0f);
    crosshair.addLineSegment ({ point.x, a.getY(), point.x, a.getBottom() }, 0.0f);

    // Down to the bottom of the drawing area: the margin below equals the one on the left.
    levelArea.clear();
    levelArea.addRectangle (a.getX(), point.y, a.getWidth(), (float) getHeight() - point.y - a.getX());

    for (auto [path, diameter] : { std::pair { &glow, 32.0f }, { &ring, 14.0f }, { &dot, 8.0f } })
    {
        path->clear();
        path->addEllipse (ShapePaths::circleAround (point, diameter));
    }
}

void TovinXYPad::sliderValueChanged (juce::Slider*)
{
    updatePath();
    repaint();
}

void TovinXYPad::resized()
{
    const juce::Rectangle<int> drawn (margin, margin, getWidth() - 2 * margin, getHeight() - 2 * margin);
    frame.clear();
    frame.addRectangle (drawn);
    area = frame.getBounds();
    updatePath();
    repaint();
}

bool TovinXYPad::hitTest (int x, int y) { return area.contains ((float) x, (float) y); }

void TovinXYPad::mouseMove (const juce::MouseEvent& e)
{
    const auto near = std::abs ((float) e.getPosition().x - getPointX()) < handleReach
                      && std::abs ((float) e.getPosition().y - getPointY()) < handleReach;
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
    mouseIsDown = hover = true;
    setValuesFromPosition (e.getPosition());
    repaint();
}

void TovinXYPad::mouseDrag (const juce::MouseEvent& e)
{
    setValuesFromPosition (e.getPosition());
    repaint();
}

void TovinXYPad::mouseUp (const juce::MouseEvent&)
{
    // No repaint: the glow goes at the next knob change or pointer crossing.
    mouseIsDown = hover = false;
}

void TovinXYPad::paint (juce::Graphics& g)
{
    g.setColour (colours.background);
    g.fillRect (area);

    g.setColour (colours.grid);
    g.drawRect (area, 1.0f);
    g.drawLine (area.getCentreX(), area.getY(), area.getCentreX(), area.getBottom(), 1.0f);

    g.setColour (colours.curve);
    g.strokePath (crosshair, ShapePaths::roundedStroke (1.5f));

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
