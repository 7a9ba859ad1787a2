/*
 * Runs the downloader against a loopback server and compares what it reports with an expected list
 * of text events. A recording listener turns each callback into one line, so a single comparison
 * covers order, sizes, status codes and the closing "all". Results arrive on the message thread,
 * which is also the test's thread, so nothing is recorded until the test pumps messages. The later
 * tests cover what a single list cannot: a second list, additions from a callback, destruction
 * during a transfer and a stalled body.
 */
#include "updates/net/QVT_File_Downloader.h"

#include "support/LoopbackHttpServer.h"
#include "support/MessagePump.h"
#include "updates/UpdateTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace
{
/** Writes every result as one line: "complete <path> <size>", "failed <path> <status>", "all". */
class RecordingListener final : public QVT_File_Downloader::Listener
{
public:
    void downloadComplete (const juce::URL& address, juce::MemoryBlock data) override
    {
        EXPECT_TRUE (juce::MessageManager::getInstance()->isThisTheMessageThread());
        events.add ("complete " + pathOf (address) + " " + juce::String ((int) data.getSize()));
        // Moved only after the size has been recorded, and before onComplete runs, so the hook
        // already finds the event and the data in place.
        lastData = std::move (data);

        if (onComplete)
            onComplete (address);
    }

    void downloadFailed (const juce::URL& address, int statusCode) override
    {
        EXPECT_TRUE (juce::MessageManager::getInstance()->isThisTheMessageThread());
        events.add ("failed " + pathOf (address) + " " + juce::String (statusCode));
    }

    void allDownloadsComplete() override { events.add ("all"); }

    // Counts every "all" since the listener was made, so a test that queues a second list must
    // wait for 2; waiting for 1 would return at once.
    bool waitForAll (int count = 1)
    {
        return pumpMessagesUntil ([&] { return std::count (events.begin(), events.end(), "all") >= count; });
    }

    static juce::String pathOf (const juce::URL& address)
    {
        // getSubPath leaves out the leading slash, so it is put back. Dropping the server's host
        // and port lets the expected lines be constants; any other host keeps its full address, so
        // that a request gone elsewhere shows.
        return address.getDomain() == "127.0.0.1" ? "/" + address.getSubPath() : address.toString (false);
    }

    juce::StringArray events;
    juce::MemoryBlock lastData;
    std::function<void (const juce::URL&)> onComplete;
};

juce::MemoryBlock bytes (int size)
{
    juce::MemoryBlock block ((size_t) size);

    for (int i = 0; i < size; ++i)
        block[i] = (char) (i % 251);

    return block;
}

// One row of the table test: `serve` sets up a fresh server, `paths` are queued as a single list,
// and `expected` is the complete event log, "all" included.
struct SequenceCase
{
    const char* name;
    std::function<void (LoopbackHttpServer&)> serve;
    juce::StringArray paths; // relative to the server unless absolute
    juce::StringArray expected;
};

TEST (FileDownloader, ReportsEachListInOrderAndStopsAtTheFirstFailure)
{
    using Response = LoopbackHttpServer::Response;

    // A failure carries the HTTP status as far as one was received: 0 when there was no response
    // at all, but 200 when the headers were fine and the body was not.
    const SequenceCase cases[] = {
        { "two files",
          [] (auto& s)
          {
              s.serveFile ("/a", bytes (70000));
              s.serveText ("/b", "2.1");
          },
          { "/a", "/b" },
          { "complete /a 70000", "complete /b 3", "all" } },
        { "404 in the middle drops the rest",
          [] (auto& s)
          {
              s.serveText ("/a", "x");
              s.serveStatus ("/b", 404);
              s.serveText ("/c", "y");
          },
          { "/a", "/b", "/c" },
          { "complete /a 1", "failed /b 404", "all" } },
        { "empty list", [] (auto&) {}, {}, { "all" } },
        { "refused connection", [] (auto&) {}, { LoopbackHttpServer::refusingUrl ("/a") }, { "failed /a 0", "all" } },
        { "body shorter than announced",
          [] (auto& s)
          {
              Response r;
              r.body = bytes (900);
              // 100 bytes more than are sent, so the connection ends early and the file must count
              // as failed despite its status 200.
              r.announcedLength = 1000;
              s.setRoute ("/a", r);
          },
          { "/a" },
          { "failed /a 200", "all" } },
        { "no announced length",
          [] (auto& s)
          {
              Response r;
              r.body = bytes (1234);
              // Without a length the end of the body is the only sign that the file is whole, so
              // all 1234 bytes must be accepted.
              r.announcedLength = Response::noLength;
              s.setRoute ("/a", r);
          },
          { "/a" },
          { "complete /a 1234", "all" } },
        { "body in slow pieces",
          [] (auto& s)
          {
              Response r;
              r.body = bytes (300);
              // Three pieces of 100 bytes, so a downloader that took the first read for the whole
              // body would report the wrong size.
              r.pieceSize = 100;
              r.pauseMs = 20;
              s.setRoute ("/a", r);
          },
          { "/a" },
          { "complete /a 300", "all" } },
        { "redirect on the same server",
          [] (auto& s)
          {
              // The result is reported under the address that was asked for, /a, though the 3
              // bytes come from /b.
              s.serveRedirect ("/a", "/b");
              s.serveText ("/b", "1.2");
          },
          { "/a" },
          { "complete /a 3", "all" } },
        { "redirect to plain HTTP elsewhere is not followed",
          [] (auto& s) { s.serveRedirect ("/a", "http://www.velto.example/a"); },
          { "/a" },
          { "failed /a 302", "all" } },
        { "plain HTTP elsewhere is never fetched",
          [] (auto&) {},
          { "http://www.velto.example/v" },
          { "failed http://www.velto.example/v 0", "all" } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        LoopbackHttpServer server;
        c.serve (server);

        juce::StringArray addresses;
        for (const auto& path : c.paths)
            addresses.add (path.startsWith ("/") ? server.urlFor (path) : path);

        // Declared before the downloader so that it is destroyed after it: the downloader holds a
        // plain pointer to the listener.
        RecordingListener listener;
        QVT_File_Downloader downloader;
        downloader.setListener (&listener);
        downloader.addDownloads (addresses);

        ASSERT_TRUE (listener.waitForAll());
        // Delivers anything still waiting after "all", so that a surplus event makes the
        // comparison fail.
        pumpPendingMessages();
        EXPECT_EQ (listener.events, c.expected);
    }
}

TEST (FileDownloader, ANewListAfterAFailureStartsAfresh)
{
    LoopbackHttpServer server;
    server.serveStatus ("/missing", 404);
    server.serveText ("/a", "abc");
    server.serveText ("/c", "never");

    RecordingListener listener;
    QVT_File_Downloader downloader;
    downloader.setListener (&listener);

    // The 404 comes first, so /c is dropped from the list without being requested.
    downloader.addDownloads ({ server.urlFor ("/missing"), server.urlFor ("/c") });
    ASSERT_TRUE (listener.waitForAll (1));
    downloader.addDownloads ({ server.urlFor ("/a") });
    ASSERT_TRUE (listener.waitForAll (2));

    EXPECT_EQ (listener.events, juce::StringArray ({ "failed /missing 404", "all", "complete /a 3", "all" }));
    EXPECT_EQ (listener.lastData, bytesOf ("abc"));
    // The second list must not bring back what the failure dropped from the first.
    EXPECT_EQ (server.countRequests ("/c"), 0);
}

TEST (FileDownloader, AddressesAddedFromACallbackFollowTheQueuedOnes)
{
    LoopbackHttpServer server;
    server.serveText ("/a", "a");
    LoopbackHttpServer::Response slow; // still in flight when /c is added
    slow.body = bytesOf ("bb");
    slow.pieceSize = 1;
    slow.pauseMs = 50;
    server.setRoute ("/b", slow);
    server.serveText ("/c", "ccc");

    RecordingListener listener;
    QVT_File_Downloader downloader;
    downloader.setListener (&listener);
    listener.onComplete = [&] (const juce::URL& address)
    {
        // The sub-path has no leading slash. The condition also keeps the hook from queuing /c
        // again when /b and /c complete.
        if (address.getSubPath() == "a")
            downloader.addDownloads ({ server.urlFor ("/c") });
    };

    downloader.addDownloads ({ server.urlFor ("/a"), server.urlFor ("/b") });
    // Waiting for /c first gives a clear failure if it is never fetched. An "all" sent too early,
    // after /b, is caught by the comparison below, which allows just one, at the end.
    ASSERT_TRUE (pumpMessagesUntil ([&] { return listener.events.contains ("complete /c 3"); }));
    ASSERT_TRUE (listener.waitForAll());
    pumpPendingMessages();

    EXPECT_EQ (listener.events, juce::StringArray ({ "complete /a 1", "complete /b 2", "complete /c 3", "all" }));
}

TEST (FileDownloader, DestructionMidDownloadEndsAtOnceAndDeliversNothing)
{
    LoopbackHttpServer server;
    LoopbackHttpServer::Response stalled;
    stalled.body = bytes (1000);
    stalled.pieceSize = 10;
    stalled.stallAfterFirstPiece = true;
    server.setRoute ("/stalled", stalled);
    server.serveText ("/first", "done");

    RecordingListener listener;
    // Held by pointer so that the test can destroy it in the middle of a download.
    auto downloader = std::make_unique<QVT_File_Downloader>();
    downloader->setListener (&listener);
    downloader->addDownloads ({ server.urlFor ("/first"), server.urlFor ("/stalled") });

    // Without pumping: the first file's result is posted but still undelivered when the downloader goes.
    for (int waited = 0; server.countRequests ("/stalled") == 0 && waited < 5000; ++waited)
        juce::Thread::sleep (1);

    // Files are fetched in order, so a request for /stalled means that /first is over and the
    // downloader is now held up in a body that does not go on.
    ASSERT_EQ (server.countRequests ("/stalled"), 1);

    const auto start = juce::Time::getMillisecondCounter();
    downloader = nullptr;
    // The bound shows that the destructor interrupts the stalled read and does not wait for it to
    // end.
    EXPECT_LT (juce::Time::getMillisecondCounter() - start, 1500u);

    pumpPendingMessages();
    // The result of /first was queued before the downloader went; pumping now must not hand it to
    // the listener.
    EXPECT_TRUE (listener.events.isEmpty());
}

TEST (FileDownloader, AStalledBodyEndsWithItsTimeOut)
{
    LoopbackHttpServer server;
    LoopbackHttpServer::Response stalled;
    stalled.body = bytes (1000);
    stalled.pieceSize = 10;
    stalled.stallAfterFirstPiece = true;
    server.setRoute ("/stalled", stalled);

    RecordingListener listener;
    // A short time-out given here lets the stall end within the time the test waits.
    QVT_File_Downloader downloader (1000);
    downloader.setListener (&listener);
    downloader.addDownloads ({ server.urlFor ("/stalled") });

    ASSERT_TRUE (listener.waitForAll());
    // The status is 200 because the headers had arrived before the body stalled.
    EXPECT_EQ (listener.events, juce::StringArray ({ "failed /stalled 200", "all" }));
}
} // namespace
