#pragma once

#include <juce_core/juce_core.h>

/** Lets each user run one copy of the standalone application. The framework's own check takes one
    lock file for the whole machine in the shared temporary folder: one user's copy kept every
    other user's from starting, and a lock file another user owned switched the check off. This
    lock's name carries the user's name, so users never meet on one file. */
class PerUserInstanceLock final
{
public:
    /** The framework's lock name for the application ("juceAppLock_" and its name), then "_" and
        the user's name, made fit for a file name. */
    static juce::String lockNameFor (const juce::String& applicationName, const juce::String& userName);

    /** Tries the lock at once, without waiting. */
    explicit PerUserInstanceLock (const juce::String& applicationName,
                                  const juce::String& userName = juce::SystemStats::getLogonName());
    ~PerUserInstanceLock();

    /** False when another copy of the application run by the same user holds the lock. */
    bool isHeld() const noexcept { return held; }

private:
    juce::InterProcessLock lock;
    const bool held;

    JUCE_DECLARE_NON_COPYABLE (PerUserInstanceLock)
};
