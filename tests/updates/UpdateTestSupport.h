#pragma once

#include "support/LogCapture.h"
#include "updates/server/QVT_Update_Server.h"

#include <juce_core/juce_core.h>

/** Points the update server and the maker's site at test addresses for one test, and restores the
    real ones (with no remembered base) afterwards. */
struct ScopedServerAddresses
{
    ScopedServerAddresses (const juce::String& makerSiteUrl, const juce::StringArray& baseUrls)
    {
        QVT_Update_Server::setAddressesForTesting (makerSiteUrl, baseUrls);
    }

    ~ScopedServerAddresses() { QVT_Update_Server::restoreDefaultsForTesting(); }
};

inline juce::MemoryBlock bytesOf (const juce::String& text) { return { text.toRawUTF8(), text.getNumBytesAsUTF8() }; }
