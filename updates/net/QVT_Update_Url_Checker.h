#pragma once

#include "updates/net/QVT_Web_Request.h"

#include <atomic>

/** Answers one question: does a web address answer at all? The constructor opens the address on
    the thread "QVT_Update_Url_Checker" and waits for it; when it returns, `isReachable` holds the
    answer. Any response counts, whatever its status; redirects are not followed. */
class QVT_Update_Url_Checker final : private juce::Thread
{
public:
    struct Limits
    {
        int connectionTimeoutMs = 1000;
        int waitMs = 5000; // the longest the constructor blocks its caller
    };

    explicit QVT_Update_Url_Checker (const juce::String& address);
    QVT_Update_Url_Checker (const juce::String& address, Limits limits);

    /** Closes a connection still being attempted and waits for the thread to end. */
    ~QVT_Update_Url_Checker() override;

    /** False also when the wait ran out before the answer came. */
    bool isReachable() const { return reachable; }

private:
    void run() override;

    const juce::String address;
    QVT_Web_Request request;
    std::atomic<bool> answered { false };
    bool reachable = false;

    JUCE_DECLARE_NON_COPYABLE (QVT_Update_Url_Checker)
};
