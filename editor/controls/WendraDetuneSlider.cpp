/*
 * Lays out and paints a detune box whose ring holds either one value line or a value line above a
 * second one. The ring is worked out anew from valueArea wherever it is needed, so the text, the
 * reported outline and the painted arc agree at any size. With a second text, resized sets both
 * line heights itself. Without one, valueRingSize gives a size, so a caller can choose a common
 * height, limit it with heightFittingEveryValue and apply it with showValueAt.
 */
#include "editor/controls/WendraDetuneSlider.h"

#include "editor/controls/BoxDrawing.h"
#include "editor/controls/DialPainter.h"

WendraDetuneSlider::WendraDetuneSlider()
    : DetuneSlider (DetuneTexts::wendra(), Rules { 24.0, true, 1.0, false })
{
    // These are 49 whole values with 24 as their middle, so there are as many steps below it as
    // above.
    setRange (0.0, 48.0, 1.0);
}

juce::Rectangle<int> WendraDetuneSlider::valueArea() const
{
    return BoxDrawing::valueArea (getLocalBounds(), juce::roundToInt (0.13 * getWidth()),
                                  juce::roundToInt (0.3 * getHeight()));
}

juce::Rectangle<int> WendraDetuneSlider::lineAt (float top, float height) const
{
    // Rounds outwards so that the line loses no part of a pixel: a top of 10.4 and a height of
    // 15.2 end at 25.6, which gives a rectangle from 10 to 26.
    return juce::Rectangle<float> (0.0f, top, (float) getWidth(), height).getSmallestIntegerContainer();
}

void WendraDetuneSlider::resized()
{
    const auto bounds = getLocalBounds();
    const auto height = (float) getHeight();
    const auto ring = Dial::ringIn (valueArea());
    const auto inside = juce::jmax (0.0f, ring.radius - 0.5f * ring.lineWidth);
    const auto centreY = ring.centre.y;

    BoxDrawing::setWholeAndHalves (hitArea, decrementArea, incrementArea, bounds);
    nameLabel.setFont (juce::Font (0.15f * height));
    nameLabel.setBounds (BoxDrawing::roundedPart (bounds, 0.05, 0.07, 0.9, 0.2));

    // The octave alone sits on the ring's middle at the height the page gives the other dials'
    // values; over the interval, each line is low enough that the ring's band there stays wide.
    const auto secondHeight = juce::jmin (0.15f * height, 0.4f * inside);
    secondLabel.setFont (juce::Font (secondHeight));
    secondLabel.setBounds (lineAt (centreY, secondHeight));
    Dial::placeInRing (secondLabel, ring);

    if (!hasSecondText())
    {
        // The dereference holds because valueRingSize is empty only when there is a second text.
        showValueAt (heightFittingEveryValue (Dial::valueHeightIn (*valueRingSize())));
        return;
    }
    // The smaller limit wins: at a height of 100 and an inside radius of 30 the limits are 25 and
    // 16.5, so the value is 16.5 high. It ends on the ring's centre, where the second line, 12
    // high by its own limits, begins.
    const auto valueHeight = juce::jmin (0.25f * height, 0.55f * inside);
    valueLabel.setFont (juce::Font (valueHeight));
    valueLabel.setBounds (lineAt (centreY - valueHeight, valueHeight));
    Dial::placeInRing (valueLabel, ring);
}

std::optional<float> WendraDetuneSlider::valueRingSize() const
{
    if (hasSecondText())
        return std::nullopt;
    return Dial::outlineOf (Dial::ringIn (valueArea())).getWidth();
}

float WendraDetuneSlider::heightFittingEveryValue (float height) const
{
    juce::StringArray alone;
    // Values with a second text are left out, as their line height comes from the two-line layout
    // in resized.
    for (int value = (int) getMinimum(); value <= (int) getMaximum(); ++value)
        if (texts.secondOf (value).isEmpty())
            alone.add (texts.valueOf (value));
    return Dial::heightFitting (Dial::ringIn (valueArea()), widestValue.perPixel (alone), height);
}

void WendraDetuneSlider::showValueAt (float height)
{
    valueLabel.setBounds (getLocalBounds());
    Dial::showInRing (valueLabel, Dial::ringIn (valueArea()), height);
}

std::optional<juce::Rectangle<float>> WendraDetuneSlider::textSpaceFor (const juce::Component& painter) const
{
    // Only the two labels pass this test, which is what makes the cast below valid.
    if (&painter != &valueLabel && &painter != &secondLabel)
        return std::nullopt;
    return Dial::textSpaceFor (Dial::ringIn (valueArea()), static_cast<const juce::Label&> (painter));
}

std::optional<juce::Rectangle<float>> WendraDetuneSlider::shapeAround (const juce::Component& painter) const
{
    if (&painter != &valueLabel && &painter != &secondLabel)
        return std::nullopt;
    return Dial::outlineOf (Dial::ringIn (valueArea()));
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
