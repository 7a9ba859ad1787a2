#include "library/device/LocalWendraFileManager.h"

#include "library/device/LocalFactoryRecords.h"
#include "library/device/LocalLibraryRegistry.h"

namespace
{
constexpr int itemsPerBank = 16;

// clang-format off
const LocalRecordFormat patchFormat { LocalLibraryFormats::wendraPatches, "WendraPatches", itemsPerBank, "patch",
                                      LocalFactoryRecords::wendraPatchSize, 0x7F, "Init Patch ", 3 };
const LocalRecordFormat sequenceFormat { LocalLibraryFormats::wendraSequences, "WendraSequences", itemsPerBank, "sequence",
                                         LocalFactoryRecords::wendraSequenceSize, 0xFF, "Init Seq ", 2 };
// clang-format on
} // namespace

std::shared_ptr<LocalWendraFileManager> LocalWendraFileManager::open (const QVT_App_Data_Location& location,
                                                                      QVT_Timer_Source& timers)
{
    return LocalLibraryRegistry<LocalWendraFileManager>::find (LocalLibraryFile::pathFor (patchFormat.file, location),
                                                               [&] { return new LocalWendraFileManager (location, timers); });
}

LocalWendraFileManager::LocalWendraFileManager (const QVT_App_Data_Location& location, QVT_Timer_Source& timers)
    : LocalLibraryManager ("LocalWendraFileManager", timers)
    , patches (patchFormat, location, LocalFactoryRecords::wendraInitPatch())
    , sequences (sequenceFormat, location, LocalFactoryRecords::wendraInitSequence())
{
    startUp ([this] {
        checkOrCreate (patches.getFile(), { [this] (const ItemDone& itemDone) {
                           return patches.buildDocument (LocalFactoryRecords::wendraFactoryBanks,
                                                         [] (int bank, int slot) {
                                                             return LocalFactoryRecords::wendraFactoryPatch (
                                                                 bank * itemsPerBank + slot);
                                                         },
                                                         itemDone);
                       } });

        // No factory sequences: a new file holds one bank of default sequences.
        checkOrCreate (sequences.getFile(), { [this] (const ItemDone& itemDone) {
                           return sequences.buildDocument (
                               1, [this] (int, int slot) { return sequences.initRecordFor (slot); }, itemDone);
                       } });
    });
}
