#pragma once

#include "core/time/QVT_Timer_Source.h"
#include "editor/controls/TovinBoxSlider.h"
#include "editor/controls/TovinTouchPad.h"
#include "instruments/tovin/state/TovinRhythm.h"
#include "rhythm/TovinRhythmPage.h"
#include "rhythm/TovinRhythmPresetListSection.h"

#include <set>

/** The librarian of the rhythm machine's patterns or kits: a user bank of the local library and
    the instrument's slots, each in a list. Choosing a user item loads it into the instrument's slot
    of the same number; choosing an instrument slot switches the instrument to it. SAVE/MOVE stores
    the current item under a new slot and name, BANK>> sends a user bank to the instrument, <<BANK
    copies the instrument's bank into a user bank; COMPARE (patterns) plays the stored reference,
    INIT (patterns) sends an empty pattern and the TEST pad auditions. One bank transfer runs at a
    time, and each ends: a bank send waits for each store's answer as long as a bank read waits for
    each item. The instrument's names are asked for through its ledger of owed answers and waited
    for as long too; a list left unanswered is asked for again at the next name the instrument
    reports. */
class TovinRhythmPresetSection : public TovinRhythmPage,
                                 private juce::Button::Listener,
                                 private juce::Slider::Listener,
                                 private juce::Label::Listener,
                                 private TovinRhythm::DumpListener
{
public:
    enum class Kind
    {
        patterns,
        kits
    };

    TovinRhythmPresetSection (TovinRhythmSection& frame, int source, Kind kind);
    ~TovinRhythmPresetSection() override;

    void setUiVal (const juce::MidiMessage& message, int source) override;

    /** Fills the user list and the bank label from the shown user bank and asks the instrument for
        its names once. */
    void refreshLocalBank();

    int getSelectedIndex() const { return selectedIndex; }
    int getSlotCount() const { return slotCount; }
    Kind getKind() const { return kind; }
    bool isSaveMoveMode() const { return saveMoveMode; }

    TovinRhythmPresetListSection& getUserList() { return userList; }
    TovinRhythmPresetListSection& getInstrumentList() { return instrumentList; }
    /** The button with this caption (the kit librarian's COMPARE has none). */
    juce::TextButton& getButton (const juce::String& caption);
    TovinTouchPad& getTestPad() { return testPad; }
    TovinBoxSlider& getBankSelector() { return bankSelector; }
    juce::Label& getPresetLabel() { return presetLabel; }
    juce::Label& getBankLabel() { return bankLabel; }

    void mouseDown (const juce::MouseEvent& event) override;
    void mouseUp (const juce::MouseEvent& event) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    void buttonClicked (juce::Button* button) override;
    void sliderValueChanged (juce::Slider* slider) override;
    void labelTextChanged (juce::Label* label) override;

    void entrySelected (int slot, const juce::String& name, bool fromUserList);
    void selectInstrumentItem (int slot);
    void loadLocalItem (int bank, int slot);
    /** The musician's user item goes into the instrument slot of its index, which the instrument
        plays from then on: the state's current pattern or kit is that slot (a compare goes there).
        A bank send's items are no selection: its end puts the selection back. */
    void playLocalItem (int bank, int slot);
    void sendLocalItemToSlot (int bank, int slot);
    /** BANK>> sends the user bank's item `slot` and waits for the instrument to store it. */
    void sendBankItem (int slot);
    /** The instrument's ledger, and `asker` put to it (made anew for a new ledger). */
    OwedAnswers* ledgerFor (std::unique_ptr<OwedAnswers::Asker>& asker);
    void bankSendTimedOut();
    void endBankSend();
    /** SAVE/MOVE and the bank buttons start a transfer only while none runs: the instrument takes
        one at a time. */
    void enableTransferButtons();
    void restoreSelection();
    /** The instrument goes back to the selection: what `restoreSelection` sends. */
    void sendSelectionBack();
    bool isUserSelection() const;
    void fillUserList (int bank);
    /** How long the list of the instrument's names may go without its next name. */
    static constexpr int nameListWaitMs = TovinRhythm::transferStallMs;

    void requestNames();
    /** True while the list of the instrument's names is asked for and not yet whole. */
    bool areNamesRequested() const;
    void showBank (int bank);

    /** `messageSource` tells whose the name is (`TovinRhythm`'s codes): the list's, the store's,
        or else the instrument's report of its current slot. */
    void onNameReply (int slot, const juce::String& name, int messageSource);
    /** A name the bank dump asked for: its kit or pattern goes into the local bank. */
    void dumpedName (int slot, const juce::String& name) override;
    /** `answered`: a "stored" reply that answers the store this page waits for. */
    void onStoreReply (int stage, bool answered);
    void onCurrentSlot (int slot);
    void onProgramChange (int slot);
    void writeDumpedItem (int slot, const juce::String& name);
    void dumpGivenUp();

    void startSaveMove();
    void save();
    void exitSaveMove();
    void endSaveMoveButtons();
    void startBankToInstrument();
    void startBankFromInstrument();
    void turnCompareOff();
    void markSelection (juce::Colour colour);

    void send (const juce::MidiMessage& message, int code);
    juce::MidiMessage slotSelection (int slot) const;
    int storeType() const;

    void layOutLandscape();
    void layOutSmall();

    const int source;
    const Kind kind;
    const int slotCount;

    juce::Label userTitle, instrumentTitle, bankLabel, presetLabel { {}, "PRESET 0" };
    juce::TextButton minusButton { "-" }, plusButton { "+" }, initButton { "INIT" }, reloadButton { "RELOAD" },
        compareButton, saveMoveButton { "SAVE/MOVE" }, saveButton { "SAVE" }, exitButton { "EXIT" },
        bankToButton { "BANK>>" }, bankFromButton { "<<BANK" }, renameButton { "RENAME" },
        userListButton { "USER LIST" }, instrumentListButton { "TOVIN LIST" };
    TovinTouchPad testPad;
    TovinBoxSlider bankSelector;
    TovinRhythmPresetListSection userList, instrumentList;
    juce::Viewport userViewport, instrumentViewport;

    std::unique_ptr<OwedAnswers::Asker> namesAsker; // the list of names, to the ledger it was asked of
    std::unique_ptr<OwedAnswers::Asker> storeAsker; // the bank send's store, to the same ledger
    bool namesComplete = false;
    juce::String bankName { "BANK 0" };
    int localBank = 0;
    int selectedBank = -1, selectedIndex = 0;
    juce::String selectedName;
    bool userSelected = false;
    bool saveMoveMode = false;
    int destinationBank = -1, destinationIndex = 0;
    juce::String destinationName;
    bool destinationUser = false;
    bool bankFromInstrument = false, bankToInstrument = false;
    bool armedDump = false;
    int dumpBank = 0;
    std::set<int> writtenItems;
    int bankSendCounter = 0;
    std::unique_ptr<QVT_Timer_Source::Timer> bankSendTimer;
    juce::StringArray savedInstrumentNames;
    int testNoteCounter = 0;
};
