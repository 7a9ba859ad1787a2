#pragma once

#include "presets/zelka_dravik/PresetTransfer.h"

/** What joins a Zelka or Dravik page's transfer to the user's .syx files: the import's walk over
    the chosen files and the export's writer. */
namespace PresetFileOperations
{
/** Checks the first min(files, slots) files in order and hands each accepted preset to `transfer`;
    the first failing file records its text and ends the operation, so nothing is written. */
void checkImportFiles (PresetTransfer& transfer, int presetType, int modelId, const juce::Array<juce::File>& files,
                       int destinationCount);

/** Writes each fetched preset into `folder` as "bank + number-name.syx"; a write that fails
    records its text and ends the export failed. */
PresetTransfer::Exporter exportInto (PresetTransfer& transfer, const juce::File& folder);
} // namespace PresetFileOperations
