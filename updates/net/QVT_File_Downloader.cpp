/*
 * Downloads queued addresses one after another on a worker thread and hands the results to the
 * listener on the message thread. `addDownloads` fills the address queue and starts a run if none
 * is active; `run` fetches each file and posts its result; `handleAsyncUpdate` empties the result
 * queue and makes the callbacks. One lock guards both queues and `runActive`, and it is not held
 * while fetching or calling the listener.
 */
#include "updates/net/QVT_File_Downloader.h"

#include <atomic>

namespace
{
// Shared by all downloaders in the process; each adds its started runs and takes them off again,
// at the latest in its destructor.
std::atomic<int> busyLists { 0 };
}

bool QVT_File_Downloader::anyBusy() { return busyLists.load() > 0; }

QVT_File_Downloader::QVT_File_Downloader (int timeoutMs)
    : juce::Thread ("QVT_Download_Thread")
    , request ({ timeoutMs, 5 })
{
}

QVT_File_Downloader::~QVT_File_Downloader()
{
    // Closing the connection makes a blocked read return; waiting for the thread (rather than
    // killing it after a fixed time) leaves nothing running on a half-destroyed object.
    signalThreadShouldExit();
    request.cancel();
    waitForThreadToExit (-1);
    // Only after the thread has ended, because `run` could otherwise trigger another update.
    cancelPendingUpdate();
    busyLists -= unreportedLists;
}

void QVT_File_Downloader::setListener (Listener* newListener) { listener = newListener; }

void QVT_File_Downloader::addDownloads (const juce::StringArray& addresses)
{
    bool mustStart = false;
    {
        const juce::ScopedLock sl (lock);

        for (const auto& address : addresses)
            addressQueue.emplace_back (address);

        // Addresses added during an active run join it, so both calls share a single
        // `allDownloadsComplete`. An empty list given to an idle downloader still starts a run,
        // which reports just that end.
        mustStart = !runActive;
        runActive = true;
    }

    if (mustStart)
    {
        ++unreportedLists;
        ++busyLists;
        // The previous run has already given up the lock for good; let its thread finish leaving.
        waitForThreadToExit (-1);
        startThread();
    }
}

void QVT_File_Downloader::run()
{
    for (;;)
    {
        juce::URL address;
        {
            const juce::ScopedLock sl (lock);

            if (threadShouldExit())
                return;

            // Finding the queue empty and clearing `runActive` happen under one hold of the lock.
            // Otherwise an address added in between would start no run and never be fetched.
            if (addressQueue.empty())
            {
                post ({ Result::Kind::allComplete, {}, {}, 0 });
                runActive = false;
                return;
            }

            address = std::move (addressQueue.front()); // copy-assigning a URL trips UBSan inside the framework
            addressQueue.pop_front();
        }

        juce::MemoryBlock data;
        int statusCode = 0;
        const auto whole = fetch (address, data, statusCode);

        const juce::ScopedLock sl (lock);

        // Checked before the result, so that a fetch cut short by the destructor is not posted as
        // a failure.
        if (threadShouldExit())
            return;

        if (!whole)
        {
            // This also drops addresses that later `addDownloads` calls added to the same run.
            addressQueue.clear();
            post ({ Result::Kind::failed, address, {}, statusCode });
            post ({ Result::Kind::allComplete, {}, {}, 0 });
            runActive = false;
            return;
        }

        post ({ Result::Kind::complete, address, std::move (data), statusCode });
    }
}

bool QVT_File_Downloader::fetch (const juce::URL& address, juce::MemoryBlock& data, int& statusCode)
{
    const auto responded = request.open (address);
    statusCode = request.getStatusCode();

    if (!responded || statusCode != 200)
        return false;

    juce::MemoryOutputStream received (data, false);
    juce::HeapBlock<char> chunk (chunkSize);

    for (;;)
    {
        const auto count = request.read (chunk.get(), chunkSize);

        if (count <= 0 || threadShouldExit())
            break;

        received.write (chunk.get(), (size_t) count);
    }

    // Trims the block to the bytes written; it may have grown larger, and the size comparison
    // below would then fail.
    received.flush();
    const auto announced = request.getAnnouncedLength();
    return !request.broke() && !threadShouldExit() && (announced < 0 || announced == (juce::int64) data.getSize());
}

void QVT_File_Downloader::post (Result result)
{
    resultQueue.push_back (std::move (result));
    // Several triggers can merge into one callback, which is why the handler takes the whole
    // queue.
    triggerAsyncUpdate();
}

void QVT_File_Downloader::handleAsyncUpdate()
{
    std::list<Result> ready;
    {
        const juce::ScopedLock sl (lock);
        ready.swap (resultQueue);
    }

    // Counted ahead of the callbacks, because the loop below returns early when there is no
    // listener, and the lists would then stay busy.
    for (const auto& result : ready)
        if (result.kind == Result::Kind::allComplete)
        {
            --unreportedLists;
            --busyLists;
        }

    // A listener may delete this downloader from inside a callback; the rest is then dropped.
    const juce::WeakReference<QVT_File_Downloader> self (this);

    for (auto& result : ready)
    {
        // Tested before each result: `self` first, since `listener` is a member of an object that
        // may be gone, then `listener`, which a callback may have set to null.
        if (self == nullptr || listener == nullptr)
            return;

        switch (result.kind)
        {
            case Result::Kind::complete:
                listener->downloadComplete (result.address, std::move (result.data));
                break;
            case Result::Kind::failed:
                listener->downloadFailed (result.address, result.statusCode);
                break;
            case Result::Kind::allComplete:
                listener->allDownloadsComplete();
                break;
        }
    }
}
