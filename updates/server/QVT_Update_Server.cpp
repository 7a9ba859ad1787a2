/*
 * Keeps the addresses, the probe and the last base that answered in one state shared by the whole
 * program, and searches for a base by probing one after another. A base found by one caller is
 * therefore the first one tried for the next. There is no lock around that state, so the calls
 * must stay on one thread.
 */
#include "updates/server/QVT_Update_Server.h"

#include "updates/net/QVT_Update_Url_Checker.h"

namespace
{
bool probeWithUrlChecker (const juce::String& address) { return QVT_Update_Url_Checker (address).isReachable(); }

struct ServerAddresses
{
    // Must stay declared before `baseUrls`, whose initialiser reads it.
    juce::String makerSiteUrl = juce::String ("https://") + QVT_Update_Server::makerWebHost;
    juce::StringArray baseUrls { makerSiteUrl + "/update-server",
                                 juce::String ("https://") + QVT_Update_Server::secondUpdateHost };
    QVT_Update_Server::Probe probe = probeWithUrlChecker;
    juce::String rememberedBaseUrl;
};

ServerAddresses& addresses()
{
    static ServerAddresses instance;
    return instance;
}
} // namespace

juce::String QVT_Update_Server::getMakerSiteUrl() { return addresses().makerSiteUrl; }

juce::StringArray QVT_Update_Server::getBuiltInBaseUrls() { return addresses().baseUrls; }

juce::String QVT_Update_Server::getRememberedBaseUrl() { return addresses().rememberedBaseUrl; }

bool QVT_Update_Server::checkUpdateServerReachable()
{
    auto& state = addresses();

    if (state.rememberedBaseUrl.isNotEmpty())
    {
        if (state.probe (state.rememberedBaseUrl))
            return true;

        juce::Logger::writeToLog ("[FW UPDATER] Unable to reach " + state.rememberedBaseUrl + ", trying others.");
    }

    // A remembered base that just failed is not skipped here, so with both built-in bases silent
    // three probes run, each with the checker's default wait of up to 5 seconds.
    for (const auto& base : state.baseUrls)
    {
        if (state.probe (base))
        {
            juce::Logger::writeToLog ("[FW UPDATER] Connection to Velto update server OK (" + base + ")");
            state.rememberedBaseUrl = base;
            return true;
        }

        juce::Logger::writeToLog ("[FW UPDATER] Unable to reach " + base);
    }

    return false;
}

void QVT_Update_Server::setAddressesForTesting (const juce::String& makerSiteUrl, const juce::StringArray& baseUrls)
{
    auto& state = addresses();
    state.makerSiteUrl = makerSiteUrl;
    state.baseUrls = baseUrls;
    state.rememberedBaseUrl = {};
}

void QVT_Update_Server::setProbeForTesting (Probe probe)
{
    // Calling an empty `std::function` throws, so a null probe selects the default one instead.
    addresses().probe = probe != nullptr ? std::move (probe) : Probe (probeWithUrlChecker);
}

void QVT_Update_Server::restoreDefaultsForTesting() { addresses() = ServerAddresses(); }
