#pragma once

#include "core/handle/InstrumentQuestions.h"
#include "editor/controls/TovinBoxSlider.h"
#include "editor/controls/TovinImageButton.h"
#include "editor/controls/TovinPresetButton.h"
#include "editor/controls/TovinTouchPad.h"
#include "editor/framework/HeldNotes.h"
#include "instruments/tovin/synth1/TovinSynth.h"
#include "pages/TovinSynthPage.h"
#include "presets/device/PresetListenerList.h"
#include "presets/tovin_synth/TovinSynthPresetListSection.h"

#include <memory>

class LocalPatchManager;

/** The preset page of the first Tovin synthesizer: the instrument's 16 presets (TOVIN list) and the
    local library's 32 banks of 16 (USER list); choosing, renaming and storing into either, sending a
    local bank to the instrument and fetching the instrument's presets into a local bank, COMPARE,
    INIT, a test note and CC 40 steps. It follows the instrument's current preset from its name
    reports and tells its listeners (the live page) the current preset number.

    The bank fetch's presets and the page's name lists are asked through the instrument's ledger of
    owed answers, so a dump or name that answers a page gone before (the plug-in editor closed) is
    never taken as this page's.

    A bank send or fetch waits at most 2000 ms (on the device's timers) for each answer: without
    one it ends there, keeping what the instrument took or sent so far, and says "Operation timed
    out".

    In preset view only the preset button and its step buttons show, and the page lets clicks
    through to the pages beneath; the preset button opens the list view. */
class TovinSynthPresetSection : public TovinSynthPage,
                                private juce::Button::Listener,
                                private juce::Slider::Listener,
                                private juce::Label::Listener,
                                private TovinSynth::BankFetchListener
{
public:
    /** Hears every change of the current preset, from the instrument or from the page. */
    class Listener
    {
    public:
        // Holds no state, so a copy is as good as the original.
        Listener() = default;
        Listener (const Listener&) = default;
        Listener& operator= (const Listener&) = default;
        virtual ~Listener() = default;
        virtual void presetChanged (int presetNumber) = 0;
    };

    TovinSynthPresetSection (TovinSynthSection& frame, int deviceNumber);
    ~TovinSynthPresetSection() override;

    /** For the frame's destructor, while every page still hears what the frame sends: the
        instrument and its state object outlive the editor (the plug-in editor closed), so a bank
        fetch cut short keeps what arrived and puts the instrument back on the sound being edited,
        a bank send stops as its time-out stops it, and COMPARE ends with the edited sound sounding
        again. */
    void endWork();

    /** A null pointer or one already listening is not added. */
    void addListener (Listener* listener);
    void removeListener (Listener* listener) { listeners.remove (listener); }
    /** Tells every listener, the last registered first. */
    void notifyPresetChanged (int presetNumber);

    void setUiVal (const juce::MidiMessage& message, int source) override;

    /** As a click on the preset "+" (up) or "-"; returns the current preset number. */
    int stepPreset (bool up);
    /** Sends the local preset's 32 values (to the chain while it plays) and keeps them as the
        stored patch image, or as the chain's remembered bank and preset. */
    void loadLocalPatch (int bank, int preset);
    /** A row of `list` turned on by the user. */
    void presetChosen (int index, const juce::String& name, TovinSynthPresetListSection& list);
    /** Off: local-only mode, the instrument's presets closed to the user. */
    void setDevicePresetsEnabled (bool enabled);
    /** Shows the current preset selected in its list again, after a bank transfer. */
    void reapplySelection();

    int getPreset() const { return preset; }
    int getBank() const { return bank; }
    int getLocalBank() const { return localBank; }
    const juce::String& getPresetName() const { return presetName; }
    bool isCurrentLocal() const { return currentIsLocal; }
    bool isLocalOnly() const { return localOnly; }
    bool isSaveMode() const { return saveMode; }
    bool isBankFetchPending() const { return bankFetchPending; }
    bool isBankSendPending() const { return bankSendPending; }
    /** True while the page's question for the 16 names is open: until the last name, or until its
        wait ends unanswered (the next report of the current preset then asks again). */
    bool areNamesRequested() const;
    bool areNamesComplete() const { return namesComplete; }
    int getStepValue() const { return stepValue; }

    TovinSynthPresetListSection& getUserList() { return userList; }
    TovinSynthPresetListSection& getTovinList() { return tovinList; }
    TovinPresetButton& getPresetButton() { return presetButton; }
    juce::TextButton& getPresetUpButton() { return presetUpButton; }
    juce::TextButton& getPresetDownButton() { return presetDownButton; }
    juce::TextButton& getBankUpButton() { return bankUpButton; }
    juce::TextButton& getBankDownButton() { return bankDownButton; }
    TovinBoxSlider& getBankSlider() { return bankSlider; }
    juce::Label& getBankNameLabel() { return bankNameLabel; }
    juce::Label& getPresetNameLabel() { return presetNameLabel; }
    juce::TextButton& getInitButton() { return initButton; }
    juce::TextButton& getReloadButton() { return reloadButton; }
    juce::TextButton& getCompareButton() { return compareButton; }
    juce::TextButton& getSaveMoveButton() { return saveMoveButton; }
    juce::TextButton& getSaveButton() { return saveButton; }
    juce::TextButton& getExitButton() { return exitButton; }
    juce::TextButton& getRenameButton() { return renameButton; }
    juce::TextButton& getBankSendButton() { return bankSendButton; }
    juce::TextButton& getBankFetchButton() { return bankFetchButton; }
    juce::TextButton& getUserListButton() { return userListButton; }
    juce::TextButton& getTovinListButton() { return tovinListButton; }
    TovinImageButton& getKeyboardViewButton() { return keyboardViewButton; }
    TovinTouchPad& getTestPad() { return testPad; }
    TovinTouchPad& getStepDownPad() { return stepDownPad; }
    TovinTouchPad& getStepUpPad() { return stepUpPad; }
    juce::Viewport& getUserViewport() { return userViewport; }
    juce::Viewport& getTovinViewport() { return tovinViewport; }
    juce::Label& getOverlay() { return overlay; }

    /** The test pad plays its note while pressed. */
    void mouseDown (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;

    void paint (juce::Graphics&) override;
    void resized() override;

    static constexpr juce::uint32 sourceRowColour = 0xff001c2d, normalRowColour = 0xff04283d;
    static constexpr int bankAnswerTimeoutMs = TovinSynth::fetchAnswerTimeoutMs;

private:
    void buttonClicked (juce::Button*) override;
    void sliderValueChanged (juce::Slider*) override;
    void labelTextChanged (juce::Label*) override;
    void editorShown (juce::Label*, juce::TextEditor&) override;

    // Messages
    void send (int source, const juce::MidiMessage& message);
    void sendProgramChange (int source, int number);
    /** A program change that makes `number` the instrument's preset, its answer owed on the ledger. */
    void pickOnInstrument (int source, int number);
    void handleSysEx (const juce::MidiMessage& message, int source);
    /** `ofTheList`: a name of the list the page asked for; any other names the current preset. */
    /** `source`: the state object's, which tells a list's name and a store's echo. */
    void handleNameReport (int slot, const juce::String& name, int source);
    void presetFetched (int slot, const juce::String& name) override;
    void presetsStoppedArriving() override { bankTransferTimedOut(); }
    /** Asks the instrument for its 16 preset names, through the ledger. */
    void requestNames();
    void handleStoreAcknowledged();
    void handleStepPad (int step);
    void handleDevicePresetsReport (int value);

    // Commands
    void reload();
    void toggleCompare();
    void leaveCompare();
    void enterSaveMode();
    void save();
    void exitSaveMode();
    void prepareBankSend();
    void prepareBankFetch();
    /** Ends a bank transfer, finished or cut short: the rows show what the instrument and the
        library hold, the transfer's buttons work again and the current preset sounds again. */
    void endBankSend();
    void endBankFetch();
    void bankTransferTimedOut();
    /** One store of a bank send, awaited for at most `bankAnswerTimeoutMs`. */
    void sendBankStore (int slot, int source);
    /** A store into `slot` goes out: the ledger awaits the name of that slot the instrument sends
        back and, with `ifUnacknowledged`, the acknowledgement, for `bankAnswerTimeoutMs`. */
    void awaitStore (int slot, std::function<void()> ifUnacknowledged = {});
    void storeSingle();
    void showBank (int newBank);
    void showPresetButton (int number, const juce::String& name, bool showName);
    void colourCurrentRows (juce::Colour colour);
    TovinSynthPresetListSection& currentList() { return currentIsLocal ? userList : tovinList; }
    TovinSynth* synthState() const;

    // Views (TovinSynthPresetViews.cpp)
    void setUpAppearance();
    void showListView (bool list);
    void showSmallListView (juce::Button& selector);
    void showSaveModeControls (bool saving);
    void showOverlay();
    void layOutNormal (bool tall);
    void layOutSmallTall();
    void layOutSmallWide();
    /** Where the small wide layout's pads begin, in fourteenths of the height: lower while the
        user list shows its bank row, whose box needs the height to write its name readably. */
    double smallWidePadsTop() const;
    bool inListView() const { return presetButton.getToggleState(); }

    std::shared_ptr<LocalPatchManager> library;

    juce::Label userTitle, tovinTitle, bankNameLabel, presetNameLabel;
    juce::TextButton presetUpButton { "+" }, presetDownButton { "-" }, bankUpButton { "+" }, bankDownButton { "-" };
    juce::TextButton initButton { "INIT" }, reloadButton { "RELOAD" }, compareButton { "COMPARE" },
        saveMoveButton { "SAVE/MOVE" }, saveButton { "SAVE" }, exitButton { "EXIT" }, bankSendButton { "BANK>>" },
        bankFetchButton { "<<BANK" }, renameButton { "RENAME" }, userListButton { "USER LIST" },
        tovinListButton { "TOVIN LIST" };
    TovinImageButton keyboardViewButton;
    TovinTouchPad testPad, stepDownPad, stepUpPad;
    HeldNotes heldTestNote;
    TovinPresetButton presetButton { 0, "PATCH 0" };
    TovinBoxSlider bankSlider;
    TovinSynthPresetListSection userList { *this }, tovinList { *this };
    juce::Viewport userViewport, tovinViewport;
    juce::Label overlay;

    bool localOnly = false, namesComplete = false;
    juce::String bankName;
    int bank = 0, localBank = -1, preset = 0;
    PresetListenerList<Listener> listeners;
    juce::String presetName;
    bool currentIsLocal = false, saveMode = false;
    int destinationBank = -1, destinationPreset = 0;
    juce::String destinationName;
    bool destinationIsLocal = false;
    bool bankFetchPending = false, bankSendPending = false;
    int bankSendIndex = 0;
    /** The local bank a running fetch fills, kept from the moment the fetch starts. */
    int fetchBank = -1;
    juce::StringArray savedTovinNames;
    int stepValue = 0;
    /** A store's acknowledgement (during a bank send) and the name it sends back, on the ledger. */
    InstrumentQuestions stores;
    std::unique_ptr<OwedAnswers::Asker> namesAsker; // on the ledger of the state object it was made for
    juce::WeakReference<OwedAnswers> namesLedger;
};
