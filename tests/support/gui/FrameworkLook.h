#pragma once

#include "editor/lookandfeel/NamedTypefaces.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** A look of the framework's own that a test builds on purpose (to draw as a plain component does,
    or to show what ours change). Building it takes the hook by which our font names find their
    faces, as the framework does for every look it builds; as it goes, it gives the hook back, so
    the test leaves the process as it found it (SuiteGlobals.h fails a test that does not). While
    it lives, fonts resolve as the framework's look says. A test's own look made from one of the
    framework's derives from this instead. */
template <typename Look = juce::LookAndFeel_V4>
class FrameworkLook : public Look
{
public:
    ~FrameworkLook() override { ScopedNamedTypefaces::reclaimHook(); }
};
