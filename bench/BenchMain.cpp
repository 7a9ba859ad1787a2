// The benchmark runner: the calling thread is JUCE's message thread, as in the application, and the
// run stays off the network and out of the user's data folder, as the tests do.

#include "support/IsolatedRun.h"

#include <benchmark/benchmark.h>
#include <juce_events/juce_events.h>

int main (int argc, char** argv)
{
    benchmark::Initialize (&argc, argv);
    if (benchmark::ReportUnrecognizedArguments (argc, argv))
        return 1;

    juce::MessageManager::getInstance()->setCurrentThreadAsMessageThread();

    const IsolatedRun isolation;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    juce::DeletedAtShutdown::deleteAll();
    juce::MessageManager::deleteInstance();
    return 0;
}
