#include "editor/controls/WendraDetuneSlider.h"

#include "editor/controls/BoxDrawing.h"
#include "editor/controls/DialPainter.h"

WendraDetuneSlider::WendraDetuneSlider()
    : DetuneSlider (DetuneTexts::wendra(), Rules { 24.0, true, 1.0, false })
{
    setRange (0.0, 48.0, 1.0);
}

juce::Rectangle<int> WendraDetuneSlider::valueArea() const
{
    return BoxDrawing::valueArea (getLocalBounds(), juce::roundToInt (0.13 * getWidth()),
                                  juce::roundToInt (0.3 * getHeight()));
}

void WendraDetuneSlider::resized()
{
    const auto bounds = getLocalBounds();
    const auto height = (double) getHeight();
    const auto area = valueArea();

    BoxDrawing::setWholeAndHalves (hitArea, decrementArea, incrementArea, bounds);

    valueLabel.setFont (juce::Font ((float) (0.25 * height)));
    secondLabel.setFont (juce::Font ((float) (0.15 * height)));
    nameLabel.setFont (juce::Font ((float) (0.15 * height)));

    valueLabel.setBounds (hasSecondText() ? area.withTrimmedBottom (juce::roundToInt (0.17 * height)) : area);
    secondLabel.setBounds (area.withTop (area.getBottom() - juce::roundToInt (0.37 * height)));
    nameLabel.setBounds (BoxDrawing::roundedPart (bounds, 0.05, 0.07, 0.9, 0.2));
}

void WendraDetuneSlider::paint (juce::Graphics& g)
{
    using ControlInteraction::lookAndFeelColour;
    const auto bounds = getLocalBounds();
    BoxDrawing::fillBody (g, bounds, applyStateColours().fill);

    Dial::paint (g, *this, Dial::ringIn (valueArea()), Dial::sliderColours (*this, lookAndFeelColour, {}),
                 rules.centre);
    BoxDrawing::drawFrame (g, bounds, lookAndFeelColour (*this, AppColourIds::frameLineColourId), 2);
}
