#pragma once

#include "updates/net/QVT_Web_Request.h"

#include <juce_events/juce_events.h>

#include <list>

/** Fetches a list of files on its own thread ("QVT_Download_Thread") and reports each result to
    one listener on the message thread, in order. It knows nothing of what the files mean: it takes
    addresses, delivers whole files, and stops a list at its first failure.

    A file counts as whole only when the response was 200, the transfer did not break off, and the
    bytes received match the announced length (any count when none was announced). */
class QVT_File_Downloader final : private juce::Thread, private juce::AsyncUpdater
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;

        /** The list ran empty (after its last file, or after a failure dropped the rest). */
        virtual void allDownloadsComplete() {}

        /** One file arrived whole; the data is the listener's from now on. */
        virtual void downloadComplete (const juce::URL& address, juce::MemoryBlock data) = 0;

        /** One file failed; `statusCode` is the response's, 0 when no response came. The rest of
            its list is dropped without reports of their own. */
        virtual void downloadFailed (const juce::URL& address, int statusCode) = 0;
    };

    /** `timeoutMs` bounds the connection and any stall of a body. */
    explicit QVT_File_Downloader (int timeoutMs = 10000);

    /** Stops a download in flight at once; no result is delivered afterwards. */
    ~QVT_File_Downloader() override;

    /** Set right after construction, before the first download; nullptr stops delivery. */
    void setListener (Listener* newListener);

    /** Queues the addresses behind any still queued and starts fetching. May be called from inside
        a listener callback. */
    void addDownloads (const juce::StringArray& addresses);

    static constexpr int chunkSize = 65536;

    /** True while any downloader's list still runs or its end is not yet reported: a test that
        drives time waits on this for the download thread instead of outrunning it. */
    static bool anyBusy();

private:
    struct Result
    {
        enum class Kind
        {
            complete,
            failed,
            allComplete
        };

        Kind kind;
        juce::URL address;
        juce::MemoryBlock data;
        int statusCode = 0;
    };

    void run() override;
    void handleAsyncUpdate() override;

    /** Fetches one file; true when it arrived whole. */
    bool fetch (const juce::URL& address, juce::MemoryBlock& data, int& statusCode);

    /** Under the lock: queues a result for the message thread. */
    void post (Result result);

    Listener* listener = nullptr;
    QVT_Web_Request request;

    // Lists, which take no memory while empty: an update engine, with its downloaders, is made
    // with every device and every reset of one, and most never download.
    juce::CriticalSection lock; // guards the queues and `runActive`
    std::list<juce::URL> addressQueue;
    std::list<Result> resultQueue;
    bool runActive = false;
    /** Lists started whose end has not reached the message thread yet (message thread only). */
    int unreportedLists = 0;

    JUCE_DECLARE_WEAK_REFERENCEABLE (QVT_File_Downloader)
    JUCE_DECLARE_NON_COPYABLE (QVT_File_Downloader)
};
