#include "editor/lookandfeel/LookAndFeelResources.h"

#include <BinaryData.h>

void applyColourTable (juce::LookAndFeel& lookAndFeel, std::initializer_list<ColourTableEntry> table)
{
    for (const auto& entry : table)
        lookAndFeel.setColour (entry.colourId, juce::Colour (entry.argb));
}

namespace LookAndFeelResources
{
namespace
{
juce::Typeface::Ptr typefaceFrom (const char* data, int size)
{
    return juce::Typeface::createSystemTypefaceFor (data, (size_t) size);
}

juce::Image cachedPicture (const char* data, int size) { return juce::ImageCache::getFromMemory (data, size); }
} // namespace

juce::Typeface::Ptr condensedBoldTypeface()
{
    return typefaceFrom (BinaryData::typefaceCondensedBold_ttf, BinaryData::typefaceCondensedBold_ttfSize);
}

juce::Typeface::Ptr cffLightTypeface()
{
    return typefaceFrom (BinaryData::typefaceLight_otf, BinaryData::typefaceLight_otfSize);
}

juce::Typeface::Ptr displayTypeface()
{
    return typefaceFrom (BinaryData::typefaceDisplay_ttf, BinaryData::typefaceDisplay_ttfSize);
}

juce::Typeface::Ptr regularTypeface()
{
    return typefaceFrom (BinaryData::typefaceLight_ttf, BinaryData::typefaceLight_ttfSize);
}

juce::Typeface::Ptr boldTypeface()
{
    return typefaceFrom (BinaryData::typefaceHeavy_ttf, BinaryData::typefaceHeavy_ttfSize);
}

const juce::Image& keyboardPicture()
{
    static const juce::Image picture = cachedPicture (BinaryData::keyboard_png, BinaryData::keyboard_pngSize);
    return picture;
}
juce::Image folderRowIcon() { return cachedPicture (BinaryData::copy_png, BinaryData::copy_pngSize); }
juce::Image fileRowIcon() { return cachedPicture (BinaryData::sample_png, BinaryData::sample_pngSize); }
} // namespace LookAndFeelResources
