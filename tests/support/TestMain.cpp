// The main of every test executable: the calling thread becomes JUCE's message thread for the
// whole run, as it is in the application.

#include "IsolatedRun.h"

#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

int main (int argc, char** argv)
{
    testing::InitGoogleTest (&argc, argv);

    juce::MessageManager::getInstance()->setCurrentThreadAsMessageThread();

    // No test reaches the internet or the user's own settings and logs.
    const IsolatedRun isolation;
    const auto result = RUN_ALL_TESTS();

    juce::DeletedAtShutdown::deleteAll();
    juce::MessageManager::deleteInstance();
    return result;
}
