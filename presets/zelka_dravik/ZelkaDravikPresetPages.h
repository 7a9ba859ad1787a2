#pragma once

#include "editor/controls/ZelkaButton.h"
#include "pages/ZelkaDravikPage.h"
#include "presets/zelka_dravik/PresetTransfer.h"
#include "presets/zelka_dravik/ZelkaDravikPresetList.h"
#include "presets/zelka_dravik/device/PresetQuestion.h"

class TovinAppLayoutHelper;

/** The preset librarian page of a Zelka or Dravik editor: the instrument's patch banks, sequences
    and (8-voice models) effect presets by name in a horizontally scrolling list of 100 slots, the
    buttons that choose what the list shows and how a drop acts, and the transfer engine that moves
    presets between slots.

    The twins `ZelkaPresetSection`, `DravikPresetSection` and `Dravik5SPresetSection` (and, until it
    gets its own page, `Zelka5SPresetSection`) differ only by their model row: the 5S pages have
    three patch banks and no effect presets. Message thread only. */
class ZelkaDravikPresetPage : public ZelkaDravikPage,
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
    /** Replaces or swaps `destinations` with `sources` (paired by position) once confirmed. */
    void movePresets (PresetOperation kind, int type, const juce::Array<PresetItem>& sources,
                      const juce::Array<PresetItem>& destinations);
    /** Imports `files` into `destinations` (sorted by position, one file each) once confirmed; the
        files are checked after the answer, and the first faulty one ends the import unwritten. */
    void importFiles (int type, juce::Array<PresetItem> destinations, const juce::Array<juce::File>& files);
    /** Exports `presets` into `folder`, one .syx file each, once confirmed. */
    void exportPresets (int type, const juce::Array<PresetItem>& presets, const juce::File& folder);
    /** Renames a preset on the instrument: the slot's new name, typed into its name label. */
    void renamePreset (const PresetItem& item);

    void buttonClicked (juce::Button* button) override;
    void labelTextChanged (juce::Label* label) override;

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
    static constexpr int nameReplyTimeoutMs = 2000;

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
    void sendNameRequest (int type, int bank);
    void namesDidNotArrive();
    void layOutColumns();
    void layOutProportionally();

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
    std::unique_ptr<QVT_Timer_Source::Timer> nameReplyTimer;

    std::unique_ptr<PresetTransfer> transfer;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZelkaDravikPresetPage)
};

using ZelkaPresetSection = ZelkaDravikPresetPage;
using DravikPresetSection = ZelkaDravikPresetPage;
using Dravik5SPresetSection = ZelkaDravikPresetPage;
using Zelka5SPresetSection = ZelkaDravikPresetPage;
