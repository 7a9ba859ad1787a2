#pragma once

#include <juce_core/juce_core.h>

#include <functional>

/** The two diagnostic channels of the local library managers, neither of them shown to the user.
    Message thread only. */
namespace LocalLibraryDiagnostics
{
/** A log line: to the framework's current logger, or to the debugger output when none is installed. */
void logLine (const juce::String& line);

/** A debug line (save failures, confirmations): to the debugger output, or to the sink a test
    installed, since the framework's debug output is compiled out of release builds. */
void debugLine (const juce::String& line);

/** While it exists, debug lines go to `sink` instead of the debugger output. */
class ScopedDebugSink
{
public:
    explicit ScopedDebugSink (std::function<void (const juce::String&)> sink);
    ~ScopedDebugSink();

    ScopedDebugSink (const ScopedDebugSink&) = delete;
    ScopedDebugSink& operator= (const ScopedDebugSink&) = delete;

private:
    std::function<void (const juce::String&)> previous;
};
} // namespace LocalLibraryDiagnostics
