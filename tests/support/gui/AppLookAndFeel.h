#pragma once

#include "app/layout/TovinAppLayoutHelper.h"

/** While it lives, components without a look of their own draw as in the application: the default
    look is the shell's. Faces resolved under another default look are dropped on both ends. */
struct ScopedGlobalLookAndFeel
{
    ScopedGlobalLookAndFeel()
    {
        juce::LookAndFeel::setDefaultLookAndFeel (&TovinAppLayoutHelper::getInstance()->globalLookAndFeel);
        juce::Typeface::clearTypefaceCache();
    }

    ~ScopedGlobalLookAndFeel()
    {
        juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
        juce::Typeface::clearTypefaceCache();
    }

    ScopedGlobalLookAndFeel (const ScopedGlobalLookAndFeel&) = delete;
    ScopedGlobalLookAndFeel& operator= (const ScopedGlobalLookAndFeel&) = delete;
};
