#include "editor/controls/BarCaption.h"

BarCaption::BarCaption (const juce::String& text, const juce::Slider& barBelow)
    : juce::Label (juce::String(), text)
    , bar (barBelow)
{
    setEditable (false, false, false);
    setJustificationType (juce::Justification::centred);
    setInterceptsMouseClicks (false, false);
}

void BarCaption::paint (juce::Graphics& g)
{
    if (isBeingEdited() || getWidth() <= 0 || getHeight() <= 0)
    {
        juce::Label::paint (g);
        return;
    }

    // The look draws the text alone into a layer (the caption has no fill of its own); the layer's
    // shape, stamped around the text in the bar's colour, is the halo.
    const auto scale = juce::jmax (1.0f, g.getInternalContext().getPhysicalPixelScaleFactor());
    juce::Image text (juce::Image::ARGB, juce::roundToInt ((float) getWidth() * scale),
                      juce::roundToInt ((float) getHeight() * scale), true);
    {
        juce::Graphics layer (text);
        layer.addTransform (juce::AffineTransform::scale (scale));
        getLookAndFeel().drawLabel (layer, *this);
    }

    const auto toComponent = juce::AffineTransform::scale (1.0f / scale);
    g.setColour (bar.findColour (juce::Slider::backgroundColourId));
    for (int dy = -haloRadius; dy <= haloRadius; ++dy)
        for (int dx = -haloRadius; dx <= haloRadius; ++dx)
            if ((dx != 0 || dy != 0) && dx * dx + dy * dy <= haloRadius * haloRadius + 1)
                g.drawImageTransformed (text, toComponent.translated ((float) dx, (float) dy), true);

    g.drawImageTransformed (text, toComponent, false);
}
