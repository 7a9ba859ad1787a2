/*
 * Makes itself the current JUCE logger while it lives, stores each message under a mutex, and
 * hands logging back to the former logger at the end.
 */
#pragma once

#include <juce_core/juce_core.h>

#include <mutex>

/** Collects the diagnostic lines written while it exists, from any thread. */
class LogCapture final : public juce::Logger
{
public:
    LogCapture()
        : previous (juce::Logger::getCurrentLogger())
    {
        juce::Logger::setCurrentLogger (this);
    }
    /* Captures that overlap must end in reverse order: if the outer went first, the inner would
       later reinstall a destroyed logger. */
    ~LogCapture() override { juce::Logger::setCurrentLogger (previous); }

    juce::StringArray linesStartingWith (const juce::String& prefix) const
    {
        const std::lock_guard<std::mutex> lock (mutex);
        juce::StringArray found;

        for (const auto& line : lines)
            if (line.startsWith (prefix))
                found.add (line);

        return found;
    }

    /* Needs the whole line to match, case included, not just a part. */
    bool contains (const juce::String& line) const
    {
        const std::lock_guard<std::mutex> lock (mutex);
        return lines.contains (line);
    }

private:
    void logMessage (const juce::String& message) override
    {
        const std::lock_guard<std::mutex> lock (mutex);
        lines.add (message);
    }

    juce::Logger* previous;
    mutable std::mutex mutex;
    juce::StringArray lines;
};
