// The .syx patch files of TovinWendraPresetPage, included by its header: the right-click menus, the
// single and bank imports and exports, and the writes of patches read for an export.

#define PRESET_PAGE_TEMPLATE template <typename Slot, typename Bank, typename LocalList>
#define PRESET_PAGE TovinWendraPresetPage<Slot, Bank, LocalList>

PRESET_PAGE_TEMPLATE
void PRESET_PAGE::presetButtonRightClicked (Slot& button, int presetIndex, const juce::String& presetName)
{
    menuTargetName = button.getName();
    menuTargetSlot = presetIndex;
    menuTargetPresetName = presetName;
    menuLocalBank = holdLocalBank (0, areas[0]->shownLocal); // a local slot lies in the shown bank
    showFileMenu (button, { { 1, "Export Patch" }, { 2, "Import Patch" } });
}

PRESET_PAGE_TEMPLATE
void PRESET_PAGE::bankButtonRightClicked (Bank& button)
{
    auto& patches = *areas[0];
    menuTargetName = button.getName();
    menuTargetSlot = -1;
    menuTargetPresetName = "-";
    menuTargetBank = -1;
    menuLocalBank = {};
    for (int k = 0; k < patches.localBanks->getNumBanks(); ++k)
        if (patches.localBanks->getBank (k) == &button)
            menuLocalBank = holdLocalBank (0, k);
    if (!menuLocalBank.namesABank() && instrumentFiles())
        menuTargetBank = patches.deviceBanks.indexOf (&button);
    if (menuLocalBank.namesABank() || menuTargetBank >= 0)
        showFileMenu (button, { { 3, "Export Patch Bank" }, { 4, "Import Patches" } });
}

PRESET_PAGE_TEMPLATE
void PRESET_PAGE::showFileMenu (juce::Component& target, const PresetFileDialogs::MenuItems& items)
{
    juce::Component::SafePointer<TovinWendraPresetPage> page (this);
    PresetFileDialogs::get().showMenu (target, items,
                                       [page] (int result)
                                       {
                                           if (page != nullptr)
                                               page->presetMenuResult (result);
                                       });
}

PRESET_PAGE_TEMPLATE
void PRESET_PAGE::presetMenuResult (int result)
{
    switch (result)
    {
        case 1:
            return handlePatchSysExExport();
        case 2:
            return handlePatchSysExImport();
        case 3:
            return handlePatchBankSysExExport();
        case 4:
            return handlePatchBankSysExImport();
        default:
            return;
    }
}

PRESET_PAGE_TEMPLATE
bool PRESET_PAGE::targetsLocal() const { return !instrumentFiles() || menuTargetName.contains ("LOCAL"); }

PRESET_PAGE_TEMPLATE
void PRESET_PAGE::choose (const juce::String& title, const juce::File& start, int browserFlags,
                          std::function<void (PRESET_PAGE&, const juce::Array<juce::File>&)> completion)
{
    juce::Component::SafePointer<TovinWendraPresetPage> page (this);
    PresetFileDialogs::get().choose (title, start, browserFlags,
                                     [page, completion] (const juce::Array<juce::File>& results)
                                     {
                                         if (page != nullptr)
                                             completion (*page, results);
                                     });
}

PRESET_PAGE_TEMPLATE
juce::File PRESET_PAGE::folderOrDocuments() const
{
    return lastFolder == juce::File() ? juce::File::getSpecialLocation (juce::File::userDocumentsDirectory)
                                      : lastFolder;
}

PRESET_PAGE_TEMPLATE
void PRESET_PAGE::showFileError (const juce::String& title, const juce::String& text)
{
    openWindow (moveWords().importErrorAlert, title, text, { "OK" });
}

//==============================================================================
PRESET_PAGE_TEMPLATE
void PRESET_PAGE::handlePatchSysExImport()
{
    using Flags = juce::FileBrowserComponent::FileChooserFlags;
    choose ("Import Patch", instrumentFiles() ? lastFolder : juce::File(), Flags::openMode | Flags::canSelectFiles,
            [localBank = menuLocalBank] (PRESET_PAGE& page, const juce::Array<juce::File>& files)
            {
                if (files.isEmpty() || !files[0].existsAsFile())
                    return;
                page.lastFolder = files[0].getParentDirectory();
                const auto checked =
                    PatchFiles::check (files[0], page.singleFileModel(), isValidPresetName, juce::Logger::writeToLog);
                if (!checked.passed())
                    return page.showFileError ("Patch Import Error", checked.failure);

                auto& patches = *page.areas[0];
                const auto slot = page.menuTargetSlot % patches.spec.slots;
                if (!page.targetsLocal())
                    return page.moveQueue->addAndStart (
                        page.importOperations ({ checked }, slot, MoveEndpoint::device, patches.shownDevice));
                const auto bank = page.heldBankOrTell (localBank);
                if (bank < 0)
                    return;
                page.writeLocal (0, bank, slot, checked.data, checked.name);
                if (bank != patches.shownLocal)
                    return page.loadLocal (0, bank, slot);
                patches.local[slot]->setPresetName (checked.name);
                patches.local[slot]->innerButton.triggerClick();
            });
}

PRESET_PAGE_TEMPLATE
std::vector<std::unique_ptr<MoveOperation>>
PRESET_PAGE::importOperations (const std::vector<PatchFiles::Checked>& files, int firstSlot, MoveEndpoint destination,
                               int bank)
{
    std::vector<std::unique_ptr<MoveOperation>> operations;
    for (const auto& file : files)
    {
        auto operation = std::make_unique<MoveOperation>();
        operation->sourceKind = MoveEndpoint::file;
        operation->destinationKind = destination;
        operation->sourceBank = operation->destinationBank = bank;
        operation->sourceSlot = operation->destinationSlot = firstSlot + (int) operations.size();
        operation->data = file.data;
        operation->name = file.name;
        operations.push_back (std::move (operation));
    }
    return operations;
}

PRESET_PAGE_TEMPLATE
void PRESET_PAGE::handlePatchBankSysExImport()
{
    using Flags = juce::FileBrowserComponent::FileChooserFlags;
    choose ("Import Patches To Bank", lastFolder,
            Flags::openMode | Flags::canSelectFiles | Flags::canSelectMultipleItems,
            [localBank = menuLocalBank] (PRESET_PAGE& page, const juce::Array<juce::File>& chosen)
            {
                if (chosen.isEmpty())
                    return;
                if (page.instrumentFiles())
                    page.lastFolder = chosen[0].getParentDirectory();
                page.importBank (chosen, localBank);
            });
}

PRESET_PAGE_TEMPLATE
void PRESET_PAGE::importBank (const juce::Array<juce::File>& chosen, const HeldLocalBank& localBank)
{
    auto& patches = *areas[0];
    const auto local = targetsLocal();
    const auto bank = local ? heldBankOrTell (localBank) : patches.shownDevice;
    if (bank < 0)
        return;
    const auto count = juce::jmin (chosen.size(), patches.spec.slots);
    const auto& model = instrumentFiles() ? PatchFileModel::wendra : PatchFileModel::tovinSynth2Bank;
    std::vector<PatchFiles::Checked> files;
    for (int i = 0; i < count; ++i)
    {
        auto checked = PatchFiles::check (chosen[i], model, isValidPresetName, juce::Logger::writeToLog);
        // The first failing file ends the import with its own message. The Tovin synthesizer 2.0
        // keeps what it wrote before it; the Wendra writes all or nothing.
        if (!checked.passed())
            return showFileError ("Patch Import Error", checked.failure);
        if (!instrumentFiles())
        {
            writeLocal (0, bank, i, checked.data, checked.name);
            if (bank == patches.shownLocal)
                patches.local[i]->setPresetName (checked.name);
        }
        files.push_back (std::move (checked));
    }
    if (!instrumentFiles() || files.empty())
        return;

    const auto base = patches.spec.slots * bank;
    const auto text = "This will overwrite patches " + juce::String (base) + " to " +
                      juce::String (base + (int) files.size() - 1) + " on this device" + "\n Do you wish to continue?";
    pendingGroup =
        waitForAnswer (importOperations (files, 0, local ? MoveEndpoint::local : MoveEndpoint::device, bank));
    if (!local)
        setFrameEnabled (false);
    openWindow (local ? moveWords().localImportAlert : moveWords().deviceAlert, "Overwrite Bank", text,
                { "Cancel", "OK" });
}

PRESET_PAGE_TEMPLATE
void PRESET_PAGE::answerLocalImport (bool confirmed)
{
    auto& patches = *areas[0];
    auto group = std::exchange (pendingGroup, {});
    if (confirmed && !group.bindToHeldBanks())
        tellBankGone();
    else if (confirmed)
    {
        for (auto& operation : group.operations)
        {
            const auto slot = operation->destinationSlot % patches.spec.slots;
            writeLocal (0, operation->destinationBank, slot, operation->data, operation->name);
            if (operation->destinationBank == patches.shownLocal)
                patches.local[slot]->setPresetName (operation->name);
        }
    }
    setFrameEnabled (true);
}

//==============================================================================
PRESET_PAGE_TEMPLATE
void PRESET_PAGE::handlePatchSysExExport()
{
    using Flags = juce::FileBrowserComponent::FileChooserFlags;
    PresetItem proposed { menuTargetPresetName, 0, 0 };
    proposed.makeNameFileSafe();
    choose ("Export Patch", folderOrDocuments().getChildFile (proposed.name + ".syx"),
            Flags::saveMode | Flags::warnAboutOverwriting,
            [localBank = menuLocalBank] (PRESET_PAGE& page, const juce::Array<juce::File>& files)
            {
                if (files.isEmpty() || !files[0].getParentDirectory().isDirectory())
                    return;
                page.exportFile = files[0];
                page.lastFolder = files[0].getParentDirectory();
                if (!page.targetsLocal())
                    return page.decodeMoveOperationStrings (
                        page.menuTargetName, "EXPORT PATCH " + page.menuTargetName.retainCharacters ("0123456789"));
                const auto bank = page.heldBankOrTell (localBank);
                if (bank >= 0)
                    page.writeSysExFile (page.exportFile,
                                         page.localPatchFile (bank, page.menuTargetSlot % page.areas[0]->spec.slots));
            });
}

PRESET_PAGE_TEMPLATE
void PRESET_PAGE::handlePatchBankSysExExport()
{
    using Flags = juce::FileBrowserComponent::FileChooserFlags;
    choose ("Export Patch", folderOrDocuments(),
            Flags::openMode | Flags::canSelectDirectories | Flags::warnAboutOverwriting,
            [localBank = menuLocalBank] (PRESET_PAGE& page, const juce::Array<juce::File>& folders)
            {
                if (folders.isEmpty() || !folders[0].isDirectory())
                    return;
                page.exportFolder = page.lastFolder = folders[0];
                if (!page.targetsLocal())
                {
                    const auto bank = juce::String (page.menuTargetBank);
                    return page.decodeMoveOperationStrings ("WENDRA PATCH BANK " + bank, "EXPORT PATCH BANK " + bank);
                }
                // Files named after the bank whose patches they hold.
                const auto bank = page.heldBankOrTell (localBank);
                if (bank < 0)
                    return;
                const auto slots = page.areas[0]->spec.slots;
                const auto names = page.localNames (0, bank);
                const auto files = PatchFiles::uniqueFileNames (names);
                for (int slot = 0; slot < slots; ++slot)
                {
                    // The first write that fails ends the export with its report.
                    const auto bytes = page.localPatchFile (bank, slot);
                    const auto written = page.instrumentFiles()
                                             ? page.writeBankSysExFile (names[slot], bytes, bank * slots + slot)
                                             : page.writeSysExFile (folders[0].getChildFile (files[slot]), bytes);
                    if (!written)
                        return;
                }
            });
}

PRESET_PAGE_TEMPLATE
juce::MemoryBlock PRESET_PAGE::localPatchFile (int bank, int slot)
{
    juce::Array<juce::uint8> data;
    juce::String name;
    readLocal (0, bank, slot, data, name);
    return PatchFiles::framed (singleFileModel(), bank, slot, data);
}

PRESET_PAGE_TEMPLATE
bool PRESET_PAGE::writeSysExFile (const juce::File& file, const juce::MemoryBlock& bytes)
{
    const auto failure = PatchFiles::write (file, bytes);
    if (failure.isNotEmpty())
        showFileError ("Patch Export Error", failure);
    return failure.isEmpty();
}

PRESET_PAGE_TEMPLATE
bool PRESET_PAGE::writeBankSysExFile (const juce::String& name, const juce::MemoryBlock& bytes, int number)
{
    exportFile = exportFolder.getChildFile (PatchFiles::numberedFileName (number, name));
    return writeSysExFile (exportFile, bytes);
}

PRESET_PAGE_TEMPLATE
void PRESET_PAGE::writeExport (const MoveOperation& operation)
{
    const auto bytes =
        PatchFiles::framed (singleFileModel(), operation.sourceBank, operation.sourceSlot, operation.data);
    if (menuTargetName.contains ("BANK"))
        writeBankSysExFile (operation.name, bytes,
                            operation.sourceBank * areas[0]->spec.slots + operation.destinationSlot);
    else
        writeSysExFile (exportFile, bytes);
}

#undef PRESET_PAGE_TEMPLATE
#undef PRESET_PAGE
