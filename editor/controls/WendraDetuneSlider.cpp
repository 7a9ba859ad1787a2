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
    const auto height = (float) getHeight();
    const auto ring = Dial::ringIn (valueArea());
    const auto inside = juce::jmax (0.0f, ring.radius - 0.5f * ring.lineWidth);
    const auto centreY = ring.centre.y;

    BoxDrawing::setWholeAndHalves (hitArea, decrementArea, incrementArea, bounds);

    // The octave sits on the ring's middle at the size of the other dials' values, or over it with
    // the interval under it: then each line low enough that the ring's band there stays wide.
    const auto twoLines = hasSecondText();
    const auto valueHeight = twoLines ? juce::jmin (0.25f * height, 0.55f * inside) : 0.25f * height;
    const auto secondHeight = juce::jmin (0.15f * height, 0.4f * inside);
    valueLabel.setFont (juce::Font (valueHeight));
    secondLabel.setFont (juce::Font (secondHeight));
    nameLabel.setFont (juce::Font (0.15f * height));

    const auto line = [&] (float top, float lineHeight)
    { return juce::Rectangle<float> (0.0f, top, (float) getWidth(), lineHeight).getSmallestIntegerContainer(); };
    valueLabel.setBounds (twoLines ? line (centreY - valueHeight, valueHeight)
                                   : line (centreY - 0.5f * valueHeight, valueHeight));
    secondLabel.setBounds (line (centreY, secondHeight));
    Dial::placeInRing (valueLabel, ring);
    Dial::placeInRing (secondLabel, ring);
    nameLabel.setBounds (BoxDrawing::roundedPart (bounds, 0.05, 0.07, 0.9, 0.2));
}

std::optional<juce::Rectangle<float>> WendraDetuneSlider::textSpaceFor (const juce::Component& painter) const
{
    if (&painter != &valueLabel && &painter != &secondLabel)
        return std::nullopt;
    return Dial::textSpaceFor (Dial::ringIn (valueArea()), static_cast<const juce::Label&> (painter));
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
