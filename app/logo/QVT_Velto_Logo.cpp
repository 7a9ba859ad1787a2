#include "app/logo/QVT_Velto_Logo.h"

#include <BinaryData.h>

QVT_Velto_Logo::QVT_Velto_Logo()
    // Through the image cache, so every logo (one per popup) shares one decoded picture.
    : image (juce::ImageCache::getFromMemory (BinaryData::veltologoLOW_png, BinaryData::veltologoLOW_pngSize))
{
}

QVT_Velto_Logo::~QVT_Velto_Logo() = default;

void QVT_Velto_Logo::paint (juce::Graphics& g)
{
    g.setColour (colour);

    const auto side = juce::jmin (getWidth(), getHeight());
    if (!image.isValid() || side <= 0)
        return;

    // Only the picture's alpha channel is used, filled with the current colour.
    g.drawImage (image, juce::Rectangle<int> ((getWidth() - side) / 2, (getHeight() - side) / 2, side, side).toFloat(),
                 juce::RectanglePlacement::stretchToFit, true);
}
