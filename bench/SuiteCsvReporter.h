#pragma once

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

/** The suite's figures as one CSV table. The library's CSV reporter writes its header from the first
    benchmark it reports and stops the process when a later one brings a counter that header lacks;
    our benchmarks each count what they measure, so the table is written once every benchmark has run,
    its header holding every counter of the suite and each row leaving empty what its benchmark does
    not count. */
class SuiteCsvReporter final : public benchmark::BenchmarkReporter
{
public:
    SuiteCsvReporter();
    ~SuiteCsvReporter() override;

    /** True when `format` (a value of --benchmark_format or --benchmark_out_format) asks for CSV. */
    static bool isAskedFor (const char* format);

    bool ReportContext (const Context& context) override;
    void ReportRuns (const std::vector<Run>& runs) override;
    void Finalize() override;

private:
    std::unique_ptr<benchmark::BenchmarkReporter> table;
    std::vector<Run> runs;
};
