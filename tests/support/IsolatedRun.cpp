#include "IsolatedRun.h"

#include "LoopbackHttpServer.h"
#include "ScratchFolder.h"
#include "updates/net/QVT_Update_Url_Checker.h"
#include "updates/server/QVT_Update_Server.h"

#include <cstdlib>

namespace
{
constexpr const char* homeVariable = "HOME";
}

ScopedHome::ScopedHome()
    : home (scratchFolder().getChildFile ("vaz_home_" + juce::Uuid().toString()))
{
    // The framework finds the application data folder under the home folder on every call.
    if (const auto* current = std::getenv (homeVariable))
    {
        previousHome = current;
        hadHome = true;
    }

    home.createDirectory();
    setenv (homeVariable, home.getFullPathName().toRawUTF8(), 1);
}

ScopedHome::~ScopedHome()
{
    if (hadHome)
        setenv (homeVariable, previousHome.toRawUTF8(), 1);
    else
        unsetenv (homeVariable);

    home.deleteRecursively();
}

IsolatedRun::IsolatedRun() { refuseUpdateServers(); }

void IsolatedRun::refuseUpdateServers()
{
    // Every device probes for an update server; here the only one refuses. Nothing listens at its
    // address, so its probe answers at once, as the real one would after a thread and a refused
    // connection: that wait, once for each device a suite built, was a third of the GUI suites'
    // time. Any other address (a test's own loopback server) gets the real probe. Tests of the
    // update path serve their own on the loopback address.
    const auto refusing = LoopbackHttpServer::refusingUrl();
    QVT_Update_Server::setAddressesForTesting (refusing, { refusing });
    QVT_Update_Server::setProbeForTesting (
        [refusing] (const juce::String& address)
        { return address != refusing && QVT_Update_Url_Checker (address).isReachable(); });
}
