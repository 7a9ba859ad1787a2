#pragma once

#include "ScratchFolder.h"
#include "core/shared/QVT_Text_Helpers.h"

#include <juce_core/juce_core.h>

/** A fresh folder in the scratch folder, not yet created, removed with all it holds when
    this goes. It is also an application-data root for the code that takes one. */
struct TemporaryRoot final : QVT_App_Data_Location
{
    explicit TemporaryRoot (const juce::String& prefix = "vaz_test_")
        : folder (scratchFolder().getChildFile (prefix + juce::Uuid().toString()))
    {
    }

    ~TemporaryRoot() override { folder.deleteRecursively(); }

    juce::File getUserDataRoot() const override { return folder; }

    /** The folder, created now. */
    juce::File created() const
    {
        folder.createDirectory();
        return folder;
    }

    const juce::File folder;

    JUCE_DECLARE_NON_COPYABLE (TemporaryRoot)
};
