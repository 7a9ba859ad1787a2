// The preset page's right-click menu: export the selected presets or a whole bank into .syx files,
// import files into them, rename the right-clicked preset.

#include "presets/zelka_dravik/ZelkaDravikPresetPages.h"

#include "app/popups/QVT_Info_Popup.h"
#include "presets/zelka_dravik/PresetFileOperations.h"

namespace
{
enum MenuItem
{
    // JUCE reports 0 for a menu closed without a choice, so the ids start at 1 and a dismissal
    // falls to the default case of `menuItemChosen`.
    exportItem = 1,
    importItem = 2,
    renameItem = 3
};

// A menu opened with `selectionContext` acts on the list's selection; with any other value
// `menuPresets` takes all 100 slots of `menuBank`.
constexpr int selectionContext = 0, bankContext = 1;
constexpr int overwritePromptId = 1;
} // namespace

// Replaces the windows made in the constructor and takes ownership of the new ones. They must not
// be null: the menu and both file choosers use the pointer unchecked.
void ZelkaDravikPresetPage::setWindows (std::unique_ptr<PresetPageWindows> newWindows)
{
    windows = std::move (newWindows);
}

void ZelkaDravikPresetPage::displayDropDownMenu (const juce::MouseEvent& event, int context, int bank)
{
    juce::PopupMenu menu;
    menu.addItem (exportItem, "Export");
    menu.addItem (importItem, "Import");
    if (context != bankContext)
        menu.addItem (renameItem, "Rename");

    // The choice arrives later through the callback, so context and bank are kept here for
    // `menuPresets` to read then.
    menuContext = context;
    menuBank = bank;
    auto* target = event.eventComponent != nullptr ? event.eventComponent : this;
    // The page may be deleted while the menu is open; the safe pointer then turns the callback
    // into a no-op.
    windows->showMenu (std::move (menu), *target,
                       [page = juce::Component::SafePointer<ZelkaDravikPresetPage> (this)] (int id)
                       {
                           if (page != nullptr)
                               page->menuItemChosen (id);
                       });
}

// Returns what the open menu acts on. The bank branch reads the shown type at the time of the
// call, and gives an empty array when the list has no record for that bank.
juce::Array<PresetItem> ZelkaDravikPresetPage::menuPresets() const
{
    if (menuContext == selectionContext)
        return presetList->selection;

    juce::Array<PresetItem> bank;
    if (const auto* record = presetList->getBank (shownPresetType, menuBank))
        for (int slot = 0; slot < PresetBank::slots; ++slot)
            bank.add (record->itemAt (slot));
    return bank;
}

void ZelkaDravikPresetPage::menuItemChosen (int itemId)
{
    switch (itemId)
    {
        case exportItem:
            // The empty folder makes `exportPresets` put a folder chooser into the operation
            // instead of writing to a known place.
            exportPresets (shownPresetType, menuPresets(), {});
            break;
        case importItem:
            startImport();
            break;
        case renameItem:
            if (rightClickedButton != nullptr)
                rightClickedButton->getNameLabel().showEditor();
            break;
        default:
            break; // dismissed
    }
}

//==============================================================================
void ZelkaDravikPresetPage::startImport()
{
    if (transfer->getOperation() != PresetOperation::idle)
        return;
    // Destinations and type are fixed before the chooser opens, so changing the selection or the
    // view meanwhile doesn't redirect the import.
    importDestinations = menuPresets();
    importType = shownPresetType;
    selectFilesForImport();
}

void ZelkaDravikPresetPage::selectFilesForImport()
{
    windows->chooseImportFiles (
        lastFolder, menuContext == bankContext,
        [page = juce::Component::SafePointer<ZelkaDravikPresetPage> (this)] (const auto& results)
        {
            if (page != nullptr)
                page->importFilesChosen (results);
        });
}

void ZelkaDravikPresetPage::importFilesChosen (const juce::Array<juce::File>& results)
{
    chosenFiles.clear();
    for (const auto& result : results)
    {
        if (!result.isDirectory())
        {
            chosenFiles.add (result); // a missing file is reported by the checks
            continue;
        }

        // Only the folder's own files are taken, not those of subfolders. The file system gives no
        // fixed order, so they are sorted by path without regard to case: "b.syx" and "A.syx" come
        // out as A, b.
        auto inside = result.findChildFiles (juce::File::findFiles, false, "*.syx");
        std::sort (inside.begin(), inside.end(),
                   [] (const juce::File& a, const juce::File& b)
                   { return a.getFullPathName().compareIgnoreCase (b.getFullPathName()) < 0; });
        chosenFiles.addArray (inside);
    }

    // Emptied before the early return, so a cancelled chooser leaves no destinations behind for a
    // later import.
    const auto destinations = std::move (importDestinations);
    importDestinations.clear();
    if (chosenFiles.isEmpty())
        return;

    lastFolder = chosenFiles.getFirst().getParentDirectory();
    importFiles (importType, destinations, chosenFiles);
    chosenFiles.clear();
}

//==============================================================================
void ZelkaDravikPresetPage::exportFolderChosen (const juce::Array<juce::File>& results)
{
    // An empty result and a path that isn't a folder both count as a cancel.
    const auto folder = results.isEmpty() ? juce::File() : results.getFirst();
    if (!folder.isDirectory())
    {
        // Cancelled: nothing is requested.
        if (auto* popup = transfer->getProgressPopup())
            popup->finish (true);
        transfer->finishOperation (true);
        return;
    }

    lastFolder = folder;
    transfer->beginExport (
        PresetFileOperations::exportInto (*transfer, folder,
                                          [this] (const juce::File& file, std::function<void (int)> answer)
                                          { askToOverwrite (file, std::move (answer)); }));
}

// Passes the popup's button index on unchanged, unlike the confirmation popup, whose index is
// raised by 1 before it is judged.
void ZelkaDravikPresetPage::askToOverwrite (const juce::File& file, std::function<void (int)> answer)
{
    auto* prompt = new QVT_Info_Popup (this, overwritePromptId, "Preset Manager",
                                       file.getFileName() + " already exists, would you like to overwrite it?",
                                       { "Yes to all", "Yes", "No" });
    prompt->onResult = [page = juce::Component::SafePointer<ZelkaDravikPresetPage> (this), answer] (int index)
    {
        if (page != nullptr)
            answer (index);
    };
}
