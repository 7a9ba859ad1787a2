#include "updates/net/QVT_Update_Url_Checker.h"

#include "support/LoopbackHttpServer.h"
#include "support/ManualClock.h"

#include <gtest/gtest.h>

namespace
{
/** One GET over a bare socket (far quicker than a full HTTP client); everything the server sent
    before it closed the connection. The client waits `readDelayMs` before reading a byte. */
juce::String rawGet (const LoopbackHttpServer& server, const juce::String& path, int readDelayMs = 0)
{
    juce::StreamingSocket socket;

    if (!socket.connect ("127.0.0.1", juce::URL (server.getBaseUrl()).getPort(), 1000))
        return {};

    const auto request = "GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
    socket.write (request.toRawUTF8(), (int) request.getNumBytesAsUTF8());
    juce::Thread::sleep (readDelayMs);

    juce::MemoryOutputStream received;
    char buffer[16384];

    while (socket.waitUntilReady (true, 2000) == 1)
    {
        const auto count = socket.read (buffer, (int) sizeof (buffer), false);

        if (count <= 0)
            break;

        received.write (buffer, (size_t) count);
    }

    return received.toString();
}

/** True once a connection to the server's port is refused, within `timeoutMs` of real time. */
bool refusesConnections (const LoopbackHttpServer& server, int timeoutMs = 5000)
{
    const auto port = juce::URL (server.getBaseUrl()).getPort();
    const auto end = juce::Time::getMillisecondCounterHiRes() + timeoutMs;

    while (juce::Time::getMillisecondCounterHiRes() < end)
    {
        juce::StreamingSocket socket;
        if (!socket.connect ("127.0.0.1", port, 1000))
            return true;
        juce::Thread::sleep (10);
    }

    return false;
}

// Its lifetime runs on a driven clock, so no amount of load on the machine moves its end.
TEST (LoopbackHttpServer, ListensOnLoopbackOnlyAndStopsByItself)
{
    ManualClock clock;
    LoopbackHttpServer server (300, clock);
    server.serveText ("/a", "x");

    ASSERT_TRUE (server.getBaseUrl().startsWith ("http://127.0.0.1:"));
    clock.advance (299.0);
    EXPECT_TRUE (QVT_Update_Url_Checker (server.urlFor ("/a")).isReachable());

    // Asked at once, while the server still waits for a connection: it answers no more.
    clock.advance (1.0);
    EXPECT_EQ (rawGet (server, "/a"), "");
    EXPECT_TRUE (refusesConnections (server));
    EXPECT_FALSE (QVT_Update_Url_Checker (server.urlFor ("/a")).isReachable());
    EXPECT_EQ (server.countRequests ("/a"), 1);
}

// The run takes the refusing address for one where nothing answers, so its port must stay taken: let
// go, it could be the very port the next server (a test's own, or another process's) is given.
TEST (LoopbackHttpServer, NoListenerIsEverGivenThePortOfTheRefusingAddress)
{
    const auto port = juce::URL (LoopbackHttpServer::refusingUrl()).getPort();
    ASSERT_GT (port, 0);

    for (const auto* address : { "127.0.0.1", "" })
    {
        SCOPED_TRACE (address);
        juce::StreamingSocket listener;
        EXPECT_FALSE (listener.createListener (port, address));
    }

    juce::StreamingSocket client;
    EXPECT_FALSE (client.connect ("127.0.0.1", port, 1000));
}

// A body far larger than the socket buffers, to a client that is slow to start reading: the server
// waits for room rather than cutting the body short.
TEST (LoopbackHttpServer, SendsALargeBodyWholeToASlowReader)
{
    LoopbackHttpServer server;
    const auto body = juce::String::repeatedString ("0123456789abcdef", 65536); // 1 MiB
    server.serveText ("/large", body);

    const auto response = rawGet (server, "/large", 100);

    EXPECT_TRUE (response.startsWith ("HTTP/1.1 200 OK\r\n"));
    const auto received = response.fromFirstOccurrenceOf ("\r\n\r\n", false, false);
    EXPECT_EQ (received.length(), body.length());
    EXPECT_TRUE (received == body);
}

// The bound on connections counts those still open, not all the server has answered.
TEST (LoopbackHttpServer, AnswersManyMoreRequestsInARowThanItHoldsAtOnce)
{
    LoopbackHttpServer server;
    server.serveText ("/a", "x");
    constexpr int requests = 200;

    for (int i = 0; i < requests; ++i)
        ASSERT_EQ (rawGet (server, "/a"), "HTTP/1.1 200 OK\r\nContent-Length: 1\r\nConnection: close\r\n\r\nx")
            << "request " << i;

    EXPECT_EQ (server.countRequests ("/a"), requests);
}
} // namespace
