#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The caption placement every look-and-feel shares: the text in whole words (`CaptionLines`),
    centred, in at most two lines, inside indents that shrink on a connected edge, so grouped
    buttons read as one strip. */
namespace ButtonCaption
{
/** The caption colour: on or off ink by toggle state, at half alpha when the button or a parent
    is disabled. */
juce::Colour inkFor (const juce::TextButton& button);

/** The indent on one side: min(indentCap, 2 + cornerSize / d), d = 4 when connected, else 2;
    for a narrow button min(indentCap, 2 / d). */
int sideIndent (int indentCap, int cornerSize, bool connected, bool narrow);

/** Where the caption is drawn in the button with the given font (`draw`), in its own coordinates. */
juce::Rectangle<int> textArea (const juce::TextButton& button, const juce::Font& font, int indentCap,
                               int narrowWidth = 0);

/** Draws the caption with the given font; indentCap bounds the side indents. A button narrower
    than narrowWidth gets side indents of min(indentCap, 2 / divisor) only, leaving room for text,
    but no less than a sixth of the font's height. */
void draw (juce::Graphics& g, juce::TextButton& button, const juce::Font& font, int indentCap, int narrowWidth = 0);
} // namespace ButtonCaption
