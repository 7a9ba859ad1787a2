#pragma once

#include <juce_core/juce_core.h>

/** The kind of preset a Zelka or Dravik preset page shows or moves. */
enum PresetType
{
    patchPreset = 0,
    sequencePreset = 1,
    fxPreset = 2
};

/** What the four Zelka and Dravik preset pages and lists do differently: one row per model. */
struct ZelkaDravikPresetModel
{
    int modelId;
    const char* instrumentName; // in "Saving presets to Zelka..."
    const char* exportName;     // in "Requesting presets from ZELKA8..."
    int patchBanks;             // bank buttons shown and patch records kept
    bool hasFxPresets;          // the "FX" and "FX Bank" buttons, the fx marker
    int pageLineColourId;       // the page's outlines and links
    int listLineColourId;       // the list's column outlines
    int nameHighlightColourId;  // the name editor's highlight; 0 for the look's own
    int kindLinkEndRow;         // the column layout's line from "Patch" down to this row

    static constexpr int maxPatchBanks = 5;

    /** The row of a Zelka or Dravik model id (24 to 27); the Zelka 8's for any other. */
    static const ZelkaDravikPresetModel& forModel (int modelId);
};
