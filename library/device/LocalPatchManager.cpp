/*
 * Stores synthesizer patches as elements with one attribute per controller and converts them to
 * and from arrays of 16-bit values. `open` shares one manager per file path, and the constructor
 * runs the complete check, so the library is ready when it returns. Missing or unreadable files
 * are filled from the factory document, topped up with "INIT" patches; a file that loads but fails
 * the contents check is backed up and reset to "EMPTY" patches.
 */
#include "library/device/LocalPatchManager.h"

#include "core/shared/QVT_Text_Helpers.h"
#include "library/device/LocalLibraryBanks.h"
#include "library/device/LocalLibraryDiagnostics.h"
#include "library/device/LocalLibraryRegistry.h"

using LocalLibraryDiagnostics::logLine;

namespace
{
const juce::Array<juce::int16> defaultPatch { 0, 0, 65, 0, 0, 0, 0, 127, 0, 0,   63, 0, 0, 0, 0, 0,
                                              0, 2, 1,  3, 2, 0, 0, 127, 0, 127, 66, 0, 0, 0, 0, 0 };

juce::String controllerName (int position) { return "cc:" + juce::String (LocalPatchManager::controllers[position]); }
} // namespace

// Entry i names the attribute for value i of a patch: position 2 is controller 30, so the default
// patch stores its 65 there as "cc:30". Reordering this table leaves saved files readable but
// changes the meaning of positions in every value array, `defaultPatch` included.
const int LocalPatchManager::controllers[valuesPerPatch] { 16, 18, 30, 20, 36, 37, 35, 34, 12, 19, 31,
                                                           13, 39, 38, 14, 15, 17, 26, 29, 22, 25, 32,
                                                           27, 28, 23, 24, 40, 41, 5,  33, 86, 42 };

std::shared_ptr<LocalPatchManager> LocalPatchManager::open (const QVT_App_Data_Location& location,
                                                            QVT_Timer_Source& timers,
                                                            const LocalLibraryFactoryData& factoryData,
                                                            LocalPatchFileNotice& notice)
{
    // If a manager for this path is still alive, it is returned and the timers, factory data and
    // notice passed here go unused.
    return LocalLibraryRegistry<LocalPatchManager>::find (
        LocalLibraryFile::pathFor (LocalLibraryFormats::synthPatches, location),
        [&] { return new LocalPatchManager (location, timers, factoryData, notice); });
}

LocalPatchManager::LocalPatchManager (const QVT_App_Data_Location& location, QVT_Timer_Source& timers,
                                      const LocalLibraryFactoryData& factoryData, LocalPatchFileNotice& noticeToUse)
    : LocalLibraryManager ("LocalPatchManager", timers)
    , notice (noticeToUse)
    , file (LocalLibraryFormats::synthPatches, location)
{
    startUp (
        [&]
        {
            // The factory data is needed only while the constructor runs. The empty second entry
            // means that patches without child elements are left as they are.
            checkOrCreate (file, { [&] (const ItemDone&) { return buildFactoryDocument (factoryData); },
                                   {},
                                   [this] { resetPatchFile(); } });
        },
        false);
}

juce::Array<juce::int16> LocalPatchManager::getPatch (int bank, int patch) const
{
    return valuesOf (file.getItem (bank, patch));
}

// A missing item gives `valuesPerPatch` zeros, not an empty array, so callers can index the result
// without checking its size.
juce::Array<juce::int16> LocalPatchManager::valuesOf (const juce::XmlElement* item)
{
    juce::Array<juce::int16> values;

    // Written as unsigned 16-bit numbers, so -1 comes back from "65535".
    for (int i = 0; i < valuesPerPatch; ++i)
        values.add (item != nullptr
                        ? (juce::int16) QVT_Shared::readLeadingInt (item->getStringAttribute (controllerName (i)))
                        : (juce::int16) 0);

    return values;
}

void LocalPatchManager::setPatch (int bank, int patch, juce::Array<juce::int16> values, juce::String name)
{
    // The new element replaces the old one whole, so attributes other than the name and the
    // controllers are not carried over.
    file.replaceItem (bank, patch, makePatch (patch, name, values));
}

// Runs after a failed contents check. The move comes first because the steps below wipe the
// document and write to the same path.
void LocalPatchManager::resetPatchFile()
{
    const auto failure = "Resetting XML patch file failed: " + file.getPath();

    // The user's file goes to a backup first; where it cannot, neither it nor its document is touched.
    if (file.exists() && !file.moveAside())
    {
        logLine (failure);
        return;
    }

    // A failed read leaves no document, and the next lines need a root to work on.
    if (file.getDocument() == nullptr)
        file.setDocument (std::make_unique<juce::XmlElement> (LocalLibraryFormats::synthPatches.emptyRootName));

    auto& root = *file.getDocument();
    // Only the root and its own attributes survive, and element pointers taken from the old banks
    // become invalid.
    root.deleteAllChildElements();
    LocalLibraryBanks::appendBanksUpTo (root, bankCount, patchesPerBank,
                                        [this] (int item)
                                        {
                                            // These patches carry a name but no controller
                                            // attributes, unlike the "INIT" patches of the factory
                                            // build.
                                            auto patch = std::make_unique<juce::XmlElement> (file.itemTag (item));
                                            patch->setAttribute ("name", "EMPTY");
                                            return patch;
                                        });

    logLine (file.write (root, false) ? juce::String ("Successfully reset XML patch file") : failure);
}

std::unique_ptr<juce::XmlElement>
LocalPatchManager::buildFactoryDocument (const LocalLibraryFactoryData& factoryData) const
{
    juce::XmlDocument parser (factoryData.getDocumentText ("factorySynthPatches_xml"));
    auto root = parser.getDocumentElement();

    // A missing factory document arrives as empty text and fails to parse like a damaged one. The
    // empty root used instead ensures that the caller gets a document.
    if (root == nullptr)
    {
        logLine (file.getTexts().factoryError + parser.getLastParseError());
        root = std::make_unique<juce::XmlElement> (LocalLibraryFormats::synthPatches.emptyRootName);
    }

    LocalLibraryBanks::appendBanksUpTo (*root, bankCount, patchesPerBank,
                                        [this] (int item) { return makePatch (item, "INIT", defaultPatch); });
    return root;
}

std::unique_ptr<juce::XmlElement> LocalPatchManager::makePatch (int index, const juce::String& name,
                                                                const juce::Array<juce::int16>& values) const
{
    auto patch = std::make_unique<juce::XmlElement> (file.itemTag (index));
    patch->setAttribute ("name", name);

    // The cast through unsigned keeps the bits: -2 is written as "65534", which `valuesOf` narrows
    // back to -2. Values beyond `valuesPerPatch` are ignored.
    for (int i = 0; i < valuesPerPatch; ++i)
        patch->setAttribute (controllerName (i), (int) (juce::uint16) values[i]); // values[i] is 0 past the end

    return patch;
}
