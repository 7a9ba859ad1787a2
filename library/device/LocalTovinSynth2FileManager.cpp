/*
 * Describes the layout of the patch library file and starts a manager on it. `open` looks the
 * manager up by the file's path and supplies a lambda that builds one; the constructor then sets
 * up the banks and hands the file check to `startUp`.
 */
#include "library/device/LocalTovinSynth2FileManager.h"

#include "library/device/LocalFactoryRecords.h"
#include "library/device/LocalLibraryRegistry.h"

namespace
{
const LocalRecordFormat synth2PatchFormat { LocalLibraryFormats::synth2Patches,
                                            "TovinSynth2Patches",
                                            8,
                                            "patch",
                                            LocalFactoryRecords::synth2PatchSize,
                                            0x7F,
                                            "Init Patch ",
                                            3,
                                            LocalFactoryRecords::synth2FactoryBanks,
                                            LocalFactoryRecords::synth2FactoryPatch };
} // namespace

std::shared_ptr<LocalTovinSynth2FileManager> LocalTovinSynth2FileManager::open (const QVT_App_Data_Location& location,
                                                                                QVT_Timer_Source& timers)
{
    // The key is built from the same format and location that the constructor gives to `patches`,
    // so it names the file the manager works on. Plain `new` is needed because `std::make_shared`
    // cannot reach the private constructor.
    return LocalLibraryRegistry<LocalTovinSynth2FileManager>::find (
        LocalLibraryFile::pathFor (synth2PatchFormat.file, location),
        [&] { return new LocalTovinSynth2FileManager (location, timers); });
}

LocalTovinSynth2FileManager::LocalTovinSynth2FileManager (const QVT_App_Data_Location& location,
                                                          QVT_Timer_Source& timers)
    : LocalLibraryManager ("LocalTovinSynth2FileManager", timers)
    , patches (synth2PatchFormat, location, LocalFactoryRecords::synth2InitPatch())
{
    // This waits for the constructor body because the lambda uses `patches`, which does not exist
    // until the base class is built.
    startUp ([this] { checkOrCreate (patches.getFile(), patches.recipe()); });
}
