/*
 * Hands out the pages' pictures by decoding embedded PNG data through JUCE's image cache. A first
 * request decodes the data, and later ones get the same picture for as long as the cache holds it.
 * The returned images share their pixels, so drawing into one would change it wherever it is
 * shown; treat them as read-only.
 */
#include "pages/TovinSynthPictures.h"

#include <BinaryData.h>

namespace TovinSynthPictures
{
juce::Image sine() { return juce::ImageCache::getFromMemory (BinaryData::sine_png, BinaryData::sine_pngSize); }
juce::Image triangle() { return juce::ImageCache::getFromMemory (BinaryData::tri_png, BinaryData::tri_pngSize); }
juce::Image saw() { return juce::ImageCache::getFromMemory (BinaryData::saw_png, BinaryData::saw_pngSize); }
juce::Image pulse() { return juce::ImageCache::getFromMemory (BinaryData::pw_png, BinaryData::pw_pngSize); }
juce::Image noise() { return juce::ImageCache::getFromMemory (BinaryData::noise_png, BinaryData::noise_pngSize); }

juce::Image dial (TovinSynthPlayCodes::Dial face)
{
    using TovinSynthPlayCodes::Dial;
    // Each resource comes as a pointer and a byte count that belong together; a new face needs
    // both from the same resource.
    const auto picture = [] (const char* data, int size) { return juce::ImageCache::getFromMemory (data, size); };
    // There is no default label, so a compiler that checks enum switches can point out a face
    // without a case. At run time such a face, like the standard one, leaves the switch and gets
    // the standard picture.
    switch (face)
    {
        case Dial::wave1:
            return picture (BinaryData::wave1dial_png, BinaryData::wave1dial_pngSize);
        case Dial::wave2:
            return picture (BinaryData::wave2dial_png, BinaryData::wave2dial_pngSize);
        case Dial::destination:
            return picture (BinaryData::destdial_png, BinaryData::destdial_pngSize);
        case Dial::detune:
            return picture (BinaryData::detunedial_png, BinaryData::detunedial_pngSize);
        case Dial::lfo:
            return picture (BinaryData::lfodial_png, BinaryData::lfodial_pngSize);
        case Dial::mix:
            return picture (BinaryData::mixdial_png, BinaryData::mixdial_pngSize);
        case Dial::spread:
            return picture (BinaryData::spreaddial_png, BinaryData::spreaddial_pngSize);
        case Dial::standard:
            break;
    }
    return picture (BinaryData::standarddial_png, BinaryData::standarddial_pngSize);
}

juce::Image parameters() { return juce::ImageCache::getFromMemory (BinaryData::param_png, BinaryData::param_pngSize); }
} // namespace TovinSynthPictures
