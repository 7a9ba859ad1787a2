/*
 * Routes diagnostic lines to the log or the debug channel, the latter through one replaceable sink
 * shared by the whole process.
 */
#include "library/device/LocalLibraryDiagnostics.h"

namespace LocalLibraryDiagnostics
{
namespace
{
std::function<void (const juce::String&)>& debugSink()
{
    static std::function<void (const juce::String&)> sink;
    return sink;
}
} // namespace

void logLine (const juce::String& line) { juce::Logger::writeToLog (line); }

void debugLine (const juce::String& line)
{
    if (auto& sink = debugSink())
        sink (line);
    else
        DBG (line);
}

// Takes over the current sink and keeps it for restoring, so nested objects must end in reverse
// order.
ScopedDebugSink::ScopedDebugSink (std::function<void (const juce::String&)> sink)
    : previous (std::exchange (debugSink(), std::move (sink)))
{
}

ScopedDebugSink::~ScopedDebugSink() { debugSink() = std::move (previous); }
} // namespace LocalLibraryDiagnostics
