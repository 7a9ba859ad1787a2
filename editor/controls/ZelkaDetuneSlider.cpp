/*
 * Places a round knob in the upper two thirds of the control and the name in the rest. dialArea is
 * the one source of that split, so the layout, the circle in the hit area and the painted knob
 * stay together. A second text, when there is one, shares the knob with the value.
 */
#include "editor/controls/ZelkaDetuneSlider.h"

#include "editor/controls/DialPainter.h"

ZelkaDetuneSlider::ZelkaDetuneSlider()
    : DetuneSlider (DetuneTexts::zelka(), Rules { 24.0, true, 0.0, true })
{
    setRange (0.0, 48.0, 1.0);
}

juce::Rectangle<int> ZelkaDetuneSlider::dialArea() const
{
    return { 0, 0, getWidth(), juce::roundToInt (getHeight() / 3.0 * 2.0) };
}

void ZelkaDetuneSlider::resized()
{
    const auto dial = dialArea();
    const auto width = getWidth(), height = getHeight(), dialHeight = dial.getHeight();
    const auto diameter = (float) juce::jmin (width, dialHeight);

    hitArea.clear();
    // The circle is centred in the dial area: a dial 50 wide and 60 high gets one of diameter 50.
    hitArea.addEllipse (juce::Rectangle<float> (diameter, diameter).withCentre (dial.getCentre().toFloat()));

    const juce::Font font (getLookAndFeel().getLabelFont (nameLabel).getHeight());

    for (auto* label : { &valueLabel, &secondLabel, &nameLabel })
        label->setFont (font);

    // At a height of 60 the dial takes 40. With a second text the value's box runs from 0 to 31
    // and the second's from 13 to 40, so the boxes overlap but their middles lie 11 pixels apart.
    const auto secondHeight = juce::roundToInt (0.45 * height);
    valueLabel.setBounds (hasSecondText() ? dial.withTrimmedBottom (juce::roundToInt (0.15 * height)) : dial);
    secondLabel.setBounds (0, dialHeight - secondHeight, width, secondHeight);
    nameLabel.setBounds (0, dialHeight, width, juce::jmax (0, height - dialHeight));
}

void ZelkaDetuneSlider::paint (juce::Graphics& g)
{
    const auto fill = applyStateColours().fill;
    Dial::paint (g, *this, Dial::knobIn (dialArea()),
                 Dial::sliderColours (*this, ControlInteraction::lookAndFeelColour, fill), rules.centre);
}
