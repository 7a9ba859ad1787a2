#pragma once

#include "core/shared/QVT_Text_Helpers.h"

/** A user data root of its own for one test: a fresh, not yet created folder under the system's
    temporary folder, deleted with everything in it when the test ends. */
struct TemporaryRoot final : QVT_App_Data_Location
{
    juce::File folder =
        juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("vaz-root-" + juce::Uuid().toString());

    ~TemporaryRoot() override { folder.deleteRecursively(); }
    juce::File getUserDataRoot() const override { return folder; }
};
