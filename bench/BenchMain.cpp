// The benchmark runner: the calling thread is JUCE's message thread, as in the application, and the
// run stays off the network and out of the user's data folder, as the tests do. It fails when a
// benchmark ended in an error, naming each.

#include "ErrorsFailTheRun.h"
#include "SuiteCsvReporter.h"
#include "support/IsolatedRun.h"

#include <benchmark/benchmark.h>
#include <juce_events/juce_events.h>

#include <cstring>
#include <iostream>
#include <memory>
#include <string>

namespace
{
/** The value the command line gives `--<flag>=`, the last one where it is given twice (as the
    library reads it); empty where it is not given. Read before the library takes its flags out. */
std::string flagValue (const char* flag, int argc, char** argv)
{
    const auto prefix = std::string ("--") + flag + "=";
    std::string value;

    for (int i = 1; i < argc; ++i)
        if (std::strncmp (argv[i], prefix.c_str(), prefix.size()) == 0)
            value = argv[i] + prefix.size();

    return value;
}

/** The suite's CSV table where `format` asks for CSV; null leaves the format to the library. */
std::unique_ptr<SuiteCsvReporter> csvReporterFor (const std::string& format)
{
    return SuiteCsvReporter::isAskedFor (format.c_str()) ? std::make_unique<SuiteCsvReporter>() : nullptr;
}
} // namespace

int main (int argc, char** argv)
{
    const auto csv = csvReporterFor (flagValue ("benchmark_format", argc, argv));
    // A file reporter without a file stops the library, so one is made only with --benchmark_out.
    const auto file = flagValue ("benchmark_out", argc, argv).empty()
                          ? nullptr
                          : csvReporterFor (flagValue ("benchmark_out_format", argc, argv));

    benchmark::Initialize (&argc, argv);
    if (benchmark::ReportUnrecognizedArguments (argc, argv))
        return 1;

    juce::MessageManager::getInstance()->setCurrentThreadAsMessageThread();

    // The library keeps its default reporter for the whole process.
    ErrorsFailTheRun display (csv != nullptr ? *csv : *benchmark::CreateDefaultDisplayReporter());

    const IsolatedRun isolation;
    benchmark::RunSpecifiedBenchmarks (&display, file.get());
    benchmark::Shutdown();

    juce::DeletedAtShutdown::deleteAll();
    juce::MessageManager::deleteInstance();

    for (const auto& failed : display.failedBenchmarks())
        std::cerr << "Ended in an error: " << failed << std::endl;

    return display.failedBenchmarks().empty() ? 0 : 1;
}
