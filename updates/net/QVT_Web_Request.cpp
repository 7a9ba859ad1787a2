/*
 * Makes a GET as a loop of single connections: `open` tests an address, connects, and on a
 * redirect status builds the next address from the "Location" header. Each hop puts a new stream
 * in place, which the length, read and error calls then use. `streamLock` covers only the swap of
 * the stream, not the blocking connect, so that `cancel` can get in and close it.
 */
#include "updates/net/QVT_Web_Request.h"

namespace
{
bool isLoopbackHost (const juce::String& host) { return host == "127.0.0.1" || host.equalsIgnoreCase ("localhost"); }
} // namespace

QVT_Web_Request::QVT_Web_Request (Options optionsToUse)
    : options (optionsToUse)
{
}

QVT_Web_Request::~QVT_Web_Request() = default;

bool QVT_Web_Request::isPermittedAddress (const juce::URL& address)
{
    const auto scheme = address.getScheme().toLowerCase();
    const auto host = address.getDomain();

    if (host.isEmpty())
        return false;

    return scheme == "https" || (scheme == "http" && isLoopbackHost (host));
}

bool QVT_Web_Request::open (const juce::URL& address)
{
    // Zero makes a refusal at the first address return false; after a redirect it holds, say, 302,
    // and a refusal returns true.
    statusCode = 0;
    auto target = address;

    for (int hop = 0;; ++hop)
    {
        if (!isPermittedAddress (target))
        {
            juce::Logger::writeToLog ("[QVT_Web_Request] Refused a non-secure address: " + target.toString (true));
            return statusCode != 0; // a refused redirect leaves the redirect's own response
        }

        if (!connect (target))
            return false;

        if (!isRedirect() || hop >= options.maxRedirects)
            return true;

        target = redirectTarget (target);
    }
}

bool QVT_Web_Request::connect (const juce::URL& address)
{
    auto next = std::make_unique<juce::WebInputStream> (address, false);
    next->withNumRedirectsToFollow (0);

    if (options.timeoutMs > 0)
        next->withConnectionTimeout (options.timeoutMs);

    juce::WebInputStream* current = nullptr;
    {
        const juce::ScopedLock sl (streamLock);

        // The flag is set under this lock and never cleared, so no cancel is lost: either it is
        // seen here, or `cancel` finds the new stream and closes it.
        if (cancelled)
            return false;

        stream = std::move (next);
        current = stream.get();
    }

    // Only this thread replaces the stream, so `current` stays valid; `cancel` may close it meanwhile.
    const auto connected = current->connect (nullptr);
    statusCode = connected ? current->getStatusCode() : 0;
    return statusCode > 0;
}

bool QVT_Web_Request::isRedirect() const
{
    switch (statusCode)
    {
        case 301:
        case 302:
        case 303:
        case 307:
        case 308:
            return true;
        default:
            return false;
    }
}

juce::URL QVT_Web_Request::redirectTarget (const juce::URL& from) const
{
    const auto location = stream->getResponseHeaders()["Location"].trim();

    // A "Location" with only a path keeps the scheme, host and port of the address that sent it:
    // "/b" received from port 8080 on localhost leads to "/b" on that same port.
    if (location.startsWith ("/"))
    {
        const auto port = from.getPort();
        return juce::URL (from.getScheme() + "://" + from.getDomain() +
                          (port > 0 ? ":" + juce::String (port) : juce::String()) + location);
    }

    return juce::URL (location); // anything but an absolute address fails the permission test
}

juce::int64 QVT_Web_Request::getAnnouncedLength() const
{
    if (stream == nullptr)
        return -1;

    const auto length = stream->getTotalLength();
    return length >= 0 ? length : -1;
}

int QVT_Web_Request::read (void* destination, int maxBytes)
{
    return stream != nullptr ? stream->read (destination, maxBytes) : 0;
}

bool QVT_Web_Request::broke() const { return stream == nullptr || stream->isError(); }

void QVT_Web_Request::cancel()
{
    const juce::ScopedLock sl (streamLock);
    cancelled = true;

    if (stream != nullptr)
        stream->cancel();
}
