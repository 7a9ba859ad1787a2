#pragma once

#include "core/time/QVT_Clock.h"

#include <juce_core/juce_core.h>

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

/** A small HTTP/1.1 server for tests. It listens on 127.0.0.1 only, on a port the system picks,
    answers each GET from a table of routes, and stops by itself: when it is destroyed, or when its
    lifetime runs out, whichever comes first. The lifetime is read on the given clock, so a test can
    end it at a moment of its choosing. Every connection is closed after one response.

    Routes can misbehave on purpose: any status, a body shorter than its announced length, no
    length at all, a body that trickles or stalls, a redirect. A path without a route answers 404. */
class LoopbackHttpServer
{
public:
    /** What one route answers. */
    struct Response
    {
        int status = 200;
        juce::MemoryBlock body;

        /** The Content-Length header: `bodySize` announces the body's own size, `noLength` sends no
            header (the end of the body is the end of the connection), any other value is announced
            as it is. */
        static constexpr juce::int64 bodySize = -1, noLength = -2;
        juce::int64 announcedLength = bodySize;

        /** The body goes out in pieces of this many bytes, `pauseMs` apart (0: all at once). */
        int pieceSize = 0;
        int pauseMs = 0;

        /** After the headers and `pieceSize` bytes of the body, nothing more is sent until the
            server stops. */
        bool stallAfterFirstPiece = false;

        /** Nothing at all is sent: the connection is accepted and held open until the server stops. */
        bool neverAnswer = false;

        /** Sent as the Location header (for 3xx statuses). */
        juce::String location;
    };

    explicit LoopbackHttpServer (int lifetimeMs = 30000, const QVT_Clock& clock = QVT_Clock::system());
    ~LoopbackHttpServer();

    /** "http://127.0.0.1:<port>", without a trailing slash; empty when listening failed. Once the
        server has stopped, connections to it are refused. */
    juce::String getBaseUrl() const;
    juce::String urlFor (const juce::String& path) const { return getBaseUrl() + path; }

    void setRoute (const juce::String& path, Response response);

    void serveFile (const juce::String& path, const juce::MemoryBlock& body);
    void serveText (const juce::String& path, const juce::String& text);
    void serveStatus (const juce::String& path, int status);
    void serveRedirect (const juce::String& path, const juce::String& location, int status = 302);

    /** True while a connection is open: an answer is on its way (or held, by a route that stalls). */
    bool isServing() const;

    /** Paths of the requests received so far, in arrival order. */
    juce::StringArray getRequestedPaths() const;
    int countRequests (const juce::String& path) const;

    /** An address on 127.0.0.1 where nothing listens, so a connection is refused at once; its port
        stays reserved while the process runs, so no listener is ever given it. */
    static juce::String refusingUrl (const juce::String& path = {});

private:
    class AcceptThread;
    class Connection;

    bool lifetimeOver() const { return clock.nowMs() >= deadlineMs; }
    Response findRoute (const juce::String& path) const;
    void recordRequest (const juce::String& path);

    juce::StreamingSocket listener; // used by the accept thread alone once it runs
    int port = 0;
    std::atomic<bool> stopping { false };
    const QVT_Clock& clock;
    const double deadlineMs;

    mutable std::mutex mutex;
    std::map<juce::String, Response> routes;
    juce::StringArray requestedPaths;

    std::unique_ptr<AcceptThread> acceptThread;
    std::vector<std::unique_ptr<Connection>> connections;

    JUCE_DECLARE_NON_COPYABLE (LoopbackHttpServer)
};
