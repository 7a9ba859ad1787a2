#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** What the default notice of a rebuilt local patch file shows: the framework's
    asynchronous message box without icon, with its title, its text and one button "OK". Nothing
    happens when it closes. */
juce::MessageBoxOptions localPatchFileMessageBoxOptions();
