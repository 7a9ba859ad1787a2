/*
 * Runs one connection attempt on its own thread while the constructor waits for it. The redirect
 * limit passed to the request is 0, so a redirect status such as 301 already counts as an answer.
 */
#include "updates/net/QVT_Update_Url_Checker.h"

QVT_Update_Url_Checker::QVT_Update_Url_Checker (const juce::String& addressToProbe)
    : QVT_Update_Url_Checker (addressToProbe, Limits())
{
}

QVT_Update_Url_Checker::QVT_Update_Url_Checker (const juce::String& addressToProbe, Limits limits)
    : juce::Thread ("QVT_Update_Url_Checker")
    , address (addressToProbe)
    , request ({ limits.connectionTimeoutMs, 0 })
{
    startThread();
    // The thread's answer counts only when it came within the wait.
    reachable = waitForThreadToExit (limits.waitMs) && answered;
}

QVT_Update_Url_Checker::~QVT_Update_Url_Checker()
{
    signalThreadShouldExit();
    request.cancel();
    // The thread uses `request` and `answered`, so it must end before they are destroyed; the
    // cancel above keeps this unlimited wait short.
    waitForThreadToExit (-1);
}

void QVT_Update_Url_Checker::run()
{
    juce::Logger::writeToLog ("[URL CHECK] Checking " + address);
    const auto opened = request.open (juce::URL (address));
    juce::Logger::writeToLog (juce::String ("[URL CHECK] ") + (opened ? "OK" : "Failed to open URL"));
    answered = opened;
}
