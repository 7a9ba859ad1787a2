#include "SuiteCsvReporter.h"

#include <cstring>

// The library marks its CSV reporter as one to go in a later version; the table is made with it for
// as long as it is there, so the columns stay the library's.
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wdeprecated-declarations"
SuiteCsvReporter::SuiteCsvReporter()
    : table (std::make_unique<benchmark::CSVReporter>())
{
}
#pragma clang diagnostic pop

SuiteCsvReporter::~SuiteCsvReporter() = default;

bool SuiteCsvReporter::isAskedFor (const char* format) { return std::strcmp (format, "csv") == 0; }

bool SuiteCsvReporter::ReportContext (const Context& context)
{
    table->SetOutputStream (&GetOutputStream());
    table->SetErrorStream (&GetErrorStream());
    return table->ReportContext (context);
}

void SuiteCsvReporter::ReportRuns (const std::vector<Run>& reported)
{
    runs.insert (runs.end(), reported.begin(), reported.end());
}

void SuiteCsvReporter::Finalize()
{
    // One call: the header takes every counter of the runs it is given first.
    if (!runs.empty())
        table->ReportRuns (runs);

    table->Finalize();
}
