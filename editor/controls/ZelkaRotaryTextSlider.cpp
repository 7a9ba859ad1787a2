/*
 * Paints a knob with the value's text over a name. resized stores the knob's part of the layout in
 * knobPart, and paint reads it from there, so the painted knob matches the last layout.
 */
#include "editor/controls/ZelkaRotaryTextSlider.h"

#include "editor/controls/DialPainter.h"

ZelkaRotaryTextSlider::ZelkaRotaryTextSlider()
    : TextPerValueSlider (Rules { false, true, false, false, false })
{
}

void ZelkaRotaryTextSlider::resized()
{
    knobPart = layOutValueOverName (3.0);

    // The largest circle that fits: a part 60 by 40 gets a diameter of 40, centred.
    const auto diameter = (float) juce::jmin (knobPart.getWidth(), knobPart.getHeight());
    hitArea.clear();
    hitArea.addEllipse (juce::Rectangle<float> (diameter, diameter).withCentre (knobPart.getCentre().toFloat()));
}

void ZelkaRotaryTextSlider::paint (juce::Graphics& g)
{
    const auto background = applyStateColours().background;
    Dial::paint (g, *this, Dial::knobIn (knobPart),
                 Dial::sliderColours (*this, ControlInteraction::lookAndFeelColour, background),
                 Dial::arcAnchorOf (*this));
}
