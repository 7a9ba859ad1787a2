#include "updates/checker/QVT_Update_Checker.h"

#include "core/trees/QVT_Tree_Templates.h"

#include "support/LoopbackHttpServer.h"
#include "support/ManualClock.h"
#include "support/MessagePump.h"

#include <gtest/gtest.h>

namespace
{
const juce::Identifier stateId ("State");

/** One instrument's tree, an update server with its version file, and a checker on driven time. */
struct UpdateCheckerFixture : public ::testing::Test
{
    ManualClock clock; // declared first: the checker's timer must go before the clock
    LoopbackHttpServer server;
    juce::ValueTree device = QVT_Tree_Templates::createDeviceTemplate();
    juce::ValueTree discovery = device.getChildWithName ("Discovery");
    juce::ValueTree updater = device.getChildWithName ("Updater");
    QVT_Update_Checker checker { device, clock };
    const juce::String versionUrl = server.urlFor ("/Zelka_8/release/VERSION");

    /** The latest version starts as "pending", so that a check that leaves it alone shows. */
    void setUpInstrument (const juce::String& version, const juce::String& state = "Running")
    {
        discovery.setProperty ("LatestVersion", "pending", nullptr);
        discovery.setProperty ("Version", version, nullptr);
        discovery.setProperty (stateId, state, nullptr);
    }

    juce::String latest() const { return discovery["LatestVersion"].toString(); }
    juce::String updaterState() const { return updater[stateId].toString(); }
    int versionRequests() const { return server.countRequests ("/Zelka_8/release/VERSION"); }

    /** Runs one check and waits until the latest version reads `expected`. One expected to stay as
        it was (a file without a version) is given a moment to change, which it must not. */
    void check (const juce::String& expected)
    {
        const auto before = latest();
        const auto requests = versionRequests();
        checker.checkLatestVersion (versionUrl);
        ASSERT_TRUE (pumpMessagesUntil ([&] { return versionRequests() > requests; }));
        // Under load the answer can take longer than any short grace: wait for the change itself.
        pumpMessagesUntil ([&] { return latest() == expected && expected != before; }, expected == before ? 300 : 5000);
    }
};

struct LatestVersionCase
{
    const char* installed;
    const char* versionFile;
    const char* latest;
    bool primes;
};

TEST_F (UpdateCheckerFixture, KeepsTheLatestVersionAndPrimesAnIdleEngineHalfASecondLater)
{
    const LatestVersionCase cases[] = {
        { "1.9", "1.10\n", "1.10", true }, // numbers, not text
        { "1.2", "1-4", "1.4", true },     // a hyphenated file
        { "1.2", "2.10.3", "2.10", true }, // only major and minor
        { "1-9", "1.9", "1.9", false },    // equal once the hyphen is a point
        { "2.0", "1.12", "1.12", false },
        { "-", "1.0", "1.0", false },            // the instrument's version is not known yet
        { "1.0", "beta 2.0", "pending", false }, // no leading version: left as it was
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.installed) + " against " + c.versionFile);
        updater.setProperty (stateId, "Waiting", nullptr);
        setUpInstrument (c.installed);
        server.serveText ("/Zelka_8/release/VERSION", c.versionFile);

        check (c.latest);
        EXPECT_EQ (latest(), c.latest);
        EXPECT_EQ (discovery["FirmwareVersionFile"].toString(), "VERSION");

        clock.advance (QVT_Update_Checker::primeDelayMs - 1);
        EXPECT_EQ (updaterState(), "Waiting");
        clock.advance (1);
        EXPECT_EQ (updaterState(), c.primes ? "Primed" : "Waiting");
    }
}

TEST_F (UpdateCheckerFixture, ChecksOnlyWhileTheInstrumentIsRunning)
{
    setUpInstrument ("1.0", "Connecting");
    server.serveText ("/Zelka_8/release/VERSION", "2.0");

    checker.checkLatestVersion (versionUrl);
    pumpPendingMessages();

    EXPECT_TRUE (server.getRequestedPaths().isEmpty());
    EXPECT_EQ (discovery["FirmwareVersionFile"].toString(), "");
    EXPECT_EQ (latest(), "pending");
}

TEST_F (UpdateCheckerFixture, PrimesOnlyAnEngineThatIsWaitingWhenTheTimerFires)
{
    setUpInstrument ("1.0");
    server.serveText ("/Zelka_8/release/VERSION", "1.1");
    check ("1.1");

    updater.setProperty (stateId, "Downloading firmware files...", nullptr);
    clock.advance (QVT_Update_Checker::primeDelayMs);
    EXPECT_EQ (updaterState(), "Downloading firmware files...");

    // Back to idle, a new instrument version that is still older primes again.
    updater.setProperty (stateId, "Waiting", nullptr);
    discovery.setProperty ("Version", "1.0.1", nullptr);
    clock.advance (QVT_Update_Checker::primeDelayMs);
    EXPECT_EQ (updaterState(), "Primed");

    // A version that caught up primes nothing.
    updater.setProperty (stateId, "Waiting", nullptr);
    discovery.setProperty ("Version", "1.1", nullptr);
    clock.advance (QVT_Update_Checker::primeDelayMs * 4);
    EXPECT_EQ (updaterState(), "Waiting");
}

TEST_F (UpdateCheckerFixture, AFailedDownloadForgetsTheLatestVersion)
{
    setUpInstrument ("1.0");
    server.serveText ("/Zelka_8/release/VERSION", "1.1");
    check ("1.1");
    ASSERT_EQ (latest(), "1.1");
    clock.advance (QVT_Update_Checker::primeDelayMs);
    updater.setProperty (stateId, "Waiting", nullptr);

    server.serveStatus ("/Zelka_8/release/VERSION", 404);
    check ("-");
    EXPECT_EQ (latest(), "-");

    discovery.setProperty ("Version", "0.9", nullptr);
    clock.advance (QVT_Update_Checker::primeDelayMs * 4);
    EXPECT_EQ (updaterState(), "Waiting");
}
} // namespace
