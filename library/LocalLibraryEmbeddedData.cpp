// The libraries' factory documents as the program embeds them (resources/data).

#include "library/device/LocalLibraryFactoryData.h"

#include <BinaryData.h>

namespace
{
class EmbeddedFactoryData final : public LocalLibraryFactoryData
{
public:
    juce::String getDocumentText (const char* resourceName) const override
    {
        int size = 0;
        const auto* data = BinaryData::getNamedResource (resourceName, size);

        // Every resource ends in a zero byte, so the text is read up to the first one.
        return data != nullptr ? juce::String::fromUTF8 (data) : juce::String();
    }
};
} // namespace

const LocalLibraryFactoryData& LocalLibraryFactoryData::embedded()
{
    static const EmbeddedFactoryData data;
    return data;
}
