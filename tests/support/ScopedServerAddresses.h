#pragma once

#include "support/IsolatedRun.h"
#include "updates/server/QVT_Update_Server.h"

/** Points the update server and the maker's site at test addresses for one test, and leaves them
    refusing again afterwards (with no remembered base). */
struct ScopedServerAddresses
{
    ScopedServerAddresses (const juce::String& makerSiteUrl, const juce::StringArray& baseUrls)
    {
        QVT_Update_Server::setAddressesForTesting (makerSiteUrl, baseUrls);
    }

    ~ScopedServerAddresses() { IsolatedRun::refuseUpdateServers(); }
};
