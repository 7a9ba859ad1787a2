#include "IsolatedRun.h"

#include "LoopbackHttpServer.h"
#include "updates/server/QVT_Update_Server.h"

#include <cstdlib>

namespace
{
constexpr const char* homeVariable = "HOME";
}

IsolatedRun::IsolatedRun()
    : home (juce::File::getSpecialLocation (juce::File::tempDirectory)
                .getChildFile ("vaz_home_" + juce::Uuid().toString()))
{
    refuseUpdateServers();

    // The framework finds the application data folder under the home folder on every call.
    if (const auto* current = std::getenv (homeVariable))
    {
        previousHome = current;
        hadHome = true;
    }

    home.createDirectory();
    setenv (homeVariable, home.getFullPathName().toRawUTF8(), 1);
}

void IsolatedRun::refuseUpdateServers()
{
    // Every device probes for an update server; here the only one refuses at once. Tests of the
    // update path serve their own on the loopback address.
    QVT_Update_Server::setAddressesForTesting (LoopbackHttpServer::refusingUrl(),
                                               { LoopbackHttpServer::refusingUrl() });
    QVT_Update_Server::setProbeForTesting (nullptr);
}

IsolatedRun::~IsolatedRun()
{
    if (hadHome)
        setenv (homeVariable, previousHome.toRawUTF8(), 1);
    else
        unsetenv (homeVariable);

    home.deleteRecursively();
}
