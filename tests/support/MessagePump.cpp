#include "MessagePump.h"

#include <juce_events/juce_events.h>
#include <juce_events/native/juce_linux_EventLoopInternal.h>

#include <memory>
#include <poll.h>
#include <sys/ioctl.h>
#include <vector>

namespace
{
/** Dispatches what the message loop's descriptors announce, waiting at most `timeoutMs` for the
    first of them. It polls them as a plug-in host does: a posted message ends the wait at once,
    where the framework's own dispatch loop sleeps 1 ms whenever nothing is pending. */
void dispatchWhenReady (int timeoutMs)
{
    std::vector<pollfd> descriptors;
    for (const auto fd : juce::LinuxEventLoopInternal::getRegisteredFds())
        descriptors.push_back ({ fd, POLLIN, 0 });

    if (poll (descriptors.data(), (nfds_t) descriptors.size(), timeoutMs) <= 0)
        return;

    for (const auto& descriptor : descriptors)
        if (descriptor.revents != 0)
            juce::LinuxEventLoopInternal::invokeEventLoopCallbackForFd (descriptor.fd);
}
} // namespace

bool pumpMessagesUntil (const std::function<bool()>& condition, int timeoutMs)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;

    while (!condition())
    {
        if (juce::Time::getMillisecondCounter() >= end)
            return false;

        // The short wait re-checks, every millisecond, a condition that no message announces.
        dispatchWhenReady (1);
    }

    return true;
}

void pumpMessagesFor (int milliseconds)
{
    pumpMessagesUntil ([] { return false; }, milliseconds);
}

void dispatchNextMessages (int timeoutMs) { dispatchWhenReady (timeoutMs); }

void pumpPendingMessages()
{
    // A few milliseconds alone can pass before the loop runs at all on a busy machine.
    pumpPostedMessages();
    pumpMessagesFor (5);
}

bool pumpPostedMessages (int timeoutMs)
{
    // The loop handles posted messages in order: once this one has run, so have all before it.
    auto handled = std::make_shared<bool> (false);
    juce::MessageManager::callAsync ([handled] { *handled = true; });
    return pumpMessagesUntil ([handled] { return *handled; }, timeoutMs);
}

int postedMessagesWaiting()
{
    // The framework's queue writes one byte to its socket per posted message, and reads one per
    // message it takes; no other descriptor of the loop has bytes waiting unless a display is open.
    auto waiting = 0;
    for (const auto fd : juce::LinuxEventLoopInternal::getRegisteredFds())
    {
        int bytes = 0;
        if (ioctl (fd, FIONREAD, &bytes) == 0)
            waiting += bytes;
    }
    return waiting;
}
