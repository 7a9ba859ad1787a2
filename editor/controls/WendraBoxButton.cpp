/*
 * Paints and lays out a box toggle: a caption above a ring that holds the state text. Painting and
 * layout both take the ring's place from ringArea, with a margin of 13% of the width and a top at
 * 30% of the height. The labels get their colours during painting, so they follow the button's
 * state with no separate update.
 */
#include "editor/controls/WendraBoxButton.h"

#include "editor/controls/BoxDrawing.h"

WendraBoxButton::WendraBoxButton (const juce::String& offStateText, const juce::String& onStateText)
    : CaptionedBoxButton ("WendraBoxButton", offStateText, onStateText, 0.25)
{
}

juce::Rectangle<int> WendraBoxButton::ringArea (juce::Rectangle<int> bounds, int margin, int top)
{
    // At 100 by 100 with margin 13 and top 30 this gives x 13, y 30, 74 wide and 57 high; jmax
    // keeps a tiny box from giving a negative size.
    return { bounds.getX() + margin, bounds.getY() + top, juce::jmax (0, bounds.getWidth() - 2 * margin),
             juce::jmax (0, bounds.getHeight() - margin - top) };
}

void WendraBoxButton::paintButton (juce::Graphics& g, bool isHighlighted, bool isDown)
{
    using namespace ButtonLooks;
    const auto row = rowOf (*this, isHighlighted, isDown);
    const auto look = wendraLooks.of (row);
    const auto bounds = getLocalBounds();

    showStateText (row);
    g.fillAll (colourOf (*this, look.fill));
    drawWendraRing (g, ringArea (bounds, (int) (0.13 * getWidth()), (int) (0.3 * getHeight())),
                    colourOf (*this, look.ring));
    BoxDrawing::drawFrame (g, bounds, colourOf (*this, frameLineColourId), 2);

    captionLabel.setColour (juce::Label::textColourId, colourOf (*this, boxNameTextColourId));
    valueLabel.setColour (juce::Label::textColourId, colourOf (*this, look.ink));
}

void WendraBoxButton::resized()
{
    const auto bounds = getLocalBounds();
    captionLabel.setFont (juce::Font (0.15f * (float) getHeight()));
    captionLabel.setBounds (BoxDrawing::roundedPart (bounds, 0.05, 0.07, 0.9, 0.2));
    setValueFont();
    valueLabel.setBounds (
        ringArea (bounds, juce::roundToInt (0.13 * getWidth()), juce::roundToInt (0.3 * getHeight())));
}

std::unique_ptr<WendraBoxButton> makeWendraBoxButton() { return std::make_unique<WendraBoxButton> ("OFF", "ON"); }
