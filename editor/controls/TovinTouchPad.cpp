/*
 * Draws a round pad in two forms, an open ring at rest and a filled disc with an outer ring when
 * pressed or toggled on, and keeps the hit circle and the text in proportion to its size. The
 * sizes are fractions of the bounds, so resized() has to run before the hit area and font are
 * right.
 */
#include "editor/controls/TovinTouchPad.h"

#include "editor/controls/BoxDrawing.h"
#include "editor/controls/ControlInteraction.h"

namespace
{
/** The part (x, y, width, height as fractions) of the bounds, unrounded. */
juce::Rectangle<float> part (juce::Rectangle<int> bounds, float x, float y, float width, float height)
{
    return bounds.toFloat().getProportion (juce::Rectangle<float> (x, y, width, height));
}
} // namespace

TovinTouchPad::TovinTouchPad()
    : ShapedHit ("TovinTouchPad")
{
    ControlInteraction::setUpShowingLabel (textLabel, padColour);
    textLabel.setFont (juce::Font (15.0f));
    textLabel.setText ("C", juce::dontSendNotification);
    addAndMakeVisible (textLabel);
    // A click must not change the toggle state, because paintButton() draws that state as held on
    // and it belongs to the owner.
    setClickingTogglesState (false);
}

void TovinTouchPad::setColours (juce::Colour pad, juce::Colour background, juce::Colour pressedText)
{
    padColour = pad;
    backgroundColour = background;
    pressedTextColour = pressedText;
    repaint();
}

void TovinTouchPad::setTextProportion (float proportion)
{
    textProportion = proportion;
    // The font is worked out only in resized(), so it is called here to show the new proportion at
    // once.
    resized();
}

void TovinTouchPad::setLabelText (const juce::String& newText)
{
    textLabel.setText (newText, juce::dontSendNotification);
    repaint();
}

void TovinTouchPad::paintButton (juce::Graphics& g, bool isHighlighted, bool isDown)
{
    const auto bounds = getLocalBounds();
    const auto pressed = isDown || getToggleState();

    if (pressed || isHighlighted)
    {
        g.setColour (backgroundColour);
        g.fillEllipse (bounds.toFloat());
    }

    g.setColour (padColour);

    if (pressed)
    {
        // On a 100 pixel pad the outer ring spans 15 to 85 around a disc from 20 to 80; the
        // resting ring has the disc's size.
        g.drawEllipse (part (bounds, 0.15f, 0.15f, 0.7f, 0.7f), 2.0f);
        g.fillEllipse (part (bounds, 0.2f, 0.2f, 0.6f, 0.6f));
    }
    else
    {
        g.drawEllipse (part (bounds, 0.2f, 0.2f, 0.6f, 0.6f), 2.0f);
    }

    textLabel.setColour (juce::Label::textColourId, pressed ? pressedTextColour : padColour);
}

void TovinTouchPad::resized()
{
    hitArea.clear();
    // Matches the resting ring, so the larger faint disc and the pressed outline add no clickable
    // area.
    hitArea.addEllipse (part (getLocalBounds(), 0.2f, 0.2f, 0.6f, 0.6f));
    textLabel.setBounds (BoxDrawing::roundedPart (getLocalBounds(), 0.2, 0.2, 0.6, 0.6));
    // Replaces the constructor's 15 point font: a pad 100 high has a label 60 high, which at 0.15
    // gives a font height of 9.
    textLabel.setFont (juce::Font ((float) textLabel.getHeight() * textProportion));
}
