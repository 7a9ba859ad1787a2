#pragma once

#include "editor/controls/ZelkaButton.h"
#include "pages/ZelkaDravikPage.h"
#include "presets/zelka_dravik/PresetPageWindows.h"
#include "presets/zelka_dravik/PresetTransfer.h"
#include "presets/zelka_dravik/ZelkaDravikPresetList.h"
#include "presets/zelka_dravik/device/PresetQuestion.h"

class TovinAppLayoutHelper;

/** The preset librarian page of a Zelka or Dravik editor: the instrument's patch banks, sequences
    and (8-voice models) effect presets by name in a horizontally scrolling list of 100 slots, the
    buttons that choose what the list shows and how a drop acts, and the transfer engine that moves
    presets between slots.

    The twins `ZelkaPresetSection`, `DravikPresetSection`, `Dravik5SPresetSection` and
    `Zelka5SPresetSection` differ only by their model row: the 5S pages have three patch banks and
    no effect presets, and the Zelka 5S links only its two kind buttons. Message thread only. */
class ZelkaDravikPresetPage : public ZelkaDravikPage,
                              public juce::DragAndDropContainer,
                              public juce::Button::Listener,
                              public juce::Label::Listener,
                              private PresetTransfer::Page
{
public:
    ZelkaDravikPresetPage (ZelkaDravikFrame& frame, int deviceIndex);
    ~ZelkaDravikPresetPage() override;

    /** Name replies go to the list, everything else of the instrument's SysEx to the transfer. */
    void setUiVal (const juce::MidiMessage& message, int size) override;

    /** Stores a preset's name and shows it when its slot is on show; a slot outside 0 to 99 or a
        bank the model lacks changes nothing. */
    void setPresetName (int type, const juce::String& name, int bank, int number);
    /** Shows the bank of the instrument's current patch; nothing while the device is gone or when
        that bank has no button. */
    void selectCurrentBank();

    /** What the Patch, Seq and FX buttons do: shows that kind of preset and empties the selection. */
    void showPresetType (int type);
    /** Asks `question` about the prepared operation in a "Preset Manager" popup that then shows its
        progress; once "Always Yes" was chosen on this page it only shows progress and starts the
        operation at once. */
    void displayConfirmationWindow (const PresetQuestion& question);
    /** The answer to the question of popup `popupId` (0, the progress popup; the only one that
        acts): 1 "Always Yes" (no question again on this page), 2 "Yes" start the operation, 3 "No"
        ends it; 4 "Done" and anything else change nothing. */
    void tovinAlertWindowCallback (int popupId, int answer);
    /** Replaces or swaps `destinations` with `sources` (paired by position) once confirmed. */
    void movePresets (PresetOperation kind, int type, const juce::Array<PresetItem>& sources,
                      const juce::Array<PresetItem>& destinations);
    /** Imports `files` into `destinations` (sorted by position, one file each) once confirmed; the
        files are checked after the answer, and the first faulty one ends the import unwritten. */
    void importFiles (int type, juce::Array<PresetItem> destinations, const juce::Array<juce::File>& files);
    /** Exports `presets` into `folder`, one .syx file each, once confirmed; without a folder the
        confirmed export asks for one, and asks before it replaces a file. */
    void exportPresets (int type, const juce::Array<PresetItem>& presets, const juce::File& folder);
    /** Renames a preset on the instrument: the slot's new name, typed into its name label. */
    void renamePreset (const PresetItem& item);

    void buttonClicked (juce::Button* button) override;
    void labelTextChanged (juce::Label* label) override;

    // Dragging the selection onto slots and banks. The page hears its own mouse events and, as their
    // mouse listener, those of the slot and bank buttons, after the buttons (and the list) did.
    void mouseDown (const juce::MouseEvent& event) override;
    void mouseDrag (const juce::MouseEvent& event) override;
    void mouseUp (const juce::MouseEvent& event) override;
    /** Each framework drag of a slot: auto-scroll runs and the bank buttons show they take drops. */
    void dragOperationStarted (const juce::DragAndDropTarget::SourceDetails&) override;
    /** The drop is the release's (`mouseUp`), not the framework's. */
    void dragOperationEnded (const juce::DragAndDropTarget::SourceDetails&) override {}

    /** The slot's component (or the list's) under a screen point inside the viewport; none outside. */
    juce::Component* listComponentAt (juce::Point<int> screenPosition);
    /** Starts dragging the shown selected slots when the press was on one of them. */
    void startDrag (juce::Point<int> screenPressPosition);
    /** Copies of the shown bank's slots from `slot` on, one per selected preset, up to slot 99. */
    void collectDropTargets (juce::Array<PresetItem>& targets, int slot);
    /** Sorts the selection by position; false when every target is selected, or (with a notice)
        when a Swap would take a selected preset. */
    bool validateDrop (int slot);
    /** Pairs the sorted selection with the targets and asks before the Replace or Swap. */
    void startDropOperation (const juce::Array<PresetItem>& selection, const juce::Array<PresetItem>& targets);
    /** The release of a drag: over a slot, or over a bank button (its slot 0). */
    void dropSelection();

    // The right-click menu: "Export", "Import" and, for the selection, "Rename".
    /** `context` 0: the selected presets; 1: the whole `bank` of the shown kind. */
    void displayDropDownMenu (const juce::MouseEvent& event, int context, int bank);
    void menuItemChosen (int itemId);
    /** Import into the menu's presets: the files come from the chooser. */
    void startImport();
    void selectFilesForImport();
    void importFilesChosen (const juce::Array<juce::File>& results);
    void exportFolderChosen (const juce::Array<juce::File>& results);

    /** The windows the menu opens; tests give their own. */
    void setWindows (std::unique_ptr<PresetPageWindows> windows);
    const juce::File& getLastFolder() const noexcept { return lastFolder; }
    const juce::Label& getErrorLabel() const noexcept { return presetErrorLabel; }

    void paint (juce::Graphics& g) override;
    void resized() override;

    int getShownPresetType() const noexcept { return shownPresetType; }
    int getShownBankNumber() const noexcept { return shownBank; }
    int getPatchBank() const noexcept { return patchBank; }
    bool isDragInProgress() const noexcept { return dragInProgress; }
    bool isSwapOn() const { return swapButton.getToggleState(); }

    ZelkaDravikPresetList& getPresetList() { return *presetList; }
    PresetTransfer& getTransfer() { return *transfer; }
    const ZelkaDravikPresetModel& getModel() const noexcept { return model; }

    ZelkaButton& getPatchButton() { return patchButton; }
    ZelkaButton& getSeqButton() { return seqButton; }
    ZelkaButton& getFxButton() { return fxButton; }
    ZelkaButton& getBankButton (int bank) { return *bankButtons[bank]; }
    ZelkaButton& getSeqBankButton() { return seqBankButton; }
    ZelkaButton& getFxBankButton() { return fxBankButton; }
    ZelkaButton& getReplaceButton() { return replaceButton; }
    ZelkaButton& getSwapButton() { return swapButton; }
    juce::Viewport& getViewport() { return presetListViewport; }

    static constexpr int nameRequestDelayMs = 400;
    static constexpr int dragThreshold = 10;
    static constexpr int autoScrollMs = 33;
    static constexpr int autoScrollSpeed = 10;
    static constexpr int errorLabelMs = 2000;
    static const juce::String swapRefusedText;

protected:
    /** A drag of the selection is under way; the list ignores presses meanwhile. */
    bool dragInProgress = false;

private:
    void showWrittenName (int type, const PresetItem& destination, const juce::String& name) override;

    void setUpButton (ZelkaButton& button, int radioGroup, bool visible);
    juce::Component* widget (int which);
    void showBank (int bank);
    void showNamesOrAsk (int type, int bank);
    void requestBankNames (int type, int bank);
    void layOutColumns();
    void layOutProportionally();

    int bankIndexOf (juce::Component* component) const;
    juce::Array<juce::Component*> shownSelectedButtons();
    void hover();
    void autoScroll();
    void markBankButtons (bool marked);
    void showError (const juce::String& text);
    juce::Array<PresetItem> menuPresets() const;
    void exportFromMenu();
    void askToOverwrite (const juce::File& file, std::function<void (int)> answer);

    const ZelkaDravikPresetModel& model;
    TovinAppLayoutHelper* layoutHelper;

    ZelkaButton patchButton { "Patch" };
    ZelkaButton seqButton { "Seq" };
    ZelkaButton fxButton { "FX" };
    juce::OwnedArray<ZelkaButton> bankButtons;
    ZelkaButton seqBankButton { "Seq Bank" };
    ZelkaButton fxBankButton { "FX Bank" };
    ZelkaButton replaceButton { "Replace" };
    ZelkaButton swapButton { "Swap" };
    std::unique_ptr<ZelkaDravikPresetList> presetList;
    juce::Viewport presetListViewport;
    juce::Label presetErrorLabel { "PRESET ERROR", "PRESET ERROR" };

    int shownPresetType = patchPreset;
    juce::uint8 shownBank = 0;
    juce::uint8 patchBank = 0;

    int pendingNameRequestType = patchPreset;
    int pendingNameRequestBank = 0;
    std::unique_ptr<QVT_Timer_Source::Timer> nameRequestTimer;

    std::unique_ptr<PresetTransfer> transfer;

    juce::Point<int> lastDragScreenPosition;
    ZelkaPresetButton* dragSourceButton = nullptr;
    int lastHoveredBankIndex = -1;
    int lastHoveredSlot = 0;
    std::unique_ptr<QVT_Timer_Source::Timer> autoScrollTimer;
    std::unique_ptr<QVT_Timer_Source::Timer> errorLabelTimer;

    juce::Component::SafePointer<ZelkaPresetButton> rightClickedButton;
    bool buttonDisabledByRightClick = false;
    int menuContext = 0;
    int menuBank = 0;
    juce::File lastFolder;
    juce::Array<juce::File> chosenFiles;
    juce::Array<PresetItem> importDestinations;
    int importType = patchPreset;
    std::unique_ptr<PresetPageWindows> windows;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZelkaDravikPresetPage)
};

using ZelkaPresetSection = ZelkaDravikPresetPage;
using DravikPresetSection = ZelkaDravikPresetPage;
using Dravik5SPresetSection = ZelkaDravikPresetPage;
using Zelka5SPresetSection = ZelkaDravikPresetPage;
