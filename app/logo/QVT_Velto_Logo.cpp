#include "app/logo/QVT_Velto_Logo.h"

#include "editor/lookandfeel/LookAndFeelResources.h"

QVT_Velto_Logo::QVT_Velto_Logo() = default;

QVT_Velto_Logo::~QVT_Velto_Logo() = default;

void QVT_Velto_Logo::paint (juce::Graphics& g)
{
    g.setColour (colour);

    const auto side = juce::jmin (getWidth(), getHeight());
    if (side <= 0)
        return;

    // At the first paint, not when built: the start decodes it on a thread meanwhile. Through the
    // image cache, so every logo (one per popup) shares one decoded picture.
    if (image.isNull())
        image = LookAndFeelResources::logoPicture();
    if (!image.isValid())
        return;

    // Only the picture's alpha channel is used, filled with the current colour.
    g.drawImage (image, juce::Rectangle<int> ((getWidth() - side) / 2, (getHeight() - side) / 2, side, side).toFloat(),
                 juce::RectanglePlacement::stretchToFit, true);
}
