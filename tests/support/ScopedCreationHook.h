#pragma once

#include <juce_events/juce_events.h>

#include <utility>

/** Marks the process as the standalone application (the creation hook set, as the application's
    entry point does, without starting an application) or as a plug-in (the hook clear) for as long
    as it lives. */
struct ScopedCreationHook
{
    explicit ScopedCreationHook (bool standalone)
        : saved (std::exchange (juce::JUCEApplicationBase::createInstance, standalone ? &createNothing : nullptr))
    {
    }
    ~ScopedCreationHook() { juce::JUCEApplicationBase::createInstance = saved; }

    static juce::JUCEApplicationBase* createNothing() { return nullptr; }
    juce::JUCEApplicationBase::CreateInstanceFunction saved;
};
