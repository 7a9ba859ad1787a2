/*
 * Answers HTTP requests on the loopback address from a table of routes, with one thread that
 * accepts and one thread for each connection. The accept thread polls the listener and hands each
 * socket to a `Connection`, which reads the request head, records the path, looks up the route,
 * sends the response and closes. Routes, recorded paths and the connection list share one mutex,
 * and the atomic `stopping` flag ends the polling loops of both kinds of thread. On destruction
 * the accept thread is stopped before the connections are taken down, so none is added meanwhile.
 */
#include "LoopbackHttpServer.h"

#include <algorithm>
#include <cerrno>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace
{
constexpr const char* loopbackAddress = "127.0.0.1";
constexpr int maxConnections = 64; // open at once
// Checked before each read of up to 512 bytes, so a head can end slightly above it.
constexpr int maxRequestHeadBytes = 8192;
constexpr int requestHeadTimeoutMs = 2000;
constexpr int pollMs = 10;

// A status without a case still gets a valid line, such as "HTTP/1.1 418 Status".
juce::String reasonPhrase (int status)
{
    switch (status)
    {
        case 200:
            return "OK";
        case 301:
            return "Moved Permanently";
        case 302:
            return "Found";
        case 307:
            return "Temporary Redirect";
        case 403:
            return "Forbidden";
        case 404:
            return "Not Found";
        case 500:
            return "Internal Server Error";
        case 503:
            return "Service Unavailable";
        default:
            return "Status";
    }
}

/** A loopback port bound for as long as the process runs and never listened on. A connection to it
    is refused at once; and, bound without address reuse, it is never given to another socket, in
    this process or any other. A port merely found free and let go again is the system's to hand
    out to the next listener, a test's own server among them, which would then answer at an address
    the run takes for one where nothing answers. */
struct ReservedPort
{
    ReservedPort()
    {
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl (INADDR_LOOPBACK);
        auto length = (socklen_t) sizeof (address);
        auto* generic = reinterpret_cast<sockaddr*> (&address);

        // The zeroed address asks for port 0, so the system picks one and `getsockname` reads it
        // back. If any step fails, `port` stays 0.
        if (handle >= 0 && ::bind (handle, generic, length) == 0 && ::getsockname (handle, generic, &length) == 0)
            port = ntohs (address.sin_port);
    }

    ~ReservedPort()
    {
        if (handle >= 0)
            ::close (handle);
    }

    const int handle = ::socket (AF_INET, SOCK_STREAM, 0);
    int port = 0;

    JUCE_DECLARE_NON_COPYABLE (ReservedPort)
};
} // namespace

//==============================================================================
class LoopbackHttpServer::Connection final : public juce::Thread
{
public:
    Connection (LoopbackHttpServer& ownerToUse, std::unique_ptr<juce::StreamingSocket> socketToUse)
        : juce::Thread ("LoopbackHttpConnection")
        , owner (ownerToUse)
        , socket (std::move (socketToUse))
    {
    }

    // Every wait in run() checks for the exit signal, so the thread ends within one poll.
    ~Connection() override { stopThread (5000); }

    void run() override
    {
        const auto path = readRequestPath();

        if (path.isNotEmpty())
        {
            // Recorded before the answer starts, so a test can see the request while its route is
            // still stalling or silent.
            owner.recordRequest (path);
            answer (owner.findRoute (path));
        }

        socket->close();
    }

private:
    bool serverRunning() const { return !owner.stopping && !threadShouldExit(); }

    /** Waits `ms` or until the server stops; false when it stopped. */
    bool pause (int ms)
    {
        const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) ms;

        while (serverRunning())
        {
            if (juce::Time::getMillisecondCounter() >= end)
                return true;

            // Sleeps in steps of at most 10 ms to notice a stop: a pause of 3 ms sleeps 3 ms, one
            // of 25 ms takes about three steps.
            juce::Thread::sleep (juce::jmin (pollMs, ms));
        }

        return false;
    }

    /** Keeps the connection open, silent, until the server stops. */
    void holdUntilStopped()
    {
        while (serverRunning())
            juce::Thread::sleep (pollMs);
    }

    /** Sends everything, or gives up when the client has gone or the server stops. The socket is
        non-blocking (the framework's non-blocking read leaves it so), so a full send buffer means
        waiting for room, not a lost client. Never raises SIGPIPE. */
    bool sendAll (const void* data, size_t size)
    {
        const auto* bytes = static_cast<const char*> (data);

        while (size > 0)
        {
            const auto sent = ::send (socket->getRawSocketHandle(), bytes, size, MSG_NOSIGNAL);

            if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR))
            {
                if (!serverRunning())
                    return false;

                // Waits for room for one poll only, then tries again, so a client that has stopped
                // reading can't hold up the server's stop.
                socket->waitUntilReady (false, pollMs);
                continue;
            }

            if (sent <= 0)
                return false;

            // `send` may take only part of the data; the loop goes on from the first unsent byte.
            bytes += sent;
            size -= (size_t) sent;
        }

        return true;
    }

    // Collects bytes until the blank line that ends the head, then returns the second word of the
    // first line: "GET /a?x=1 HTTP/1.1" gives "/a?x=1". The method is not looked at. Returns an
    // empty string on a malformed line, a timeout, an oversized head, a closed connection or a
    // stop, and `run` then closes without recording or answering.
    juce::String readRequestPath()
    {
        juce::MemoryBlock head;
        const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) requestHeadTimeoutMs;

        while (serverRunning() && juce::Time::getMillisecondCounter() < end && head.getSize() < maxRequestHeadBytes)
        {
            if (head.toString().contains ("\r\n\r\n"))
            {
                const auto requestLine = head.toString().upToFirstOccurrenceOf ("\r\n", false, false);
                const auto words = juce::StringArray::fromTokens (requestLine, " ", {});
                return words.size() >= 2 ? words[1] : juce::String();
            }

            // A timeout and an error both lead back to the loop's conditions, so the deadline
            // bounds either.
            if (socket->waitUntilReady (true, pollMs) != 1)
                continue;

            char buffer[512];
            // Non-blocking, so it returns with what has arrived instead of waiting for a full
            // buffer.
            const auto received = socket->read (buffer, (int) sizeof (buffer), false);

            if (received <= 0)
                break;

            head.append (buffer, (size_t) received);
        }

        return {};
    }

    void answer (const Response& response)
    {
        if (response.neverAnswer)
        {
            holdUntilStopped();
            return;
        }

        juce::String headers;
        headers << "HTTP/1.1 " << response.status << " " << reasonPhrase (response.status) << "\r\n";

        // For a body of 10 bytes, `bodySize` (-1) announces 10, 100 announces 100 and leaves the
        // client short, and `noLength` (-2) matches neither branch, so no header is sent.
        if (response.announcedLength == Response::bodySize)
            headers << "Content-Length: " << (juce::int64) response.body.getSize() << "\r\n";
        else if (response.announcedLength >= 0)
            headers << "Content-Length: " << response.announcedLength << "\r\n";

        if (response.location.isNotEmpty())
            headers << "Location: " << response.location << "\r\n";

        headers << "Connection: close\r\n\r\n";

        if (!sendAll (headers.toRawUTF8(), headers.getNumBytesAsUTF8()))
            return;

        const auto* body = static_cast<const char*> (response.body.getData());
        const auto size = response.body.getSize();
        // Never 0, even for an empty body, because the loop below steps by it. A body of 10 bytes
        // with `pieceSize` 4 goes out as 4, 4 and 2.
        const auto pieceSize = response.pieceSize > 0 ? (size_t) response.pieceSize : juce::jmax ((size_t) 1, size);

        for (size_t offset = 0; offset < size; offset += pieceSize)
        {
            if (!sendAll (body + offset, juce::jmin (pieceSize, size - offset)))
                return;

            if (response.stallAfterFirstPiece)
                break;

            // Also runs after the last piece, so the connection closes one pause after the body is
            // complete.
            if (response.pauseMs > 0 && !pause (response.pauseMs))
                return;
        }

        // Reached with an empty body too: the headers go out and the connection is then held.
        if (response.stallAfterFirstPiece)
            holdUntilStopped();
    }

    LoopbackHttpServer& owner;
    std::unique_ptr<juce::StreamingSocket> socket;
};

//==============================================================================
class LoopbackHttpServer::AcceptThread final : public juce::Thread
{
public:
    explicit AcceptThread (LoopbackHttpServer& ownerToUse)
        : juce::Thread ("LoopbackHttpServer")
        , owner (ownerToUse)
    {
    }

    void run() override
    {
        while (!threadShouldExit() && !owner.stopping)
        {
            // Looked at once per poll, so the server stops shortly after the clock passes the
            // deadline, not exactly at it.
            if (owner.lifetimeOver())
            {
                owner.stopping = true; // every connection winds down
                break;
            }

            // `waitForNextConnection` blocks, so it is called only once a connection is ready;
            // otherwise this thread could miss the stop.
            if (owner.listener.waitUntilReady (true, pollMs) != 1)
                continue;

            std::unique_ptr<juce::StreamingSocket> socket (owner.listener.waitForNextConnection());

            if (socket == nullptr)
                continue;

            // Held to the end of this pass. A connection that has just started waits for it in
            // `recordRequest` if it gets that far first.
            const std::lock_guard<std::mutex> lock (owner.mutex);
            dropFinishedConnections();

            if ((int) owner.connections.size() >= maxConnections)
                continue; // over the bound: the socket closes unanswered

            owner.connections.push_back (std::make_unique<Connection> (owner, std::move (socket)));
            owner.connections.back()->startThread();
        }

        owner.listener.close(); // from now on connections are refused
    }

private:
    /** Under the lock: the bound counts open connections, not every one the server has served. */
    void dropFinishedConnections()
    {
        // Only ended threads may be erased here: destroying a running connection joins its thread,
        // which may itself be waiting for the mutex held now.
        auto& held = owner.connections;
        held.erase (std::remove_if (held.begin(), held.end(),
                                    [] (const auto& connection) { return !connection->isThreadRunning(); }),
                    held.end());
    }

    LoopbackHttpServer& owner;
};

//==============================================================================
LoopbackHttpServer::LoopbackHttpServer (int lifetimeMs, const QVT_Clock& clockToUse)
    : clock (clockToUse)
    , deadlineMs (clock.nowMs() + lifetimeMs)
{
    // Port 0 lets the system choose. On failure no thread starts and `port` stays 0, which makes
    // the base URL empty.
    if (listener.createListener (0, loopbackAddress))
    {
        port = listener.getBoundPort();
        acceptThread = std::make_unique<AcceptThread> (*this);
        acceptThread->startThread();
    }
}

LoopbackHttpServer::~LoopbackHttpServer()
{
    stopping = true;

    if (acceptThread != nullptr)
        acceptThread->stopThread (5000);

    // Swapped out under the lock but destroyed after it is released, since each destructor joins a
    // thread that may still need the mutex to finish. This happens before the members those
    // threads use go away.
    std::vector<std::unique_ptr<Connection>> finished;
    {
        const std::lock_guard<std::mutex> lock (mutex);
        finished.swap (connections);
    }
}

juce::String LoopbackHttpServer::getBaseUrl() const
{
    return port > 0 ? "http://" + juce::String (loopbackAddress) + ":" + juce::String (port) : juce::String();
}

// May be called while serving: it replaces the route for later requests, while a connection that
// has already looked its route up keeps its own copy.
void LoopbackHttpServer::setRoute (const juce::String& path, Response response)
{
    const std::lock_guard<std::mutex> lock (mutex);
    routes[path] = std::move (response);
}

void LoopbackHttpServer::serveFile (const juce::String& path, const juce::MemoryBlock& body)
{
    Response response;
    response.body = juce::MemoryBlock (body); // the framework's copy-assignment trips UBSan on an empty block
    setRoute (path, std::move (response));
}

void LoopbackHttpServer::serveText (const juce::String& path, const juce::String& text)
{
    // The byte count leaves out the terminating zero, so the body is exactly the text.
    serveFile (path, juce::MemoryBlock (text.toRawUTF8(), text.getNumBytesAsUTF8()));
}

void LoopbackHttpServer::serveStatus (const juce::String& path, int status)
{
    Response response;
    response.status = status;
    setRoute (path, std::move (response));
}

void LoopbackHttpServer::serveRedirect (const juce::String& path, const juce::String& location, int status)
{
    Response response;
    response.status = status;
    response.location = location;
    setRoute (path, std::move (response));
}

juce::StringArray LoopbackHttpServer::getRequestedPaths() const
{
    const std::lock_guard<std::mutex> lock (mutex);
    return requestedPaths;
}

// Asks each thread, because an ended connection stays in the list until the next one is accepted.
bool LoopbackHttpServer::isServing() const
{
    const std::lock_guard<std::mutex> lock (mutex);
    return std::any_of (connections.begin(), connections.end(),
                        [] (const std::unique_ptr<Connection>& connection) { return connection->isThreadRunning(); });
}

// Compares the whole path, query included: "/a?x=1" does not count towards "/a".
int LoopbackHttpServer::countRequests (const juce::String& path) const
{
    const std::lock_guard<std::mutex> lock (mutex);
    int count = 0;

    for (const auto& requested : requestedPaths)
        count += requested == path ? 1 : 0;

    return count;
}

juce::String LoopbackHttpServer::refusingUrl (const juce::String& path)
{
    // Made on the first call and kept until the process exits, so every call gives the same port.
    static const ReservedPort reserved;
    return "http://" + juce::String (loopbackAddress) + ":" + juce::String (reserved.port) + path;
}

// Returns a copy, so a slow answer is sent without holding the mutex. The fallback has an empty
// body and announces a length of 0.
LoopbackHttpServer::Response LoopbackHttpServer::findRoute (const juce::String& path) const
{
    const std::lock_guard<std::mutex> lock (mutex);
    const auto found = routes.find (path);

    if (found != routes.end())
        return found->second;

    Response notFound;
    notFound.status = 404;
    return notFound;
}

void LoopbackHttpServer::recordRequest (const juce::String& path)
{
    const std::lock_guard<std::mutex> lock (mutex);
    requestedPaths.add (path);
}
