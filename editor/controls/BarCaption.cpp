/*
 * Keeps a bar's value line clear of the letters drawn over it. Both paint methods use the static
 * drawHalo, which renders a label once into an offscreen image and stamps that image around the
 * place of the text. The real text must come after the stamps: BarCaption paints it itself, while
 * ValueBar leaves it to its child text box.
 */
#include "editor/controls/BarCaption.h"

// Only a reference to the slider is kept, so the slider must outlive the caption.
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
    if (!isBeingEdited() && getWidth() > 0 && getHeight() > 0)
        drawHalo (g, *this, bar.findColour (juce::Slider::backgroundColourId));
    juce::Label::paint (g);
}

void BarCaption::drawHalo (juce::Graphics& g, juce::Label& label, juce::Colour colour)
{
    if (label.isBeingEdited() || label.getWidth() <= 0 || label.getHeight() <= 0)
        return;

    // The look draws the text alone into a layer (the label has no fill of its own); the layer's
    // shape, stamped around the text, is the halo.
    const auto scale = juce::jmax (1.0f, g.getInternalContext().getPhysicalPixelScaleFactor());
    // Sized in physical pixels to keep the halo sharp: at a scale of 2, a 100 by 20 label gets a
    // 200 by 40 image.
    juce::Image text (juce::Image::ARGB, juce::roundToInt ((float) label.getWidth() * scale),
                      juce::roundToInt ((float) label.getHeight() * scale), true);
    {
        juce::Graphics layer (text);
        layer.addTransform (juce::AffineTransform::scale (scale));
        label.getLookAndFeel().drawLabel (layer, label);
    }

    const auto toComponent = juce::AffineTransform::scale (1.0f / scale);
    g.setColour (colour);
    // With a radius of 2 the limit is 5: an offset of (1, 2) gives 1 + 4 = 5 and is stamped, while
    // (2, 2) gives 8 and is left out, which rounds the corners.
    for (int dy = -haloRadius; dy <= haloRadius; ++dy)
        for (int dx = -haloRadius; dx <= haloRadius; ++dx)
            if ((dx != 0 || dy != 0) && dx * dx + dy * dy <= haloRadius * haloRadius + 1)
                g.drawImageTransformed (text, toComponent.translated ((float) dx, (float) dy), true);
}

ValueBar::ValueBar()
    : juce::Slider (juce::Slider::LinearBar, juce::Slider::TextBoxAbove)
{
}

void ValueBar::paint (juce::Graphics& g)
{
    juce::Slider::paint (g);
    // The text box is the slider's only label, a child drawn after the bar.
    for (auto* child : getChildren())
        if (auto* text = dynamic_cast<juce::Label*> (child); text != nullptr && text->isVisible())
        {
            // Restores the origin and colour that the halo changes.
            const juce::Graphics::ScopedSaveState saved (g);
            g.setOrigin (text->getPosition());
            BarCaption::drawHalo (g, *text, findColour (juce::Slider::backgroundColourId));
        }
}
