/*
 * Fits embedded pictures into areas and keeps the scaled masks for reuse. A request first looks up
 * the picture's original size, places that size in the area, then searches the store by name and
 * fitted width and height. A full decode happens just when the size or the scaled mask is not yet
 * known. Both maps are function-local statics without a lock, so calls belong on the message
 * thread.
 */
#include "editor/graphs/FittedPictures.h"

#include <BinaryData.h>

namespace
{
juce::Image decode (const juce::String& name)
{
    int size = 0;
    const auto* data = BinaryData::getNamedResource (name.toRawUTF8(), size);
    return data != nullptr ? juce::ImageFileFormat::loadFrom (data, (size_t) size) : juce::Image();
}
} // namespace

std::map<FittedPictures::Key, juce::Image>& FittedPictures::store()
{
    static std::map<Key, juce::Image> pictures;
    return pictures;
}

std::map<juce::String, juce::Rectangle<int>>& FittedPictures::originalSizes()
{
    static std::map<juce::String, juce::Rectangle<int>> sizes;
    return sizes;
}

// A name without a picture gets an empty size stored too, so later requests for it return without
// another decode.
juce::Rectangle<int> FittedPictures::originalSize (const juce::String& name)
{
    auto& sizes = originalSizes();
    if (const auto known = sizes.find (name); known != sizes.end())
        return known->second;

    // Read once for its size alone; an empty size marks a name without a picture.
    return sizes[name] = decode (name).getBounds();
}

FittedPictures::Fitted FittedPictures::fit (const juce::String& name, juce::Rectangle<int> area,
                                            juce::RectanglePlacement placement)
{
    JUCE_ASSERT_MESSAGE_THREAD
    const auto original = originalSize (name);
    if (original.isEmpty() || area.isEmpty())
        return {};

    const auto bounds = placement.appliedTo (original.toDouble(), area.toDouble()).toNearestInt();
    if (bounds.isEmpty())
        return {};

    auto& pictures = store();
    // The position is left out of the key: a 200 by 100 picture fitted to 50 by 25 uses one mask
    // wherever it is drawn.
    const Key key { name, bounds.getWidth(), bounds.getHeight() };
    auto found = pictures.find (key);
    if (found == pictures.end())
    {
        // Scaling comes before the conversion, which keeps the alpha channel alone; the drawing
        // colour is chosen later by the caller.
        const auto scaled = decode (name).rescaled (key.width, key.height, juce::Graphics::highResamplingQuality);
        found = pictures.emplace (key, scaled.convertedToFormat (juce::Image::SingleChannel)).first;
    }
    return { found->second, bounds };
}

size_t FittedPictures::storedCount() { return store().size(); }
