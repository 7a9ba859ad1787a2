/*
 * Paints a round badge with the LED ring for the stored bits, and keeps an elliptical hit area
 * that follows the component's size.
 */
#include "editor/controls/TovinPresetLeds.h"

#include "editor/controls/FourLedRing.h"

void TovinPresetLeds::setLedBits (int bits)
{
    ledBits = bits;
    repaint();
}

void TovinPresetLeds::paint (juce::Graphics& g)
{
    const auto height = (float) getHeight();
    // The 2 pixel inset leaves room for the rim, whose stroke reaches one pixel outside the badge.
    const auto badge = getLocalBounds().reduced (2).toFloat();

    g.setColour (juce::Colour (badgeColour));
    g.fillEllipse (badge);
    FourLedRing::draw (g, getLocalBounds().toFloat().getCentre(), { height / 2.0f, 0.22f * height, 0.15f * height },
                       ledBits, juce::Colour (badgeColour), juce::Colour (inkColour));
    g.setColour (juce::Colour (rimColour));
    g.drawEllipse (badge, 2.0f);
}

void TovinPresetLeds::resized()
{
    // A path keeps what was added before, so without clearing it the ellipses of earlier sizes
    // would still count.
    hitArea.clear();
    hitArea.addEllipse (getLocalBounds().toFloat());
}
