/*
 * Makes preset names fit for files and checks them against the characters the editors accept.
 */
#include "presets/PresetItem.h"

#include "core/shared/QVT_Constant_Tables.h"
#include "editor/preset/PresetEditor.h"

bool PresetItem::makeNameFileSafe()
{
    // Characters are swapped by their position in the two strings, so the name keeps its length.
    const auto safe =
        name.replaceCharacters (QVT_Tables::fileNameIllegalCharacters(), QVT_Tables::fileNameReplacementCharacters());
    const auto changed = safe != name;
    name = safe;
    return changed;
}

bool isValidPresetName (const juce::String& name)
{
    return name.isNotEmpty() && name.containsOnly (PresetEditor::nameCharacters);
}
