/*
 * Runs the application's update check against a local server and watches it through its log lines
 * and its hooks. Creating an updater starts the check; the test then pumps the message thread
 * until a line reports either the latest version or an error. One set of hooks records the popup
 * in place of showing it, the other lets the real popup appear so that its buttons can be clicked.
 * In both, the browser launch and the quit are only written to a list.
 */
#include "updates/appversion/TovinAppUpdater.h"

#include "app/popups/QVT_Info_Popup.h"
#include "app/popups/QVT_Popup_Manager.h"

#include "support/LogCapture.h"
#include "support/LoopbackHttpServer.h"
#include "support/MessagePump.h"
#include "support/ScopedServerAddresses.h"
#include "updates/UpdateTestSupport.h"

#include <gtest/gtest.h>

namespace
{
const juce::String versionPath ("/windowsTovinApp/VERSION");

/** The real popup; the browser launch and the quit are only recorded. */
struct RecordingHooks : public TovinAppUpdater::Hooks
{
    void openInBrowser (const juce::URL& page) override { actions.add ("browser " + page.toString (true)); }
    void quitApplication() override { actions.add ("quit"); }

    juce::StringArray actions;
};

/** Records the popup instead of showing it. */
struct PopupRecordingHooks final : public RecordingHooks
{
    // The callback is dropped, so no button is ever chosen and the list of actions has to stay
    // empty.
    void showPopup (const juce::String& title, const juce::String& message, const juce::StringArray& buttons,
                    std::function<void (int)>) override
    {
        popups.add (title + "|" + message + "|" + buttons.joinIntoString (","));
    }

    juce::StringArray popups;
};

struct AppUpdaterFixture : public ::testing::Test
{
    LoopbackHttpServer server;
    // Needs the server's address, so it must be declared after the server. Members are destroyed
    // in reverse, which restores the real addresses before the server goes.
    ScopedServerAddresses addresses { server.getBaseUrl(), {} };
    LogCapture log;

    /** Runs one check to its end on the message thread, as `watched` sees it. */
    static void runCheck (TovinAppUpdater::Hooks& hooks, const LogCapture& watched)
    {
        // Lives only until this function returns, so whatever happens after a check, such as a
        // click in the popup, happens without the updater.
        TovinAppUpdater updater (hooks);
        // A check ends with one of two lines, and waiting for both outcomes lets a wrong one fail
        // at once in the caller instead of running into the timeout.
        ASSERT_TRUE (pumpMessagesUntil (
            [&]
            {
                return !watched.linesStartingWith ("[APP UPDATER] Latest App version: ").isEmpty() ||
                       watched.contains ("[APP UPDATER] Get App version error!");
            }));
    }
};

struct LatestCase
{
    const char* versionFile;
    bool offered;
};

TEST_F (AppUpdaterFixture, OffersTheDownloadOnlyForAHigherVersion)
{
    // The cases below are chosen around 2.8.7, so they mean nothing once the application's own
    // version changes.
    ASSERT_EQ (TovinAppUpdater::getApplicationVersion(), "2.8.7");

    // Parts compare as numbers: 2.8.10 is offered because 10 is above 7, while 2.8 falls short of
    // 2.8.7. A leading letter, as in v3.0, gets no offer.
    const LatestCase cases[] = {
        { "2.9.0", true },  { "3", true },    { "2.8.7", false },    { "1.9.9", false },
        { "2.8.10", true }, { "2.8", false }, { "2.9.0\r\n", true }, { "2.8.8\r\n", true },
        { "v3.0", false },  { "10.0", true }, { " 2.8.7\n", false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.versionFile).quoted());
        // A fresh capture for each case, since a line left from the case before would end the wait
        // too early.
        LogCapture caseLog;
        server.serveText (versionPath, c.versionFile);
        PopupRecordingHooks hooks;

        runCheck (hooks, caseLog);

        // The version is logged without its surrounding white space: "2.9.0\r\n" appears as 2.9.0.
        EXPECT_TRUE (caseLog.contains ("[APP UPDATER] Latest App version: " + juce::String (c.versionFile).trim()));
        EXPECT_EQ (hooks.popups.size(), c.offered ? 1 : 0);
        EXPECT_TRUE (hooks.actions.isEmpty());
    }
}

TEST_F (AppUpdaterFixture, NoVersionMeansAnErrorLineAndNoPopup)
{
    // Each step replaces the route set by the one before, so they can share one server.
    const std::function<void()> serve[] = {
        [&] { server.serveText (versionPath, ""); },
        [&] { server.serveText (versionPath, "\r\n"); },
        [&] { server.serveStatus (versionPath, 404); }, // an error page is not a version
        [&]
        {
            LoopbackHttpServer::Response cut;
            cut.body = bytesOf ("3.0");
            // Three bytes arrive where ten were announced. The text 3.0 would beat 2.8.7, so a
            // popup here would mean that a cut-off answer was believed.
            cut.announcedLength = 10;
            server.setRoute (versionPath, cut);
        },
    };

    for (const auto& prepare : serve)
    {
        LogCapture caseLog;
        prepare();
        PopupRecordingHooks hooks;

        runCheck (hooks, caseLog);

        EXPECT_TRUE (caseLog.contains ("[APP UPDATER] Get App version error!"));
        EXPECT_TRUE (hooks.popups.isEmpty());
    }
}

TEST_F (AppUpdaterFixture, LogsTheSiteCheckAndTheVersions)
{
    server.serveText (versionPath, "2.8.7");
    PopupRecordingHooks hooks;

    runCheck (hooks, log);

    // Compares the complete list, so order and repeats matter: the application's version is
    // expected twice.
    EXPECT_EQ (
        log.linesStartingWith ("[APP UPDATER]"),
        juce::StringArray ({ "[APP UPDATER] Connection to Velto server OK.", "[APP UPDATER] Application Version 2.8.7",
                             "[APP UPDATER] Application Version 2.8.7", "[APP UPDATER] Latest App version: 2.8.7" }));
    // The site's page is asked for first, then the version file, and nothing else.
    EXPECT_EQ (server.getRequestedPaths(), juce::StringArray ("/windowsTovinApp/", versionPath));
}

TEST (AppUpdater, AnUnreachableSiteIsLoggedAndTheVersionFileStillAsked)
{
    const auto site = LoopbackHttpServer::refusingUrl();
    ScopedServerAddresses addresses (site, {});
    LogCapture log;
    PopupRecordingHooks hooks;

    TovinAppUpdater updater (hooks);
    // This line can only come from the version step, so it shows that the failed site check did
    // not end the run.
    ASSERT_TRUE (pumpMessagesUntil ([&] { return log.contains ("[APP UPDATER] Get App version error!"); }));

    EXPECT_TRUE (log.contains ("[APP UPDATER] Unable to reach " + site + "/windowsTovinApp/."));
    EXPECT_TRUE (hooks.popups.isEmpty());
}

TEST_F (AppUpdaterFixture, QuittingWhileTheServerIsSilentDoesNotWait)
{
    LoopbackHttpServer::Response silent;
    // The site check is the first request, so the updater hangs there and never gets to the
    // version file.
    silent.neverAnswer = true;
    server.setRoute ("/windowsTovinApp/", silent);
    PopupRecordingHooks hooks;

    const auto start = juce::Time::getMillisecondCounter();
    {
        // The inner scope destroys the updater while its request is still open, so the measured
        // time includes the destructor.
        TovinAppUpdater updater (hooks);
        // Without this wait the updater could be gone before its request was even sent, and the
        // test would prove nothing.
        ASSERT_TRUE (pumpMessagesUntil ([&] { return server.countRequests ("/windowsTovinApp/") == 1; }));
    }
    EXPECT_LT (juce::Time::getMillisecondCounter() - start, 900u);

    // Delivers messages still queued by the destroyed updater; a late result would show up in the
    // log or as a popup.
    pumpPendingMessages();
    EXPECT_TRUE (log.linesStartingWith ("[APP UPDATER] Latest").isEmpty());
    EXPECT_TRUE (hooks.popups.isEmpty());
}

//==============================================================================
struct PopupCase
{
    int button;
    bool downloads;
};

TEST_F (AppUpdaterFixture, ThePopupsOkOpensTheDownloadPageAndQuitsAndCancelDoesNothing)
{
    QVT_Popup_Manager overlay;
    overlay.setBounds (0, 0, 1440, 810);
    // Must come before the check, because the real popup is looked for in this overlay.
    overlay.setMainWindowOverlay();
    server.serveText (versionPath, "2.9");

    for (const auto& c : { PopupCase { 0, true }, PopupCase { 1, false } })
    {
        SCOPED_TRACE (c.button);
        // Outlives the updater on purpose: the click comes after runCheck has returned, and its
        // actions still land here.
        RecordingHooks hooks;
        LogCapture caseLog;
        runCheck (hooks, caseLog);

        ASSERT_EQ (overlay.getNumPopups(), 1);
        auto* popup = dynamic_cast<QVT_Info_Popup*> (overlay.getPopup (0));
        ASSERT_NE (popup, nullptr);
        EXPECT_EQ (popup->getTitleLabel().getText(), "Update Available!");
        EXPECT_EQ (popup->getMessageLabel().getText(),
                   "There is a new version of VAZIRura available.\nWould you like to download it now?");
        ASSERT_EQ (popup->getNumButtons(), 2);
        EXPECT_EQ (popup->getButton (0)->getButtonText(), "OK");
        EXPECT_EQ (popup->getButton (1)->getButtonText(), "Cancel");

        popup->getButton (c.button)->triggerClick();
        // triggerClick only posts the click, so messages must be pumped before the popup closes.
        // An empty overlay also lets the next round count one popup again.
        ASSERT_TRUE (pumpMessagesUntil ([&] { return overlay.getNumPopups() == 0; }));

        // The browser has to open before the quit, as the list is compared in order.
        const auto expected = c.downloads ? juce::StringArray ("browser " + server.urlFor ("/vazirura-windows"), "quit")
                                          : juce::StringArray();
        EXPECT_EQ (hooks.actions, expected);
    }
}
} // namespace
