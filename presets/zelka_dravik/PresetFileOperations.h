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

/** Asks whether `file`, which exists, may be replaced; `answer` then gets 0 "Yes to all", 1 "Yes"
    or 2 "No". */
using OverwriteQuestion = std::function<void (const juce::File& file, std::function<void (int answer)> answer)>;

/** Writes each fetched preset into `folder` as "bank + number-name.syx"; a write that fails
    records its text and ends the export failed. A file that exists is replaced only after `ask`
    (without it, at once); "Yes to all" replaces the later ones of the same export without asking. */
PresetTransfer::Exporter exportInto (PresetTransfer& transfer, const juce::File& folder, OverwriteQuestion ask = {});
} // namespace PresetFileOperations
