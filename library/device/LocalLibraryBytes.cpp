#include "library/device/LocalLibraryBytes.h"

#include "core/shared/QVT_Text_Helpers.h"

namespace LocalLibraryBytes
{
juce::MemoryBlock read (const juce::String& text, int maxBytes)
{
    const auto dot = text.indexOfChar ('.');
    juce::MemoryBlock block;

    if (dot < 0)
        return block;

    // Read as the framework reads it, but saturating where its reading would overflow.
    const auto count = juce::jlimit (0, maxBytes, QVT_Shared::readLeadingInt (text.substring (0, dot)));
    block.fromBase64Encoding (juce::String (count) + text.substring (dot));
    return block;
}
} // namespace LocalLibraryBytes
