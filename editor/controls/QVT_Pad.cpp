#include "editor/controls/QVT_Pad.h"

namespace
{
/** The share of `length` that `position` lies at, clamped to the pad (0 for a pad without size). */
float proportionAlong (int position, int length)
{
    return length > 0 ? (float) juce::jlimit (0, length, position) / (float) length : 0.0f;
}
} // namespace

void QVT_Pad::setX (float newX)
{
    x = newX;
    repaint();
}

void QVT_Pad::setY (float newY)
{
    yFromTop = 1.0f - newY;
    repaint();
}

void QVT_Pad::mouseDown (const juce::MouseEvent& e) { moveTo (e.getPosition()); }

void QVT_Pad::mouseDrag (const juce::MouseEvent& e) { moveTo (e.getPosition()); }

void QVT_Pad::moveTo (juce::Point<int> position)
{
    x = proportionAlong (position.x, getWidth());
    yFromTop = proportionAlong (position.y, getHeight());

    if (listener != nullptr)
        listener->padMoved (x, 1.0f - yFromTop);

    repaint();
}

void QVT_Pad::paint (juce::Graphics& g)
{
    const auto width = (float) getWidth();
    const auto height = (float) getHeight();
    const auto px = (float) (int) (width * x);
    const auto py = (float) (int) (height * yFromTop);
    const auto lineThickness = (float) frameThickness * 0.75f;

    g.setColour (findColour (juce::Slider::trackColourId));
    g.drawRect (getLocalBounds(), frameThickness);
    g.drawLine (px, height, px, py, lineThickness);
    g.drawLine (0.0f, py, px, py, lineThickness);

    g.setColour (findColour (juce::Slider::rotarySliderFillColourId));
    const auto diameter = (float) dotSize;
    g.fillEllipse (px - diameter / 2.0f, py - diameter / 2.0f, diameter, diameter);
}
