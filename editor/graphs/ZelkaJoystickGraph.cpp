#include "editor/graphs/ZelkaJoystickGraph.h"

#include "editor/colours/AppColourIds.h"
#include "editor/graphs/ShapePaths.h"

ZelkaJoystickGraph::~ZelkaJoystickGraph()
{
    xKnob.detach (*this);
    yKnob.detach (*this);
}

void ZelkaJoystickGraph::attach (GraphKnob<juce::Slider>& role, juce::Slider* knob)
{
    role.attach (*this, knob);
    updatePath();
    repaint();
}

void ZelkaJoystickGraph::setXSlider (juce::Slider* knob) { attach (xKnob, knob); }
void ZelkaJoystickGraph::setYSlider (juce::Slider* knob) { attach (yKnob, knob); }

void ZelkaJoystickGraph::returnToCentre()
{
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

float ZelkaJoystickGraph::getPointX() const
{
    return xKnob ? (xKnob.valueOrZero() + 127.0f) / 254.0f * area.getWidth() + area.getX() : 0.0f;
}

float ZelkaJoystickGraph::getPointY() const
{
    return yKnob ? (1.0f - (yKnob.valueOrZero() + 127.0f) / 254.0f) * area.getHeight() + area.getY() : 0.0f;
}

void ZelkaJoystickGraph::setValuesFromPosition (juce::Point<int> position)
{
    xKnob.setProportion ((position.x - area.getX()) / (double) area.getWidth());
    yKnob.setProportion (1.0 - (position.y - area.getY()) / (double) area.getHeight());
}

void ZelkaJoystickGraph::updatePath()
{
    if (!xKnob || !yKnob)
        return;

    const juce::Point<float> point (getPointX(), getPointY());
    const auto a = area;

    crosshair.clear();
    crosshair.addLineSegment ({ a.getX(), point.y, a.getRight(), point.y }, 0.0f);
    crosshair.addLineSegment ({ point.x, a.getY(), point.x, a.getBottom() }, 0.0f);

    arms.clear();
    arms.addLineSegment ({ a.getCentreX(), point.y, point.x, point.y }, 0.0f);
    arms.addLineSegment ({ point.x, a.getCentreY(), point.x, point.y }, 0.0f);

    dot.clear();
    dot.addEllipse (point.x - 2.0f, point.y - 2.0f, 4.0f, 4.0f);
}

void ZelkaJoystickGraph::sliderValueChanged (juce::Slider*)
{
    updatePath();
    repaint();
}

void ZelkaJoystickGraph::resized()
{
    area = getLocalBounds().toFloat().reduced (2.0f);
    updatePath();
}

bool ZelkaJoystickGraph::hitTest (int x, int y) { return area.contains ((float) x, (float) y); }

void ZelkaJoystickGraph::mouseDown (const juce::MouseEvent& e)
{
    mouseIsDown = true;
    setValuesFromPosition (e.getPosition());
    repaint();
}

void ZelkaJoystickGraph::mouseDrag (const juce::MouseEvent& e)
{
    setValuesFromPosition (e.getPosition());
    repaint();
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
