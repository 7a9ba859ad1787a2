/*
 * Tests two layers: the probe that tells whether an address answers at all, and the server choice
 * that tries several base addresses and remembers the one that worked. The probe tests use a local
 * server that can answer, redirect, refuse or stay silent. The choice tests list a refusing base
 * ahead of an answering one, and read the outcome from the remembered base, the log and the
 * request counts.
 */
#include "support/IsolatedRun.h"
#include "updates/net/QVT_Update_Url_Checker.h"
#include "updates/server/QVT_Update_Server.h"

#include "support/LogCapture.h"
#include "support/LoopbackHttpServer.h"
#include "support/ScopedServerAddresses.h"

#include <gtest/gtest.h>

namespace
{
struct ProbeCase
{
    const char* name;
    // A function rather than a string, because the server's address is known only once the case
    // has created its server, and some cases must set a route first.
    std::function<juce::String (LoopbackHttpServer&)> address;
    bool reachable;
};

TEST (UpdateUrlChecker, AnyResponseCountsAndNothingElseDoes)
{
    const ProbeCase cases[] = {
        { "200",
          [] (auto& s)
          {
              s.serveText ("/u", "hello");
              return s.urlFor ("/u");
          },
          true },
        { "404 is still an answer", [] (auto& s) { return s.urlFor ("/missing"); }, true },
        { "500 is still an answer",
          [] (auto& s)
          {
              s.serveStatus ("/u", 500);
              return s.urlFor ("/u");
          },
          true },
        { "refused", [] (auto&) { return LoopbackHttpServer::refusingUrl ("/u"); }, false },
        { "plain HTTP elsewhere is not even tried", [] (auto&) { return juce::String ("http://www.velto.example/u"); },
          false },
        { "not a web address", [] (auto&) { return juce::String ("file:///etc/hostname"); }, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // New for each case, so the route "/u" of one case cannot answer for the next.
        LoopbackHttpServer server;
        const auto address = c.address (server);
        LogCapture log;

        EXPECT_EQ (QVT_Update_Url_Checker (address).isReachable(), c.reachable);
        EXPECT_TRUE (log.contains ("[URL CHECK] Checking " + address));
        EXPECT_TRUE (log.contains (c.reachable ? "[URL CHECK] OK" : "[URL CHECK] Failed to open URL"));
    }
}

TEST (UpdateUrlChecker, ARedirectIsAnAnswerAndIsNotFollowed)
{
    LoopbackHttpServer server;
    server.serveRedirect ("/moved", "/target");
    server.serveText ("/target", "x");

    EXPECT_TRUE (QVT_Update_Url_Checker (server.urlFor ("/moved")).isReachable());
    // Had the redirect been followed, "/target" would be listed here too.
    EXPECT_EQ (server.getRequestedPaths(), juce::StringArray ({ "/moved" }));
}

TEST (UpdateUrlChecker, ASilentServerIsUnreachableOnceTheWaitRunsOut)
{
    LoopbackHttpServer server;
    LoopbackHttpServer::Response silent;
    silent.neverAnswer = true;
    server.setRoute ("/silent", silent);

    const auto start = juce::Time::getMillisecondCounter();
    {
        // The inner scope puts the probe's destructor inside the measured time, along with the
        // wait itself.
        QVT_Update_Url_Checker probe (server.urlFor ("/silent"), { 1000, 100 });
        EXPECT_FALSE (probe.isReachable());
    }
    // The caller waits out the probe's limit, and its destruction ends the attempt still running.
    EXPECT_LT (juce::Time::getMillisecondCounter() - start, 900u);
}

//==============================================================================
struct ServerFixture : public ::testing::Test
{
    LoopbackHttpServer server;
    // The order of these members matters: the addresses are built from the server and both
    // strings. The refusing base stands first, so that the first check has to move past it.
    const juce::String refused = LoopbackHttpServer::refusingUrl ("/update-server");
    const juce::String answering = server.urlFor ("/update-server");
    ScopedServerAddresses addresses { server.getBaseUrl(), { refused, answering } };
    LogCapture log;

    juce::StringArray updaterLines() const { return log.linesStartingWith ("[FW UPDATER]"); }
};

TEST_F (ServerFixture, TheFirstAnsweringBaseIsRememberedAndTriedFirstNextTime)
{
    EXPECT_TRUE (QVT_Update_Server::checkUpdateServerReachable());
    EXPECT_EQ (QVT_Update_Server::getRememberedBaseUrl(), answering);
    EXPECT_EQ (updaterLines(),
               juce::StringArray ("[FW UPDATER] Unable to reach " + refused,
                                  "[FW UPDATER] Connection to Velto update server OK (" + answering + ")"));

    // The remembered base answers: nothing else is probed and nothing is written.
    EXPECT_TRUE (QVT_Update_Server::checkUpdateServerReachable());
    EXPECT_EQ (updaterLines().size(), 2);
    // Three probes over two checks: the refusing base and the answering one, then only the
    // remembered one. Two of them reached the server, as the next line counts.
    EXPECT_EQ (log.linesStartingWith ("[URL CHECK] Checking ").size(), 3);
    EXPECT_EQ (server.countRequests ("/update-server"), 2);
}

TEST_F (ServerFixture, WhenNothingAnswersTheRememberedBaseStays)
{
    // Runs with the real probe, so that a base is remembered before the probe is replaced by one
    // that always fails.
    ASSERT_TRUE (QVT_Update_Server::checkUpdateServerReachable());

    int probes = 0;
    QVT_Update_Server::setProbeForTesting (
        [&] (const juce::String&)
        {
            ++probes;
            return false;
        });

    EXPECT_FALSE (QVT_Update_Server::checkUpdateServerReachable());
    // The answering base is probed twice, once as the remembered one and again in its place in the
    // list.
    EXPECT_EQ (probes, 3); // the remembered base, then both built-in ones
    EXPECT_EQ (QVT_Update_Server::getRememberedBaseUrl(), answering);
    EXPECT_TRUE (log.contains ("[FW UPDATER] Unable to reach " + answering + ", trying others."));
}

TEST (UpdateServer, TheBuiltInBasesAreSecure)
{
    // From here to the last line the built-in addresses are in force, so the test only reads them
    // and contacts nothing. The checks are EXPECT, not ASSERT, since a failure must not skip that
    // last call.
    QVT_Update_Server::restoreDefaultsForTesting();

    EXPECT_EQ (QVT_Update_Server::getBuiltInBaseUrls(),
               juce::StringArray ({ "https://www.velto.example/update-server", "https://update.velto.example" }));
    EXPECT_EQ (QVT_Update_Server::getMakerSiteUrl(), "https://www.velto.example");
    // Restoring the defaults also clears a base remembered by an earlier test.
    EXPECT_TRUE (QVT_Update_Server::getRememberedBaseUrl().isEmpty());

    IsolatedRun::refuseUpdateServers();
}
} // namespace
