/*
 * Hands each reporting call on to the wrapped reporter, noting failed runs on the way.
 */
#include "ErrorsFailTheRun.h"

ErrorsFailTheRun::ErrorsFailTheRun (benchmark::BenchmarkReporter& reporterToUse)
    : reporter (reporterToUse)
{
}

ErrorsFailTheRun::~ErrorsFailTheRun() = default;

bool ErrorsFailTheRun::ReportContext (const Context& context)
{
    // The wrapped reporter keeps stream pointers of its own, so it takes this one's before it
    // prints anything.
    reporter.SetOutputStream (&GetOutputStream());
    reporter.SetErrorStream (&GetErrorStream());
    return reporter.ReportContext (context);
}

void ErrorsFailTheRun::ReportRuns (const std::vector<Run>& runs)
{
    // Entries read "name: message"; a benchmark that fails in several runs is listed once for
    // each.
    for (const auto& run : runs)
        if (run.error_occurred)
            failed.push_back (run.benchmark_name() + ": " + run.error_message);

    reporter.ReportRuns (runs);
}

void ErrorsFailTheRun::Finalize() { reporter.Finalize(); }
