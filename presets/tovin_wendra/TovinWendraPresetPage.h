#pragma once

#include "app/layout/TovinAppLayoutHelper.h"
#include "app/popups/QVT_Info_Popup.h"
#include "core/handle/InstrumentQuestions.h"
#include "editor/controls/WendraRoundRectangleMask.h"
#include "editor/framework/UiSection.h"
#include "library/device/LocalRecordBanks.h"
#include "presets/PresetItem.h"
#include "presets/tovin_wendra/DragDropPresetButton.h"
#include "presets/tovin_wendra/PatchFiles.h"
#include "presets/tovin_wendra/PresetArea.h"
#include "presets/tovin_wendra/PresetFileDialogs.h"
#include "presets/tovin_wendra/TovinWendraPresetView.h"
#include "presets/tovin_wendra/device/HeldLocalBank.h"
#include "presets/tovin_wendra/device/MoveDescriptions.h"
#include "presets/tovin_wendra/device/ToolboxContents.h"

/** The preset librarian page of the Wendra and the Tovin synthesizer 2.0: for each kind of item
    (the Wendra's patches and sequences, the Tovin synthesizer 2.0's patches) the instrument's
    banks, the local banks and the toolbox side by side, with their action controls.

    A click on an instrument slot makes it the instrument's current item, a click on a local slot
    sends that item to the instrument's current slot, bank buttons choose the banks, local banks are
    added and deleted, toolbox slots are marked and cleared. Drops, the save buttons and renames
    move items between the instrument, the local banks and the toolbox through one transfer queue
    (bank moves ask first). The twin supplies its buttons, its library, its instrument's messages
    and the tables of its kinds. Message thread. */
template <typename Slot, typename Bank, typename LocalList>
class TovinWendraPresetPage : public TovinWendraPresetView,
                              public juce::Slider::Listener,
                              public juce::Button::Listener,
                              public juce::DragAndDropContainer,
                              public Bank::Listener,
                              public Slot::Listener,
                              public QVT_Popup::Listener,
                              public PresetDragOwner,
                              private PresetMoveQueue::Places
{
public:
    using Area = PresetArea<Slot, Bank, LocalList>;

    ~TovinWendraPresetPage() override
    {
        for (auto& area : areas)
            area->viewport.setViewedComponent (nullptr, false);
    }

    void refreshLocalPatchNames() override { refreshLocalNames (*areas[0]); }

    void updateCurrentPatchHighlight() override { updateHighlight (*areas[0]); }

    void followCurrentPatch() override
    {
        if (currentItem (kindOf (*areas[0])) != highlightedPatch)
            updateHighlight (*areas[0]);
    }

    /** The answer of one of the page's windows: its id and the clicked button's position + 1. */
    void alertWindowResult (int alertId, int result)
    {
        juce::Logger::writeToLog ("Alert Window " + juce::String (alertId) + " - Result: " + juce::String (result));
        if (moveWords().confirmationAlerts.contains (alertId))
            return answerMoveWindow (result == 2);
        if (alertId == moveWords().localImportAlert)
            return answerLocalImport (result == 2);
        for (auto& area : areas)
        {
            if (alertId == area->spec.deleteWindow && result == 2)
                deleteNamedLocalBank (*area);
            if (alertId == area->spec.clearWindow)
                endMarking (*area, result == area->spec.clearResult());
        }
    }

    /** Queues the move from the button named `source` to the one named `destination`: a single
        item runs in its turn at once, a bank once its window has been answered "OK". */
    void decodeMoveOperationStrings (const juce::String& source, const juce::String& destination);

    /** A drop: the dragged button's name is the source, the receiving button's the destination. */
    void presetButtonDropped (Slot& slot, const juce::String& description)
    {
        decodeMoveOperationStrings (description, slot.getName());
    }
    void bankButtonDropped (Bank& bank, const juce::String& description)
    {
        decodeMoveOperationStrings (description, bank.getName());
    }

    /** A slot's new name: into the local library, or written to the instrument at once. */
    void presetButtonRenamed (Slot& button, const juce::String& newName);

    /** Remembers the right-clicked slot and offers "Export Patch" and "Import Patch". */
    void presetButtonRightClicked (Slot& button, int presetIndex, const juce::String& presetName);
    /** Remembers the right-clicked bank and offers "Export Patch Bank" and "Import Patches". */
    void bankButtonRightClicked (Bank& button);
    /** The right-click menus' answer: 1 export, 2 import a patch; 3 export, 4 import a bank. */
    void presetMenuResult (int result);
    void handlePatchSysExExport();
    void handlePatchSysExImport();
    void handlePatchBankSysExExport();
    void handlePatchBankSysExImport();

    PresetMoveQueue& getMoveQueue() { return *moveQueue; }
    /** The operations of a bank move that wait for their window's answer. */
    int countWaitingForAnswer() const { return (int) pendingGroup.size(); }

    /** The window of a transfer that ended without the instrument's answer. */
    static constexpr int transferFailedWindow = 10;
    /** The window that tells that the local bank an answer was meant for is gone. */
    static constexpr int bankGoneWindow = 11;

    /** Gives toolbox slot `slot` of the area its initial contents and shows it empty. */
    void clearToolboxSlot (Area& area, int slot)
    {
        const auto sequence = &area != areas[0].get();
        area.toolboxData[(size_t) slot] =
            sequence ? ToolboxContents::initSequence() : ToolboxContents::initPatch (patchSize());
        area.toolboxNames.set (slot, sequence ? ToolboxContents::initSequenceName (slot)
                                              : ToolboxContents::initPatchName (slot));
        area.toolbox[slot]->setEmpty (true);
    }

    void clearToolboxSlots (Area& area)
    {
        for (int slot = 0; slot < area.spec.slots; ++slot)
            clearToolboxSlot (area, slot);
    }

    // The twin's areas, for the twin and for those who look at the page.
    Area& area (int kind) { return *areas[(size_t) kind]; }
    int getShownKind() const { return shownKind; }
    WendraRoundRectangleMask& mask (int index) { return *masks[index]; }
    /** The small layout's tabs: 0 the instrument's banks, 1 the local ones. */
    juce::Button& tabButton (int tab) { return tab == 0 ? deviceTab : localTab; }
    int getSmallLayoutTab() const { return smallLayoutTab; }

    /** Where the rounded corners lie: one mask per cell of the large layout, whichever kind is shown.
        The small layout reuses the slot masks for its slot cells and the last action mask for the
        tab row. */
    struct Masks
    {
        static constexpr int localBankList = 0, firstKindBanks = 1, lastKindBanks = 56;
        static constexpr int localSlots = 2, deviceSlots = 18, toolboxSlots = 34, perRow = 16;
        static constexpr int leftActions = 50, rightActions = 53, tabRow = 55, count = 57;
    };

    void sliderValueChanged (juce::Slider*) override {}

    void paint (juce::Graphics& g) override;
    /** While a transfer holds the editor, a veil over the page says how many items are left. */
    void paintOverChildren (juce::Graphics& g) override;
    void enablementChanged() override { repaint(); }
    void resized() override;

protected:
    TovinWendraPresetPage (std::vector<PresetAreaSpec> specs, juce::LookAndFeel& look, const char* wordmarkData,
                           int wordmarkSize, juce::Colour accent, const juce::String& deviceTabCaption);

    /** Builds the areas; the twin calls it at the end of its constructor, once its library is open. */
    void build();
    /** For the twin's destructor, while its instrument and library are still reachable: the
        instrument and its state object outlive the page (the plug-in editor closed), so an item
        the instrument still owes a transfer cut short is dropped by the state object when it
        comes, and reaches neither the sound being edited nor a reopened page; so do names asked for
        (the frame's questions). The page stops following the library. */
    void endWork()
    {
        questions.letGo();
        followers.clear();
    }

    // What the twin supplies.
    virtual int patchSize() const = 0;
    virtual int localBankCount (int kind) const = 0;
    virtual juce::StringArray localNames (int kind, int bank) const = 0;
    virtual void addLocalBank (int kind) = 0;
    virtual void deleteLocalBank (int kind, int bank) = 0;
    /** The local library of this kind, which tells every page that shows it of deleted banks. */
    virtual LocalRecordBanks& localBanksOf (int kind) = 0;
    /** The instrument's current bank and slot of this kind (0, 0 without a device). */
    virtual std::pair<int, int> currentItem (int kind) const = 0;
    /** Makes item `number` (bank x slots + slot) the instrument's current one. */
    virtual void selectOnInstrument (int kind, int number) = 0;
    /** Sends the local item to the instrument's current slot and shows it in the editor. */
    virtual void loadLocal (int kind, int bank, int slot) = 0;
    virtual void requestNames (int kind, int bank) = 0;
    virtual int modelId() const = 0;
    /** The SysEx type of a name reply of this kind. */
    virtual int nameReplyType (int kind) const = 0;

    // What the twin supplies to the transfers.
    virtual const MoveVocabulary& moveWords() const = 0;
    virtual const MoveModel& moveModel() const = 0;
    virtual QVT_Timer_Source& transferTimers() = 0;
    virtual void readLocal (int kind, int bank, int slot, juce::Array<juce::uint8>& data, juce::String& name) = 0;
    virtual void writeLocal (int kind, int bank, int slot, const juce::Array<juce::uint8>& data,
                             const juce::String& name) = 0;
    virtual void renameLocal (int kind, int bank, int slot, const juce::String& name) = 0;
    /** The frame's name display of this kind. */
    virtual void showNameOnFrame (int kind, const juce::String& name) = 0;
    /** Through the frame's send route, as the page's own messages. */
    virtual void sendToInstrument (const juce::MidiMessage& message) = 0;
    virtual void sendNameToInstrument (const juce::MidiMessage& message) = 0;
    virtual void pauseOnDeviceClock (int milliseconds) = 0;
    /** The ledger of the instrument's state object (null without one). */
    virtual OwedAnswers* instrumentLedger() = 0;
    /** Enables or disables the editor frame the page lies in. */
    virtual void setFrameEnabled (bool enabled) = 0;
    virtual bool uploadSequence (const juce::Array<juce::uint8>&, int) { return false; }
    virtual bool isSequenceUploading() const { return false; }
    /** The last sequence dump the instrument sent as the answer to a page: its step data and settings. */
    virtual void receivedSequence (juce::Array<juce::uint8>&, juce::Array<juce::uint8>&) {}
    /** True while the instrument's state object hands on the answer to a page's question. */
    virtual bool instrumentPassesOnAnAnswer() const = 0;
    /** The file model of a single import and of every export. */
    virtual const PatchFileModel& singleFileModel() const = 0;

    /** Shows a kind (large layout: its areas; small layout: its instrument banks only). */
    void showKind (int kind);
    void refreshLocalNamesOf (int kind) { refreshLocalNames (*areas[(size_t) kind]); }
    void updateHighlightOf (int kind) { updateHighlight (*areas[(size_t) kind]); }

    void setUiVal (const juce::MidiMessage& message, int source) override;
    void buttonClicked (juce::Button* button) override;
    /** The page's windows answer by their id (the popup's tag). */
    void buttonClicked (QVT_Popup* popup, int index) override { alertWindowResult (popup->getTag(), index + 1); }
    void buttonDragged (const juce::MouseEvent& event) override;

    void itemDropped (Slot& slot, const juce::String& description) override { presetButtonDropped (slot, description); }
    void itemDropped (Bank& bank, const juce::String& description) override { bankButtonDropped (bank, description); }
    void nameChanged (Slot& slot, const juce::String& name) override { presetButtonRenamed (slot, name); }
    void rightClicked (Slot& button, int presetIndex, const juce::String& presetName) override
    {
        presetButtonRightClicked (button, presetIndex, presetName);
    }
    void rightClicked (Bank& button) override { bankButtonRightClicked (button); }

    void openWindow (int id, const juce::String& title, const juce::String& message, const juce::StringArray& buttons);

    std::vector<std::unique_ptr<Area>> areas;
    /** The current patch as the patch area last highlighted it. */
    std::pair<int, int> highlightedPatch { -1, -1 };
    TovinAppLayoutHelper* layout = TovinAppLayoutHelper::getInstance();
    /** Taken off the wordmark's band at top and bottom, as a share of the band. */
    double wordmarkInset = 0.2;

private:
    void buildArea (Area& area);
    void setUpActions (Area& area);
    void refreshLocalNames (Area& area);
    void updateHighlight (Area& area);
    bool areaButtonClicked (Area& area, juce::Button* button);
    void deviceSlotClicked (Area& area, int slot);
    void localSlotClicked (Area& area, int slot);
    void deviceBankClicked (Area& area, int bank);
    void localBankClicked (Area& area, int bank);
    void clearSlotsClicked (Area& area);
    void endMarking (Area& area, bool clear);
    void newLocalBankClicked (Area& area);
    /** Deletes the bank the area's delete window named, wherever it lies now. */
    void deleteNamedLocalBank (Area& area);
    HeldLocalBank holdLocalBank (int kind, int bank) { return { localBanksOf (kind), bank }; }
    /** Where the held bank lies now; once it is gone, -1, and a window tells the user that the
        answer did nothing. */
    int heldBankOrTell (const HeldLocalBank& bank);
    void tellBankGone();
    /** A bank of the local library of this kind is gone, deleted here or on another page that
        shares the library: queued moves, the shown, loaded and chosen banks follow the renumbering
        (what waits for the user's answer holds its banks by identity). */
    void followDeletedLocalBank (int kind, int bank);
    void updateLocalBankControls (Area& area);
    void showNameReply (Area& area, const juce::MidiMessage& message);
    int kindOf (const Area& area) const;
    bool isActionControl (juce::Component* component);

    void layOutLarge();
    void layOutSmall();
    /** The small layout's rows: how many the page's height holds, and the first of the tab row. */
    struct SmallRows
    {
        double count, tabs;
    };
    SmallRows smallRows() const;
    /** The masks both layouts place: the local bank list, the bank columns and the first slot column. */
    void placeMasks (const Area& shown, const juce::OwnedArray<Slot>& slotCells);
    void showDeviceTab();

    // The transfers (TovinWendraPresetTransfers.inl).
    void saveClicked (Area& area, bool toDevice);
    /** Holds the local banks the operations' window names, until its answer. */
    WaitingMove waitForAnswer (std::vector<std::unique_ptr<MoveOperation>> operations);
    void answerMoveWindow (bool confirmed);
    bool handleTransferReply (const juce::MidiMessage& message);
    ShownBanks shownBanks() const;
    Area& areaOf (MoveItemType type) { return *areas[juce::jmin ((size_t) type, areas.size() - 1)]; }
    int itemSize (MoveItemType type) const;

    void read (MoveOperation& operation) override;
    void write (const MoveOperation& operation) override;
    void send (const juce::MidiMessage& message) override { sendToInstrument (message); }
    void sendName (const juce::MidiMessage& message) override { sendNameToInstrument (message); }
    void pause (int milliseconds) override { pauseOnDeviceClock (milliseconds); }
    bool startSequenceUpload (const juce::Array<juce::uint8>& data, int number) override
    {
        return uploadSequence (data, number);
    }
    bool isUploading() const override { return isSequenceUploading(); }
    void showDeviceName (MoveItemType type, int bank, int slot, const juce::String& name) override;
    bool owe (MoveItemType type, int bank, int slot, double waitMs, std::function<void()> ifUnanswered) override
    {
        return questions.ask (
            instrumentLedger(),
            { type == MoveItemType::patch ? OwedAnswers::Kind::patch : OwedAnswers::Kind::sequence, bank, slot },
            waitMs, std::move (ifUnanswered));
    }
    void letGoOfQuestions() override { questions.letGo(); }
    void setEditorEnabled (bool enabled) override { setFrameEnabled (enabled); }
    void transferFailed (const juce::String& text) override;

    // The patch files (TovinWendraPresetFiles.inl).
    /** The Wendra's files also reach the instrument's banks; the Tovin synthesizer 2.0's only local ones. */
    bool instrumentFiles() const { return moveWords().hasFilesAndSequences; }
    bool targetsLocal() const;
    void showFileMenu (juce::Component& target, const PresetFileDialogs::MenuItems& items);
    void choose (const juce::String& title, const juce::File& start, int browserFlags,
                 std::function<void (TovinWendraPresetPage&, const juce::Array<juce::File>&)> completion);
    juce::File folderOrDocuments() const;
    void showFileError (const juce::String& title, const juce::String& text);
    /** The files as moves to consecutive slots of instrument bank or local bank `bank`. */
    std::vector<std::unique_ptr<MoveOperation>> importOperations (const std::vector<PatchFiles::Checked>& files,
                                                                  int firstSlot, MoveEndpoint destination, int bank);
    /** The chosen files into the local bank the menu named, or the shown instrument bank. */
    void importBank (const juce::Array<juce::File>& chosen, const HeldLocalBank& localBank);
    void answerLocalImport (bool confirmed);
    /** The file of a local patch, framed with its local bank and slot. */
    juce::MemoryBlock localPatchFile (int bank, int slot);
    /** Writes one patch file and reports a failed write; true when written. */
    bool writeSysExFile (const juce::File& file, const juce::MemoryBlock& bytes);
    /** Writes "NNN-name.syx" into the export folder, NNN = `number` in three digits. */
    bool writeBankSysExFile (const juce::String& name, const juce::MemoryBlock& bytes, int number);
    void writeExport (const MoveOperation& operation);

    juce::File lastFolder, exportFolder, exportFile;
    juce::String menuTargetName, menuTargetPresetName;
    /** The right-clicked instrument bank; the local bank of the right-clicked slot or bank. */
    int menuTargetSlot = -1, menuTargetBank = -1;
    HeldLocalBank menuLocalBank;

    std::unique_ptr<PresetMoveQueue> moveQueue;
    /** What the transfers asked the instrument and are still owed. */
    InstrumentQuestions questions;

    /** Hears one kind's local library for the page. */
    class LocalBankFollower final : public LocalRecordBanks::Listener
    {
    public:
        LocalBankFollower (TovinWendraPresetPage& owner, int kindToFollow, LocalRecordBanks& banksToFollow)
            : page (owner)
            , kind (kindToFollow)
            , banks (banksToFollow)
        {
            banks.addListener (*this);
        }
        ~LocalBankFollower() override { banks.removeListener (*this); }
        void bankDeleted (int bank) override { page.followDeletedLocalBank (kind, bank); }

    private:
        TovinWendraPresetPage& page;
        const int kind;
        LocalRecordBanks& banks;
    };
    std::vector<std::unique_ptr<LocalBankFollower>> followers;
    WaitingMove pendingGroup;
    juce::MidiRPNDetector sequenceNotice;

    std::unique_ptr<juce::Drawable> wordmark;
    int shownKind = 0;
    /** Placed in the small layout but never shown: a small screen offers the instrument's banks
        only, and showing a kind returns to tab 0. */
    juce::TextButton deviceTab, localTab { "LOCAL" };
    int smallLayoutTab = 0;
    /** Added last, so they lie above every cell they round. */
    juce::OwnedArray<WendraRoundRectangleMask> masks;

    JUCE_DECLARE_NON_COPYABLE (TovinWendraPresetPage)
};

#include "presets/tovin_wendra/TovinWendraPresetFiles.inl"
#include "presets/tovin_wendra/TovinWendraPresetPage.inl"
#include "presets/tovin_wendra/TovinWendraPresetTransfers.inl"
