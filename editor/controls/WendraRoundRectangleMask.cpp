#include "editor/controls/WendraRoundRectangleMask.h"

#include "app/layout/TovinAppLayoutHelper.h"
#include "editor/colours/AppColourIds.h"

WendraRoundRectangleMask::WendraRoundRectangleMask()
    : WendraRoundRectangleMask (
          [layout = TovinAppLayoutHelper::getInstance()] {
              return OutlineMetrics { layout->getEdgeWidth(), layout->getCornerRadius() };
          })
{
}

WendraRoundRectangleMask::WendraRoundRectangleMask (MetricsSource source)
    : metrics (std::move (source))
{
    setInterceptsMouseClicks (false, false);
}

void WendraRoundRectangleMask::enableOutline()
{
    outline = true;
    repaint();
}

void WendraRoundRectangleMask::setCustomColour (juce::Colour colour)
{
    customColour = colour;
    hasCustomColour = true;
    repaint();
}

void WendraRoundRectangleMask::paint (juce::Graphics& g)
{
    const auto [thickness, cornerRadius] = metrics();
    const auto inset = (float) juce::roundToInt (2.0f * thickness);
    const auto width = (float) getWidth();
    const auto height = (float) getHeight();
    const auto corner = juce::jmax (0.0f, cornerRadius - 2.0f * thickness);
    const juce::Rectangle<float> rounded (inset, inset, juce::jmax (0.0f, width - 2.0f * inset),
                                          juce::jmax (0.0f, height - 2.0f * inset));

    // The mask lies over a whole page, so every control below it that repaints repaints it: when
    // all that is repainted lies within the rounded rectangle, clear of its corners and edges (by
    // a pixel, for the smoothing and the outline), the mask has nothing there.
    const auto clip = g.getClipBounds().toFloat();
    if (rounded.reduced (corner + 1.0f, 1.0f).contains (clip) || rounded.reduced (1.0f, corner + 1.0f).contains (clip))
        return;

    // The outer rectangle reaches one pixel past the bounds, so with the even-odd rule only the
    // ring between it and the rounded rectangle is filled.
    juce::Path mask;
    mask.addRectangle (-1.0f, -1.0f, width + 2.0f, height + 2.0f);
    mask.addRoundedRectangle (rounded, corner);
    mask.setUsingNonZeroWinding (false);

    g.setColour (hasCustomColour ? customColour
                                 : AppColourIds::find (getLookAndFeel(), AppColourIds::editorBackgroundColourId));
    g.fillPath (mask);

    if (outline)
    {
        juce::Path edge;
        edge.addRoundedRectangle (rounded, corner);
        g.setColour (juce::Colour (outlineArgb));
        g.strokePath (edge, juce::PathStrokeType (1.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    }
}
