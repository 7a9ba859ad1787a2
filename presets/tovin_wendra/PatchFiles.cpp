/*
 * Turns patch names into .syx file names, either prefixed with a number or made unique within one
 * list.
 */
#include "presets/tovin_wendra/PatchFiles.h"

#include "presets/PresetItem.h"

namespace PatchFiles
{
namespace
{
juce::String fileSafe (const juce::String& name)
{
    PresetItem item { name, 0, 0 };
    item.makeNameFileSafe();
    return item.name;
}
} // namespace

juce::String numberedFileName (int number, const juce::String& name)
{
    // Padding only widens, so 1000 keeps its four digits.
    return juce::String (number).paddedLeft ('0', 3) + "-" + fileSafe (name) + ".syx";
}

juce::StringArray uniqueFileNames (const juce::StringArray& names)
{
    juce::StringArray files;
    for (const auto& name : names)
    {
        const auto base = fileSafe (name);
        auto candidate = base + ".syx";
        // Ignores case, as some file systems do: file-safe names "A", "a", "A" give "A.syx",
        // "a.2.syx", "A.3.syx".
        for (int n = 2; files.contains (candidate, true); ++n)
            candidate = base + "." + juce::String (n) + ".syx";
        files.add (candidate);
    }
    return files;
}
} // namespace PatchFiles
