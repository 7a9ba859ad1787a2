/*
 * Paints a preset slot and keeps its two labels in step with the number, name and caption. The
 * setters store their value and then rebuild the text, redo the layout or just repaint. The
 * colours are chosen anew at each paint from the button's state and the compact flag, and passed
 * on to the labels, the outline and the LED ring.
 */
#include "editor/controls/TovinPresetButton.h"

#include "editor/controls/ButtonLooks.h"
#include "editor/controls/ControlInteraction.h"
#include "editor/controls/FourLedRing.h"
#include "editor/lookandfeel/FlatSquareButton.h"

TovinPresetButton::TovinPresetButton (int number, const juce::String& caption)
    : juce::Button ("TovinPresetButton")
    , presetNumber (number)
{
    for (auto* label : { &captionLabel, &numberLabel })
    {
        // The button starts switched off, so the labels begin with that look's ink; paintButton()
        // replaces it.
        ControlInteraction::setUpShowingLabel (*label, juce::Colour (offLook.ink));
        addAndMakeVisible (*label);
    }

    captionLabel.setText (caption, juce::dontSendNotification);
    numberLabel.setText (juce::String (presetNumber), juce::dontSendNotification);
}

void TovinPresetButton::showPresetText()
{
    const auto number = juce::String (presetNumber);
    // With the initial name and number 5 this gives "BANK 1 - 5", or just "5" while the name is
    // hidden.
    numberLabel.setText (showName ? presetName + " - " + number : number, juce::dontSendNotification);
    repaint();
}

void TovinPresetButton::setPresetName (const juce::String& name)
{
    presetName = name;
    showPresetText();
}

void TovinPresetButton::setPresetNumberAndCaption (int number, const juce::String& caption)
{
    presetNumber = number;
    captionLabel.setText (caption, juce::dontSendNotification);
    showPresetText();
}

void TovinPresetButton::setShowName (bool shouldShowName)
{
    showName = shouldShowName;
    repaint();
}

void TovinPresetButton::setCompactLayout (bool shouldBeCompact)
{
    compactLayout = shouldBeCompact;
    // The flag changes the number label's height but not the button's size, so no resize would
    // come by itself and the layout is redone by hand.
    resized();
    repaint();
}

void TovinPresetButton::paintButton (juce::Graphics& g, bool isHighlighted, bool isDown)
{
    const auto onInCompact = compactLayout ? compactOnLook : onLook;
    // The first three rows are the off states (idle, under the mouse, pressed) and the last three
    // the on states, which look alike. The order must match the rows that ButtonLooks::rowOf
    // returns.
    const ButtonLooks::ByRow<Look> looks { offLook, overLook, overLook, onInCompact, onInCompact, onInCompact };
    const auto look = looks.of (ButtonLooks::rowOf (*this, isHighlighted, isDown));
    const auto background = juce::Colour (look.background), ink = juce::Colour (look.ink);
    const auto width = (float) getWidth(), height = (float) getHeight();
    const juce::Point<float> centre (width / 2.0f, height / 2.0f);

    FlatSquareButton::draw (g, *this, background, juce::Colour (outlineColour), juce::PathStrokeType (1.0f));

    for (auto* label : { &captionLabel, &numberLabel })
        label->setColour (juce::Label::textColourId, ink);

    // The pointer dot, and a line from the centre to its left edge.
    const auto dotDiameter = 0.07f * height;
    // The dot is sized by the height but placed by the width. At 100 x 100 it is 7 wide and
    // centred at x = 80, so the line runs from 50 to 76.5; with the name showing, the centre moves
    // to 20.
    const auto dot =
        juce::Rectangle<float> (dotDiameter, dotDiameter).withCentre ({ (showName ? 0.2f : 0.8f) * width, centre.y });
    g.setColour (ink);
    g.fillEllipse (dot);
    g.drawLine (centre.x, centre.y, dot.getX(), centre.y, 1.0f);

    FourLedRing::draw (g, centre, { 0.3f * height, 0.15f * height, 0.1f * height }, presetNumber, background, ink);
}

void TovinPresetButton::resized()
{
    const auto width = getWidth(), height = getHeight();
    // Whole-number division: a height of 100 gives rows of 14. The caption then starts at 70 and
    // takes the remaining 30, so the leftover pixels go to it. The number gets 28, or 21 in the
    // compact layout.
    const auto row = height / 7;
    const juce::Font font (0.08f * (float) height);

    captionLabel.setFont (font);
    // The name takes the rows below the dot, down to the button's edge (no further: a label past it
    // would be cut off).
    captionLabel.setBounds (0, 5 * row, width, height - 5 * row);
    numberLabel.setFont (font);
    numberLabel.setBounds (0, 0, width, compactLayout ? juce::roundToInt (1.5 * row) : 2 * row);
}
