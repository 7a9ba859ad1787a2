// The benchmark runner: the calling thread is JUCE's message thread, as in the application.

#include <benchmark/benchmark.h>
#include <juce_events/juce_events.h>

int main (int argc, char** argv)
{
    benchmark::Initialize (&argc, argv);
    if (benchmark::ReportUnrecognizedArguments (argc, argv))
        return 1;

    juce::MessageManager::getInstance()->setCurrentThreadAsMessageThread();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    juce::DeletedAtShutdown::deleteAll();
    juce::MessageManager::deleteInstance();
    return 0;
}
