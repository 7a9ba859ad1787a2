/*
 * Sets up two record libraries, patches and sequences, under one shared manager. Each has its own
 * format description, and both are resolved from the same location. `open` finds or builds the
 * manager through the registry, and the constructor has `startUp` check or create the two files.
 */
#include "library/device/LocalWendraFileManager.h"

#include "library/device/LocalFactoryRecords.h"
#include "library/device/LocalLibraryRegistry.h"

namespace
{
// clang-format off
const LocalRecordFormat wendraPatchFormat { LocalLibraryFormats::wendraPatches, "WendraPatches", 16, "patch",
                                      LocalFactoryRecords::wendraPatchSize, 0x7F, "Init Patch ", 3,
                                      LocalFactoryRecords::wendraFactoryBanks, LocalFactoryRecords::wendraFactoryPatch };

// No factory sequences: a new file holds one bank of default sequences.
const LocalRecordFormat wendraSequenceFormat { LocalLibraryFormats::wendraSequences, "WendraSequences", 16, "sequence",
                                         LocalFactoryRecords::wendraSequenceSize, 0xFF, "Init Seq ", 2, 1, nullptr };
// clang-format on
} // namespace

std::shared_ptr<LocalWendraFileManager> LocalWendraFileManager::open (const QVT_App_Data_Location& location,
                                                                      QVT_Timer_Source& timers)
{
    // The patch file's path alone stands for the pair: the sequence file comes from the same
    // `location`, so it needs no key of its own.
    return LocalLibraryRegistry<LocalWendraFileManager>::find (
        LocalLibraryFile::pathFor (wendraPatchFormat.file, location),
        [&] { return new LocalWendraFileManager (location, timers); });
}

LocalWendraFileManager::LocalWendraFileManager (const QVT_App_Data_Location& location, QVT_Timer_Source& timers)
    : LocalLibraryManager ("LocalWendraFileManager", timers)
    , patches (wendraPatchFormat, location, LocalFactoryRecords::wendraInitPatch())
    , sequences (wendraSequenceFormat, location, LocalFactoryRecords::wendraInitSequence())
{
    // Both members are built by now, which the lambda relies on; the base class constructor would
    // be too early for it.
    startUp (
        [this]
        {
            checkOrCreate (patches.getFile(), patches.recipe());
            // Sequences have their own file and recipe, so each file is checked or created from
            // its own description.
            checkOrCreate (sequences.getFile(), sequences.recipe());
        });
}
