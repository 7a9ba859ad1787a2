/*
 * Fills one rectangle path and then strokes the same path, so the frame lies over the fill's edge.
 */
#include "editor/lookandfeel/FlatSquareButton.h"

void FlatSquareButton::draw (juce::Graphics& g, const juce::Button& button, juce::Colour fill, juce::Colour frame,
                             const juce::PathStrokeType& frameStroke)
{
    // A 20-pixel width spans 0.5 to 19.5, so a 1-pixel stroke ends at the button's bounds.
    const auto width = (float) button.getWidth() - 1.0f, height = (float) button.getHeight() - 1.0f;
    if (width <= 0.0f || height <= 0.0f)
        return;

    juce::Path square;
    square.addRectangle (0.5f, 0.5f, width, height);
    g.setColour (fill);
    g.fillPath (square);
    g.setColour (frame);
    g.strokePath (square, frameStroke);
}
