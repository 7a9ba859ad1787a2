/*
 * Lays out and paints a framed detune box with a name, a value and sometimes a second text, using
 * fixed colour tables instead of the look-and-feel. The base class supplies the texts and asks
 * coloursOf for the colours of a look; resized also sets up the hit area and the two halves that
 * step the value.
 */
#include "editor/controls/TovinDetuneSlider.h"

#include "editor/controls/BoxDrawing.h"

TovinDetuneSlider::TovinDetuneSlider()
    : DetuneSlider (DetuneTexts::tovin(), Rules { 64.0, false, 4.0, false })
{
}

DetuneSlider::StateColours TovinDetuneSlider::coloursOf (ControlInteraction::Look look) const
{
    const auto text = juce::Colour (textColours.of (look));
    return { juce::Colour (fillColours.of (look)), text, text };
}

void TovinDetuneSlider::resized()
{
    const auto bounds = getLocalBounds();
    const auto height = (double) getHeight();

    BoxDrawing::setWholeAndHalves (hitArea, decrementArea, incrementArea, bounds);

    // An interval's name is a word, which needs the smaller font; octave numbers take the larger.
    const auto isWord = valueLabel.getText().length() > 2;
    valueLabel.setFont (juce::Font ((float) ((isWord ? 0.25 : 0.4) * height)));
    valueLabel.setBounds (BoxDrawing::roundedPart (bounds, 0.1, hasSecondText() ? 0.3 : 0.4, 0.8, 0.5));
    nameLabel.setFont (juce::Font ((float) (0.12 * height)));
    nameLabel.setBounds (BoxDrawing::roundedPart (bounds, 0.05, 0.1, 0.9, 0.2));
    secondLabel.setFont (juce::Font ((float) (0.15 * height)));
    secondLabel.setBounds (BoxDrawing::roundedPart (bounds, 0.1, 0.7, 0.8, 0.25));
}

void TovinDetuneSlider::paint (juce::Graphics& g)
{
    const auto bounds = getLocalBounds();
    BoxDrawing::fillBody (g, bounds, applyStateColours().fill);
    BoxDrawing::drawFrame (g, bounds, juce::Colour (borderColour), 1);
}
