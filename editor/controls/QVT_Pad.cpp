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
    const auto handle = getHandleArea();
    const auto px = handle.getCentreX(), py = handle.getCentreY();
    const auto lineThickness = (float) frameThickness * 0.75f;
    const auto track = findColour (juce::Slider::trackColourId);
    const auto fill = findColour (juce::Slider::rotarySliderFillColourId);

    // Quarter lines, so a position reads at a glance; the share of both axes up to the dot is lit.
    g.setColour (track.withMultipliedAlpha (0.4f));
    for (const auto quarter : { 0.25f, 0.5f, 0.75f })
    {
        g.drawVerticalLine ((int) (width * quarter), 0.0f, height);
        g.drawHorizontalLine ((int) (height * quarter), 0.0f, width);
    }
    g.setColour (fill.withMultipliedAlpha (0.12f));
    g.fillRect (juce::Rectangle<float>::leftTopRightBottom (0.0f, py, px, height));

    g.setColour (track);
    g.drawRect (getLocalBounds(), frameThickness);
    g.setColour (fill.withMultipliedAlpha (0.6f));
    g.drawLine (px, 0.0f, px, height, lineThickness);
    g.drawLine (0.0f, py, width, py, lineThickness);

    g.setColour (fill);
    g.fillEllipse (handle);
}

juce::Rectangle<float> QVT_Pad::getHandleArea() const
{
    // The handle grows with the pad, so a finger finds it.
    const auto width = (float) getWidth(), height = (float) getHeight();
    const auto diameter = juce::jmax ((float) dotSize, juce::jmin (width, height) * handleShare);
    const juce::Point<float> centre ((float) (int) (width * x), (float) (int) (height * yFromTop));
    return juce::Rectangle<float> (diameter, diameter).withCentre (centre);
}
