#pragma once

#include "updates/net/QVT_Web_Request.h"

#include <juce_events/juce_events.h>

#include <functional>

/** Once per start of the standalone application: asks the maker's web server for the newest
    published version of the application and, when it is higher than the running one, offers to
    open the download page. The requests run on the thread "TovinAppUpdater"; the comparison and
    the popup run on the message thread. */
class TovinAppUpdater final : public juce::AsyncUpdater, public juce::Thread
{
public:
    /** What the check does to the world: its popup, the browser and the quit. */
    class Hooks
    {
    public:
        virtual ~Hooks() = default;

        /** Shows an information popup; `onButton` receives the index of the pressed button. */
        virtual void showPopup (const juce::String& title, const juce::String& message,
                                const juce::StringArray& buttons, std::function<void (int)> onButton);

        /** Opens the page in the system's default browser. */
        virtual void openInBrowser (const juce::URL& page);

        /** Quits as the application's own quit request does. */
        virtual void quitApplication();
    };

    /** Builds the addresses from the maker's site and starts the thread. */
    explicit TovinAppUpdater (Hooks& hooks = defaultHooks(), int requestTimeoutMs = 10000);

    /** Ends requests still in flight, waits for the thread and drops a pending result. */
    ~TovinAppUpdater() override;

    static Hooks& defaultHooks();

    /** The running application's version text. */
    static juce::String getApplicationVersion();

    static constexpr const char* versionFolderPath = "/windowsTovinApp/";
    static constexpr const char* downloadPagePath = "/vazirura-windows";

private:
    void run() override;
    void handleAsyncUpdate() override;

    void offerDownload();
    juce::String readLatestVersion();

    const juce::String baseAddress;
    const juce::String versionFileName { "VERSION" };
    juce::String latestVersion; // written by the thread before it posts, read on the message thread
    const juce::URL downloadPage;
    Hooks& hooks;

    QVT_Web_Request siteProbe;
    QVT_Web_Request versionRequest;

    JUCE_DECLARE_NON_COPYABLE (TovinAppUpdater)
};
