#pragma once

#include <juce_core/juce_core.h>

#include <functional>

/** Where the maker's update server and web site are, and which update-server base answered last.

    The addresses are fixed: users have no setting for them. Only tests point them elsewhere (a
    loopback server), through the `...ForTesting` calls. Everything here runs on the message thread. */
class QVT_Update_Server
{
public:
    /** The maker's web server: the update server's first base, the application-version file and the
        download page. */
    static constexpr const char* makerWebHost = "www.velto.example";

    /** The second update host. */
    static constexpr const char* secondUpdateHost = "update.velto.example";

    /** "https://" + the maker's web host, without a trailing slash. */
    static juce::String getMakerSiteUrl();

    /** The update-server bases, in the order they are tried. Both are HTTPS: firmware never comes
        over a connection that anyone on the way could alter. */
    static juce::StringArray getBuiltInBaseUrls();

    /** The base that answered last, shared by every update engine and the main menu; empty until
        one answered. */
    static juce::String getRememberedBaseUrl();

    /** True when a base answers: the remembered one first, then the built-in ones in order. The
        first that answers is remembered; when none does, the remembered base stays as it was.
        Blocks for as long as the probes take. */
    static bool checkUpdateServerReachable();

    /** Tells whether one address answers; the default opens it with a `QVT_Update_Url_Checker`. */
    using Probe = std::function<bool (const juce::String& address)>;

    //==============================================================================
    /** Tests only: replaces the built-in bases and the maker's site address, and forgets the
        remembered base. */
    static void setAddressesForTesting (const juce::String& makerSiteUrl, const juce::StringArray& baseUrls);

    /** Tests only: replaces the probe (for instance with one that answers at once). */
    static void setProbeForTesting (Probe probe);

    /** Tests only: the real addresses and probe again, and no remembered base. */
    static void restoreDefaultsForTesting();
};
