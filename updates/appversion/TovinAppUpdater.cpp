/*
 * Fetches a version text from a web server on a background thread and offers a download page when
 * that text compares higher than the running version. The constructor starts the thread; run()
 * logs a probe of the site, stores the fetched text in latestVersion and posts an async update.
 * handleAsyncUpdate() then compares on the message thread and may call offerDownload(). Popup,
 * browser and quit go through Hooks, whose methods can be overridden.
 */
#include "updates/appversion/TovinAppUpdater.h"

#include "app/ApplicationIdentity.h"
#include "app/popups/QVT_Info_Popup.h"
#include "updates/server/QVT_Update_Server.h"
#include "updates/server/QVT_Version_Numbers.h"

namespace
{
constexpr int siteProbeTimeoutMs = 1000;
} // namespace

void TovinAppUpdater::Hooks::showPopup (const juce::String& title, const juce::String& message,
                                        const juce::StringArray& buttons, std::function<void (int)> onButton)
{
    // No opener: the popup shows on the main window's overlay, which then owns it.
    auto* popup = new QVT_Info_Popup (nullptr, 0, title, message, buttons);
    popup->onResult = std::move (onButton);
}

void TovinAppUpdater::Hooks::openInBrowser (const juce::URL& page) { page.launchInDefaultBrowser(); }

void TovinAppUpdater::Hooks::quitApplication()
{
    if (auto* application = juce::JUCEApplicationBase::getInstance())
        application->systemRequestedQuit();
}

TovinAppUpdater::Hooks& TovinAppUpdater::defaultHooks()
{
    static Hooks hooks;
    return hooks;
}

juce::String TovinAppUpdater::getApplicationVersion() { return ApplicationIdentity::version; }

TovinAppUpdater::TovinAppUpdater (Hooks& hooksToUse, int requestTimeoutMs)
    : juce::Thread ("TovinAppUpdater")
    , baseAddress (QVT_Update_Server::getMakerSiteUrl() + versionFolderPath)
    , downloadPage (QVT_Update_Server::getMakerSiteUrl() + downloadPagePath)
    , hooks (hooksToUse)
    , siteProbe ({ siteProbeTimeoutMs, 0 })
    , versionRequest ({ requestTimeoutMs, 5 })
{
    // Started last, because run() uses the addresses and both requests, which must be built by
    // then.
    startThread();
}

TovinAppUpdater::~TovinAppUpdater()
{
    // A quit while the server is silent must not wait for its time-outs.
    signalThreadShouldExit();
    siteProbe.cancel();
    versionRequest.cancel();
    waitForThreadToExit (-1);
    // Comes after the wait: a thread still running could post another update once this one was
    // dropped.
    cancelPendingUpdate();
}

void TovinAppUpdater::run()
{
    // The probe's result just picks a log line; the version request goes out either way.
    if (siteProbe.open (juce::URL (baseAddress)))
        juce::Logger::writeToLog ("[APP UPDATER] Connection to Velto server OK.");
    else
        juce::Logger::writeToLog ("[APP UPDATER] Unable to reach " + baseAddress + ".");

    juce::Logger::writeToLog ("[APP UPDATER] Application Version " + getApplicationVersion());

    latestVersion = readLatestVersion();

    // A thread told to stop may hold the empty result of a cancelled request, so nothing is
    // posted.
    if (!threadShouldExit())
        triggerAsyncUpdate();
}

juce::String TovinAppUpdater::readLatestVersion()
{
    // Only a whole 200 response is a version; an error page's text is not.
    if (!versionRequest.open (juce::URL (baseAddress + versionFileName)) || versionRequest.getStatusCode() != 200)
        return {};

    juce::MemoryOutputStream text;
    char buffer[1024];

    for (int count; (count = versionRequest.read (buffer, (int) sizeof (buffer))) > 0;)
        text.write (buffer, (size_t) count);

    // The loop above ends both at the end of the text and on a broken connection; a partly read
    // version must not be compared.
    if (versionRequest.broke())
        return {};

    return text.toString().trim();
}

void TovinAppUpdater::handleAsyncUpdate()
{
    // Empty after a failed request, a status other than 200, a broken transfer or a blank file.
    if (latestVersion.isEmpty())
    {
        juce::Logger::writeToLog ("[APP UPDATER] Get App version error!");
        return;
    }

    juce::Logger::writeToLog ("[APP UPDATER] Application Version " + getApplicationVersion());
    juce::Logger::writeToLog ("[APP UPDATER] Latest App version: " + latestVersion);

    if (QVT_Version_Numbers::compareApplicationVersions (latestVersion, getApplicationVersion()) > 0)
        offerDownload();
}

void TovinAppUpdater::offerDownload()
{
    // The callback copies the page but refers to the hooks, so the hooks must live as long as the
    // popup can be answered.
    hooks.showPopup ("Update Available!",
                     "There is a new version of VAZIRura available.\nWould you like to download it now?",
                     { "OK", "Cancel" },
                     [&hooksToUse = hooks, page = downloadPage] (int button)
                     {
                         // Button 0 is "OK"; "Cancel" is 1.
                         if (button != 0)
                             return;

                         hooksToUse.openInBrowser (page);
                         hooksToUse.quitApplication();
                     });
}
