// The main of every test executable: the calling thread becomes JUCE's message thread for the
// whole run, as it is in the application.

#include "IsolatedRun.h"

#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

int main (int argc, char** argv)
{
    testing::InitGoogleTest (&argc, argv);

#if defined(__GLIBC__)
    // The allocator keeps what is freed, as the sanitizers' is told to (SanitizerDefaults.cpp).
    // By default it maps each block of a few hundred kilobytes or more (a picture, a page's edge
    // tables) on its own and hands it back when freed, and gives the heap's free top back too:
    // each time, the page tables of every core the process ran on are flushed and the pages fault
    // in afresh at the next picture. Editors built, drawn and closed one after another spent up to
    // two fifths of their time there (the Wendra's seeded model runs); the process stays at its peak.
    mallopt (M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt (M_TRIM_THRESHOLD, 1024 * 1024 * 1024);
#endif

    juce::MessageManager::getInstance()->setCurrentThreadAsMessageThread();

    // No test reaches the internet or the user's own settings and logs.
    const IsolatedRun isolation;
    const auto result = RUN_ALL_TESTS();

    juce::DeletedAtShutdown::deleteAll();
    juce::MessageManager::deleteInstance();
    return result;
}
