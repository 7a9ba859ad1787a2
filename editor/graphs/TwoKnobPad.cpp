/*
 * Converts both ways between two knob values and a point in the drawing area. The point comes from
 * the fixed drawn ranges, while the pointer sets the knobs as proportions. A subclass must set the
 * area before the first updatePath.
 */
#include "editor/graphs/TwoKnobPad.h"

TwoKnobPad::TwoKnobPad (juce::Range<float> drawnXValues, juce::Range<float> drawnYValues)
    : xValues (drawnXValues)
    , yValues (drawnYValues)
{
}

TwoKnobPad::~TwoKnobPad()
{
    xKnob.detach (*this);
    yKnob.detach (*this);
}

void TwoKnobPad::setXSlider (juce::Slider* knob) { attach (xKnob, knob); }
void TwoKnobPad::setYSlider (juce::Slider* knob) { attach (yKnob, knob); }

float TwoKnobPad::getPointX() const
{
    return xKnob ? (xKnob.valueOrZero() - xValues.getStart()) / xValues.getLength() * area.getWidth() + area.getX()
                 : 0.0f;
}

float TwoKnobPad::getPointY() const
{
    // Turned over because y grows downwards: the highest value lies on the area's top edge.
    return yKnob ? (1.0f - (yKnob.valueOrZero() - yValues.getStart()) / yValues.getLength()) * area.getHeight() +
                       area.getY()
                 : 0.0f;
}

void TwoKnobPad::setValuesFromPosition (juce::Point<int> position)
{
    // A drag may leave the area, giving proportions outside 0 to 1; they are passed on unlimited.
    xKnob.setProportion (((float) position.x - area.getX()) / (double) area.getWidth());
    yKnob.setProportion (1.0 - ((float) position.y - area.getY()) / (double) area.getHeight());
}

void TwoKnobPad::updatePath()
{
    if (!xKnob || !yKnob)
        return;

    const juce::Point<float> point (getPointX(), getPointY());
    const auto a = area;

    crosshair.clear();
    crosshair.addLineSegment ({ a.getX(), point.y, a.getRight(), point.y }, 0.0f);
    crosshair.addLineSegment ({ point.x, a.getY(), point.x, a.getBottom() }, 0.0f);

    updateMarks (point);
}

// Presses in the margin are refused, as is every press while the area is still empty.
bool TwoKnobPad::hitTest (int x, int y) { return area.contains ((float) x, (float) y); }

void TwoKnobPad::mouseDown (const juce::MouseEvent& e)
{
    // Nothing in this class clears the flag, so a subclass that reads it must do so on release.
    mouseIsDown = true;
    setValuesFromPosition (e.getPosition());
    repaint();
}

void TwoKnobPad::mouseDrag (const juce::MouseEvent& e)
{
    setValuesFromPosition (e.getPosition());
    repaint();
}
