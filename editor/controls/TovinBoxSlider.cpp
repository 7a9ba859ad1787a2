/*
 * Draws a slider as a filled, framed box with its labels in one of two layouts, chosen from the
 * box's proportions: name above value, or side by side on a strip. The label areas and the name's
 * font height come from two separate overrides; both test isStrip, so they have to keep agreeing
 * on the layout.
 */
#include "editor/controls/TovinBoxSlider.h"

#include "editor/colours/AppColourIds.h"
#include "editor/controls/BoxDrawing.h"

TovinBoxSlider::TovinBoxSlider()
    : ZonedBoxSlider (Rules { ValueEntryField::Rules { false, false, true }, false, false, (double) 0.4f, 0.12 })
{
}

ZonedBoxSlider::LabelBounds TovinBoxSlider::labelBoundsWithName() const
{
    const auto bounds = getLocalBounds();
    // A box of 100 by 40 is already a strip, as 2.5 times 40 is 100; 99 by 40 is not.
    if (isStrip())
    {
        // The name beside the value, each a line as high as the strip allows.
        const auto value = BoxDrawing::roundedPart (bounds, 0.5, 0.05, 0.45, 0.9);
        return { value, value, BoxDrawing::roundedPart (bounds, 0.05, 0.05, 0.45, 0.9) };
    }
    const auto value = BoxDrawing::roundedPart (bounds, 0.1, 0.4, 0.8, 0.5);
    return { value, value, BoxDrawing::roundedPart (bounds, 0.05, 0.1, 0.9, 0.2) };
}

float TovinBoxSlider::nameFontHeight() const
{
    return isStrip() ? (float) getHeight() * 0.35f : ZonedBoxSlider::nameFontHeight();
}

void TovinBoxSlider::paint (juce::Graphics& g)
{
    const auto [body, text] = stateColours();
    BoxDrawing::fillBody (g, getLocalBounds(), body);

    // The labels lie over the filled body, so a background on the value label would hide it.
    valueLabel.setColour (juce::Label::backgroundColourId, juce::Colours::transparentBlack);
    valueLabel.setColour (juce::Label::textColourId, text);
    nameLabel.setColour (juce::Label::textColourId, text);

    BoxDrawing::drawFrame (g, getLocalBounds(),
                           ControlInteraction::lookAndFeelColour (*this, AppColourIds::frameLineColourId), 1);
}
