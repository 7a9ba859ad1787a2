/*
 * Builds one lock name from the application and user names, tries that lock once on construction
 * and releases it on destruction only if it was obtained.
 */
#include "app/PerUserInstanceLock.h"

juce::String PerUserInstanceLock::lockNameFor (const juce::String& applicationName, const juce::String& userName)
{
    return juce::File::createLegalFileName ("juceAppLock_" + applicationName + "_" + userName);
}

PerUserInstanceLock::PerUserInstanceLock (const juce::String& applicationName, const juce::String& userName)
    : lock (lockNameFor (applicationName, userName))
    , held (lock.enter (0))
{
}

PerUserInstanceLock::~PerUserInstanceLock()
{
    if (held)
        lock.exit();
}
