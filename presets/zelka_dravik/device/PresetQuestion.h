#pragma once

#include <juce_core/juce_core.h>

/** What a Zelka or Dravik preset page asks before it replaces, swaps, exports or imports presets.
    Presets are named by position (bank x 100 + number, three digits), never by name. */
struct PresetQuestion
{
    /** The operation asked about, with the values of the page's operation kinds. */
    enum Kind
    {
        replace = 0,
        swap = 1,
        exportPresets = 2,
        importPresets = 3
    };

    Kind kind = replace;
    int presetType = 0;                    // 0 patch, 1 sequence, 2 fx preset
    juce::Array<int> sourcePositions;      // swap: the dragged presets; export: the presets to write
    juce::Array<int> destinationPositions; // replace, swap: the slots dropped on; import: the slots filled
    int fileCount = 0;                     // import: the files chosen

    /** The sentence the confirmation popup shows, e.g. "Are you sure you want to replace patch 105?". */
    juce::String getText() const;

    /** How many presets an import overwrites: one per file, as far as there are slots. */
    int getImportCount() const noexcept { return juce::jmin (destinationPositions.size(), fileCount); }
};

/** Whether every position follows the first without a gap, ascending; true for none or one. */
bool presetsAreConsecutive (const juce::Array<int>& positions);

/** A position as the librarian writes it: three digits, bank 0 keeping its zeros ("007"). */
juce::String presetPositionText (int position);
