#pragma once

#include <juce_core/juce_core.h>

#include <memory>

/** One HTTP GET, made on the calling thread, that any other thread can cancel.

    Only secure addresses are fetched: HTTPS with the system's certificate checks, or plain HTTP on
    the loopback interface (the tests' local server). Redirects are followed here rather than by
    the transport, so that every hop passes the same test; a redirect to any other address ends the
    request with the redirect's own status. */
class QVT_Web_Request
{
public:
    struct Options
    {
        /** Connection time-out; a body that stalls for as long also ends the request. 0: none. */
        int timeoutMs = 10000;
        int maxRedirects = 5;
    };

    explicit QVT_Web_Request (Options options);
    ~QVT_Web_Request();

    /** Sends the request and waits for the response. True when a response came, whatever its
        status; false for a refused or timed-out connection, a forbidden address, or after
        `cancel`. May be called again for another address. */
    bool open (const juce::URL& address);

    /** The response's status code; 0 when no response came. */
    int getStatusCode() const { return statusCode; }

    /** The body's length as the response announced it; -1 when it announced none. */
    juce::int64 getAnnouncedLength() const;

    /** Reads the next body bytes; 0 or less at the end (or when the connection broke). */
    int read (void* destination, int maxBytes);

    /** True when the transfer broke off (a cut connection, a time-out, a cancel): the bytes read so
        far are not the whole body, whatever the announced length says. */
    bool broke() const;

    /** Makes a blocked `open` or `read` return soon, and every later `open` fail. Any thread. */
    void cancel();

    /** HTTPS anywhere, plain HTTP on the loopback interface only. */
    static bool isPermittedAddress (const juce::URL& address);

private:
    bool isRedirect() const;
    juce::URL redirectTarget (const juce::URL& from) const;
    bool connect (const juce::URL& address);

    const Options options;
    juce::CriticalSection streamLock; // the stream pointer against `cancel`
    std::unique_ptr<juce::WebInputStream> stream;
    bool cancelled = false;
    int statusCode = 0;

    JUCE_DECLARE_NON_COPYABLE (QVT_Web_Request)
};
