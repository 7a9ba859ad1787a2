/*
 * Places and draws a button's caption: draw() sets the ink, asks textArea() for the rectangle left
 * inside the indents, and hands text, area and font to the button's KeptCaption. The left and
 * right indents are worked out separately, so a button connected on one side can have its caption
 * area off centre.
 */
#include "editor/lookandfeel/ButtonCaption.h"

#include "editor/lookandfeel/KeptCaption.h"

#include <cmath>

namespace ButtonCaption
{
juce::Colour inkFor (const juce::TextButton& button)
{
    const auto ink = button.findColour (button.getToggleState() ? juce::TextButton::textColourOnId
                                                                : juce::TextButton::textColourOffId);
    return ink.withMultipliedAlpha (button.isEnabled() ? 1.0f : 0.5f);
}

int sideIndent (int indentCap, int cornerSize, bool connected, bool narrow)
{
    const auto divisor = connected ? 4 : 2;
    // Integer division makes the narrow indent 1 on a free side and 0 on a connected one, before
    // the cap. With cornerSize 10, a normal side gets 7 when free and 4 when connected.
    return juce::jmin (indentCap, narrow ? 2 / divisor : 2 + cornerSize / divisor);
}

juce::Rectangle<int> textArea (const juce::TextButton& button, const juce::Font& font, int indentCap, int narrowWidth)
{
    const auto width = button.getWidth(), height = button.getHeight();
    // A height of 10 gives 3 pixels above and below, a height of 20 the capped 4.
    const auto yIndent = juce::jmin (4, juce::roundToInt ((float) height * 0.3f));
    const auto cornerSize = juce::jmin (width, height) / 2;
    const auto narrow = width < narrowWidth;
    // A narrow button's caption still keeps a sixth of its height clear at each side: in a strip
    // of narrow switches two captions drawn to their edges read as one word ("SYNCAUTO").
    const auto clear = narrow ? (int) std::ceil (font.getHeight() / 6.0f) : 0;
    const auto leftIndent = juce::jmax (clear, sideIndent (indentCap, cornerSize, button.isConnectedOnLeft(), narrow));
    const auto rightIndent =
        juce::jmax (clear, sideIndent (indentCap, cornerSize, button.isConnectedOnRight(), narrow));
    return { leftIndent, yIndent, width - leftIndent - rightIndent, height - 2 * yIndent };
}

void draw (juce::Graphics& g, juce::TextButton& button, const juce::Font& font, int indentCap, int narrowWidth)
{
    g.setColour (inkFor (button));

    const auto area = textArea (button, font, indentCap, narrowWidth);
    // The indents can use up a small button's width, leaving zero or less; nothing is drawn then.
    if (area.getWidth() > 0)
        KeptCaption::of (button).draw (
            g, { button.getButtonText(), area, font, juce::Justification::centred, 2, CaptionLines::defaultSqueeze });
}
} // namespace ButtonCaption
