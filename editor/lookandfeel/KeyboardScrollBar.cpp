/*
 * Paints from back to front: the ground, the key picture, then the thumb. The thumb's path stays
 * empty when its size is zero, so the last fill and stroke then add nothing.
 */
#include "editor/lookandfeel/KeyboardScrollBar.h"

namespace KeyboardScrollBar
{
void draw (juce::Graphics& g, juce::ScrollBar& bar, const juce::Image& keyboardPicture, int x, int y, int width,
           int height, bool isVertical, int thumbStart, int thumbSize, bool isMouseOver, bool isMouseDown)
{
    juce::Path thumb;
    if (thumbSize > 0)
    {
        if (isVertical)
            thumb.addRoundedRectangle ((float) x, (float) thumbStart, (float) width, (float) thumbSize,
                                       (float) width * 0.5f);
        else
            thumb.addRectangle ((float) thumbStart, (float) y, (float) thumbSize, (float) height);
    }

    g.setColour (bar.findColour (juce::ScrollBar::backgroundColourId, true));
    g.fillRect (x, y, width, height);

    const auto track = bar.findColour (juce::ScrollBar::trackColourId, true);
    if (keyboardPicture.isValid())
    {
        g.setColour (track);
        // The final argument fills the picture's alpha with the current colour, so the track
        // colour has to be set first.
        g.drawImage (keyboardPicture, x, y, width, height, 0, 0, keyboardPicture.getWidth(),
                     keyboardPicture.getHeight(), true);
    }

    auto thumbColour = bar.findColour (juce::ScrollBar::thumbColourId, true);
    // An alpha of 100 becomes 130; from 197 up the product rounds past 255, and the cap keeps the
    // 8-bit cast from wrapping.
    if (isMouseOver || isMouseDown)
        thumbColour =
            thumbColour.withAlpha ((juce::uint8) juce::jmin (255, juce::roundToInt (thumbColour.getAlpha() * 1.3f)));

    g.setColour (thumbColour);
    g.fillPath (thumb);
    g.setColour (track);
    g.strokePath (thumb, juce::PathStrokeType (1.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
}
} // namespace KeyboardScrollBar
