#pragma once

#include "presets/tovin_wendra/device/PatchFileFormat.h"

/** The names an export gives its .syx patch files, made file-safe as preset items make them. */
namespace PatchFiles
{
/** "016-Name.syx": the patch number in three digits and the name made file-safe. */
juce::String numberedFileName (int number, const juce::String& name);

/** The Tovin synthesizer 2.0 bank export's file names, in slot order: the file-safe name + ".syx",
    a name this export already used gets ".2", ".3" ... before ".syx". */
juce::StringArray uniqueFileNames (const juce::StringArray& names);
} // namespace PatchFiles
