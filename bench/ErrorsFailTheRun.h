#pragma once

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

/** Reports through another reporter and keeps the names of the benchmarks that ended in an error
    (`SkipWithError`), so the run can fail on them: a benchmark that no longer reaches what it
    measures shows only a line among the figures, and a run that passes on it lets it rot. */
class ErrorsFailTheRun final : public benchmark::BenchmarkReporter
{
public:
    explicit ErrorsFailTheRun (benchmark::BenchmarkReporter& reporter);
    ~ErrorsFailTheRun() override;

    const std::vector<std::string>& failedBenchmarks() const { return failed; }

    bool ReportContext (const Context& context) override;
    void ReportRuns (const std::vector<Run>& runs) override;
    void Finalize() override;

private:
    benchmark::BenchmarkReporter& reporter;
    std::vector<std::string> failed;
};
