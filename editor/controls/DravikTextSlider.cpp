/*
 * Lays out and draws a value box above its name; resized stores the value part, which is the hit
 * area and which paint fills and underlines.
 */
#include "editor/controls/DravikTextSlider.h"

#include "editor/controls/BoxDrawing.h"

DravikTextSlider::DravikTextSlider (const QVT_Component::Settings& settings)
    : TextPerValueSlider (Rules { false, true, true, false, false }, settings)
{
}

void DravikTextSlider::resized()
{
    valuePart = layOutValueOverName (2.0);
    hitArea.clear();
    hitArea.addRectangle (valuePart.toFloat());
    BoxDrawing::setHalves (decrementArea, incrementArea, getLocalBounds().toFloat());
}

void DravikTextSlider::paint (juce::Graphics& g)
{
    const auto box = valuePart.reduced (2).toFloat();
    g.setColour (applyStateColours().background);
    g.fillRect (box);

    g.setColour (ControlInteraction::lookAndFeelColour (*this, juce::Slider::rotarySliderOutlineColourId));
    // Centred on the box's bottom edge, the line reaches 1 pixel below it, within the 2-pixel
    // margin.
    g.drawLine (box.getX(), box.getBottom(), box.getRight(), box.getBottom(), 2.0f);
}
