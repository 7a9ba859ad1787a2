/*
 * Draws a round LED with a caption and makes the area around it clickable. captionMode and
 * captionHidden steer the layout: resized builds the hit area and places the caption, while
 * paintButton works out the LED's own, smaller square from the same height and scale. The two
 * repeat the proportions separately, so a change to one usually needs the matching change in the
 * other.
 */
#include "editor/controls/ZelkaLedButton.h"

#include "editor/controls/ButtonLooks.h"
#include "editor/controls/ControlInteraction.h"

namespace
{
/** The square of side `side` centred across the width and in the top `height` pixels. */
juce::Rectangle<int> centredSquare (int width, int height, int side)
{
    return { (width - side) / 2, (height - side) / 2, side, side };
}

/** The top part that holds the LED when the caption is below it. */
int ledRowHeight (int height) { return juce::jmin (height, 2 * height / 3); }
} // namespace

ZelkaLedButton::ZelkaLedButton (const juce::String& caption)
    : ShapedHit ("ZelkaLedButton")
{
    ControlInteraction::setUpShowingLabel (captionLabel,
                                           ButtonLooks::colourOf (*this, AppColourIds::buttonOffInkColourId));
    captionLabel.setFont (juce::Font (10.0f));
    captionLabel.setText (caption, juce::dontSendNotification);
    captionLabel.setJustificationType (juce::Justification::centredLeft);
    addAndMakeVisible (captionLabel);
    setClickingTogglesState (true);
}

void ZelkaLedButton::setCaptionMode (CaptionMode mode)
{
    // The justification changes at once, but the caption's bounds and the hit area wait for the
    // next resized.
    captionMode = mode;
    captionLabel.setJustificationType (mode == captionBelow ? juce::Justification::centredTop
                                                            : juce::Justification::centredLeft);
}

void ZelkaLedButton::hideCaption()
{
    captionHidden = true;
    // The size has not changed, so the layout must be run by hand. Nothing in the class clears the
    // flag again.
    resized();
}

void ZelkaLedButton::setOutlineColour (juce::Colour colour)
{
    outlineColour = colour;
    repaint();
}

void ZelkaLedButton::paintButton (juce::Graphics& g, bool isHighlighted, bool isDown)
{
    using namespace ButtonLooks;
    const auto width = getWidth(), height = getHeight();
    // The painted LED is smaller than the square that takes the clicks.
    const auto below = captionMode == captionBelow;
    // With the caption beside it, a button 40 high gets an LED of 17 inside a click square of 26.
    // With the caption below, a height of 60 gives an LED of 8 and a click square of 12, both
    // centred in the top 40 pixels.
    const auto side = juce::roundToInt (height * ledScale * (below ? 0.2 : 0.666));
    const auto led = centredSquare (width, below ? ledRowHeight (height) : height, side).toFloat();

    g.setColour (colourOf (*this, zelkaLedFills.of (rowOf (*this, isHighlighted, isDown))));
    g.fillEllipse (led);
    // Any colour with zero alpha counts as not set, whatever its red, green and blue.
    g.setColour (outlineColour.isTransparent() ? colourOf (*this, frameLineColourId) : outlineColour);
    g.drawEllipse (led, 2.0f);

    captionLabel.setColour (juce::Label::textColourId, colourOf (*this, boxNameTextColourId));
}

void ZelkaLedButton::resized()
{
    const auto width = getWidth(), height = getHeight();
    hitArea.clear();

    if (captionHidden)
    {
        captionLabel.setVisible (false);
        // The square is now the whole hit area, and the early return leaves out the caption's
        // part.
        hitArea.addRectangle (centredSquare (width, height, juce::roundToInt (height * ledScale)).toFloat());
        return;
    }

    juce::Rectangle<int> square, caption;

    if (captionMode == captionBelow)
    {
        square = centredSquare (width, ledRowHeight (height), juce::roundToInt (height * 0.3 * ledScale));
        const auto captionHeight = juce::jmin (height, height / 2);
        caption = { 0, height - captionHeight, width, captionHeight };
    }
    else
    {
        square = centredSquare (width, height, juce::roundToInt (height * ledScale));
        // The square stays in the middle of the button, so the caption gets only what is to its
        // right: 37 pixels at 100 by 40. On a button 20 wide and 40 high the square ends at 23,
        // past the edge, and the width is held at 0.
        caption = { square.getRight(), 0, juce::jmax (0, width - square.getRight()), height };
    }

    hitArea.addRectangle (square.toFloat());
    hitArea.addRectangle (caption.toFloat());
    captionLabel.setVisible (true);
    captionLabel.setFont (juce::Font (getLookAndFeel().getLabelFont (captionLabel).getHeight()));
    captionLabel.setBounds (caption);
}
