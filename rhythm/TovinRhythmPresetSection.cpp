/*
 * Runs a librarian for patterns or kits, as kind says, with one list of local library items and
 * one of the instrument's slots. Selecting a row loads a local item into the instrument or picks a
 * slot there; in save/move mode the same click chooses a destination, and save() carries it out.
 * Whole banks move in steps: a send advances on store replies under a timer, a read arrives
 * through dumpedName and ends at the last slot or in dumpGivenUp. The flags bankToInstrument,
 * bankFromInstrument and armedDump tell the message handlers which of these is under way.
 */
#include "rhythm/TovinRhythmPresetSection.h"

#include "core/shared/QVT_Sysex_Helpers.h"
#include "frames/TovinRhythmFrame.h"
#include "frames/device/TovinRhythmMessages.h"
#include "library/device/KitTransferBuffer.h"
#include "library/device/LocalRhythmFileManager.h"

namespace
{
constexpr int patternNameType = 0x0C, identityType = 0x01;
constexpr int patternStoreType = 0x11;
constexpr int patternNameRequest = 0x0F, kitNameRequest = 0x10;
constexpr int cueType = 0x06;
constexpr int storing = 2, stored = 3;
constexpr int managerCode = TovinRhythmRouting::Source::manager;
constexpr int listRadioGroup = 3;
constexpr int firstTestNote = 36;
constexpr int noSlot = 127;

const juce::Colour markedColour { 0xff000000 }, unmarkedColour { 0xff1a1a1a }, activeColour { 0xfff47b20 };

// Stands in for an empty name when a local item is stored on the instrument.
juce::String nameOrError (const juce::String& name) { return name.isEmpty() ? juce::String ("NAME ERROR") : name; }

/** Bytes 1 to 3 are the maker's identifier. */
bool isFromInstrument (const juce::MidiMessage& message)
{
    // Built once and used for its identifier bytes alone. The size test also guarantees bytes 5
    // and 6, which setUiVal reads without a further check.
    static const auto header = TovinRhythmMessages::command (0, {});
    return message.isSysEx() && message.getRawDataSize() > 6 &&
           std::equal (header.getRawData() + 1, header.getRawData() + 4, message.getRawData() + 1);
}

/** The text from byte 7 up to the first F7. */
juce::String nameFrom (const juce::MidiMessage& message)
{
    // A message without F7 ends at its data size, and one with F7 at byte 7 gives an empty name.
    juce::String name;
    const auto* bytes = message.getRawData();
    for (int i = 7; i < message.getRawDataSize() && bytes[i] != 0xF7; ++i)
        name += (juce::juce_wchar) bytes[i];
    return name;
}
} // namespace

TovinRhythmPresetSection::TovinRhythmPresetSection (TovinRhythmSection& frame, int sourceCode, Kind sectionKind)
    : TovinRhythmPage (frame)
    , source (sourceCode)
    , kind (sectionKind)
    , slotCount (sectionKind == Kind::patterns ? LocalRhythmFileManager::patternsPerBank
                                               : LocalRhythmFileManager::kitsPerBank)
    , userList (slotCount, [this] (int slot, const juce::String& name) { entrySelected (slot, name, true); })
    , instrumentList (slotCount, [this] (int slot, const juce::String& name) { entrySelected (slot, name, false); })
    , bankSendTimer (frame.getTimers().createTimer ([this] { bankSendTimedOut(); }))
{
    const bool patterns = kind == Kind::patterns;
    for (auto* label : { &userTitle, &instrumentTitle, &bankLabel, &presetLabel })
    {
        label->setJustificationType (juce::Justification::centred);
        label->setFont (juce::Font (8.0f));
        addAndMakeVisible (label);
    }
    userTitle.setText (patterns ? "USER PATTERNS" : "USER KITS", juce::dontSendNotification);
    instrumentTitle.setText (patterns ? "TOVIN PATTERNS" : "TOVIN KITS", juce::dontSendNotification);
    bankLabel.setText (bankName, juce::dontSendNotification);
    for (auto* label : { &bankLabel, &presetLabel })
    {
        // Opens the editor on a single click and not on a double click.
        label->setEditable (true, false);
        label->setBorderSize (juce::BorderSize<int> (10));
        label->addListener (this);
    }

    // For kits the button is blank, disabled and does not toggle, so its state stays off and
    // turnCompareOff returns at once.
    compareButton.setButtonText (patterns ? "COMPARE" : "");
    compareButton.setClickingTogglesState (patterns);
    compareButton.setEnabled (patterns);
    for (auto* button :
         { &initButton, &reloadButton, &compareButton, &saveMoveButton, &userListButton, &instrumentListButton })
        button->setColour (juce::TextButton::buttonColourId, markedColour);
    for (auto* button : { &userListButton, &instrumentListButton })
    {
        button->setClickingTogglesState (true);
        button->setRadioGroupId (listRadioGroup);
    }
    instrumentListButton.setToggleState (true, juce::dontSendNotification);
    for (auto* button :
         { &minusButton, &plusButton, &initButton, &reloadButton, &compareButton, &saveMoveButton, &saveButton,
           &exitButton, &bankToButton, &bankFromButton, &renameButton, &userListButton, &instrumentListButton })
    {
        button->addListener (this);
        addAndMakeVisible (button);
    }

    testPad.setLabelText ("TEST");
    testPad.setColours (juce::Colour (0xffffffff), juce::Colour (0x10ffffff), juce::Colour (0xff1a1a1a));
    // The pad's presses arrive in this page's mouseDown and mouseUp, which tell them apart by
    // eventComponent. The destructor takes the listener off again.
    testPad.addMouseListener (this, false);
    addAndMakeVisible (testPad);

    bankSelector.setRange (0, LocalRhythmFileManager::bankCount - 1, 1);
    bankSelector.setValue (0, juce::dontSendNotification);
    bankSelector.hideNameLabel();
    bankSelector.addListener (this);
    addAndMakeVisible (bankSelector);

    for (auto [viewport, list] :
         { std::pair { &userViewport, &userList }, std::pair { &instrumentViewport, &instrumentList } })
    {
        // The false keeps ownership here: the lists are members, and the viewport must not delete
        // them.
        viewport->setViewedComponent (list, false);
        // The pattern lists go on below their view: the bar shows that they do.
        viewport->setScrollBarsShown (true, false, true, false);
        viewport->setScrollOnDragMode (juce::Viewport::ScrollOnDragMode::all);
        addAndMakeVisible (viewport);
    }

    // The loops above made these visible, but they belong to save/move mode. startSaveMove brings
    // up the buttons, and renameButton opens presetLabel.
    for (auto* hidden : std::initializer_list<juce::Component*> { &saveButton, &exitButton, &presetLabel, &renameButton,
                                                                  &bankToButton, &bankFromButton })
        hidden->setVisible (false);
}

TovinRhythmPresetSection::~TovinRhythmPresetSection()
{
    // The editor can close mid-work while the instrument and its state stay: a bank transfer ends
    // with the instrument sent back to the selection, and a comparison with the edited pattern.
    auto* rhythm = getFrame().getRhythmState();
    if (armedDump && rhythm != nullptr)
    {
        // The callback captures this page, so it is cleared before the dump ends; left in place it
        // could run on a destroyed object.
        rhythm->onDumpGivenUp = nullptr;
        rhythm->endDump (source);
    }
    // bankToInstrument is set as soon as the direction is chosen, so the selection is sent back
    // even when no item has gone out yet.
    if (armedDump || bankToInstrument)
        sendSelectionBack();
    if (compareButton.getToggleState())
        getFrame().selectDataSet (false, false);
    testPad.removeMouseListener (this);
}

juce::TextButton& TovinRhythmPresetSection::getButton (const juce::String& caption)
{
    // Finds a button by the text it shows now. An unknown caption asserts in debug builds and
    // otherwise yields the compare button, so the reference is valid either way.
    for (auto* button :
         { &minusButton, &plusButton, &initButton, &reloadButton, &compareButton, &saveMoveButton, &saveButton,
           &exitButton, &bankToButton, &bankFromButton, &renameButton, &userListButton, &instrumentListButton })
        if (button->getButtonText() == caption)
            return *button;
    jassertfalse;
    return compareButton;
}

void TovinRhythmPresetSection::send (const juce::MidiMessage& message, int code)
{
    getFrame().sendMidi (code, message);
}

juce::MidiMessage TovinRhythmPresetSection::slotSelection (int slot) const
{
    // The mask keeps the slot within the seven bits of a MIDI data byte. Both messages use channel
    // 1.
    return kind == Kind::patterns
               ? juce::MidiMessage::controllerEvent (1, TovinRhythmMessages::patternSelectCc, slot & 0x7F)
               : juce::MidiMessage::programChange (1, slot & 0x7F);
}

int TovinRhythmPresetSection::storeType() const
{
    return kind == Kind::patterns ? patternStoreType : TovinRhythmMessages::kitStoreType;
}

//==============================================================================
void TovinRhythmPresetSection::setUiVal (const juce::MidiMessage& message, int messageSource)
{
    if (message.isController() && message.getControllerNumber() == TovinRhythmMessages::patternSelectCc)
        onCurrentSlot (message.getControllerValue());
    else if (message.isProgramChange())
        onProgramChange (message.getProgramChangeNumber());
    else if (message.isMidiStart() || message.isMidiStop())
        testPad.setEnabled (message.isMidiStop());
    else if (isFromInstrument (message))
    {
        const auto* bytes = message.getRawData();
        // Byte 6 is a slot in a name reply and a stage in a store reply. Pattern and kit types
        // take the same path, so the caller has to pass each librarian the messages of its own
        // kind.
        const int type = bytes[5], first = bytes[6];
        if (type == patternNameType || type == TovinRhythmMessages::kitNameType)
            onNameReply (first, nameFrom (message), messageSource);
        else if (type == patternStoreType || type == TovinRhythmMessages::kitStoreType)
            onStoreReply (first, messageSource == TovinRhythm::storeAnswerSource);
        else if (type == identityType && first == 2)
        {
            // The names are asked for again at the next name the instrument reports.
            namesComplete = false;
            // A wait left from before would make areNamesRequested true, and onNameReply would
            // then hold the new request back.
            if (namesAsker != nullptr)
                namesAsker->withdrawAll();
        }
    }
}

bool TovinRhythmPresetSection::areNamesRequested() const
{
    // Without an asker nothing has been entered in the ledger, so nothing can be awaited.
    return namesAsker != nullptr && namesAsker->awaits (kind == Kind::patterns ? OwedAnswers::Kind::sequenceNames
                                                                               : OwedAnswers::Kind::patchNames);
}

OwedAnswers* TovinRhythmPresetSection::ledgerFor (std::unique_ptr<OwedAnswers::Asker>& asker)
{
    auto* rhythm = getFrame().getRhythmState();
    if (rhythm == nullptr)
        return nullptr;
    auto& ledger = *rhythm->owedAnswers();
    // The asker is bound to one ledger. If the frame's state now has another, a new asker replaces
    // it; without a state the result is null and callers send without registering a wait.
    if (asker == nullptr || !asker->asks (ledger))
        asker = std::make_unique<OwedAnswers::Asker> (ledger);
    return &ledger;
}

void TovinRhythmPresetSection::requestNames()
{
    // The wait is registered before the request goes out, so that a quick answer already finds it.
    // The request is sent even when there is no ledger to note it in.
    if (ledgerFor (namesAsker) != nullptr)
    {
        const auto names = kind == Kind::patterns ? OwedAnswers::Kind::sequenceNames : OwedAnswers::Kind::patchNames;
        namesAsker->askInOrder ({ names, OwedAnswers::any, 0 }, slotCount - 1, nameListWaitMs);
    }
    send (TovinRhythmMessages::command (kind == Kind::patterns ? patternNameRequest : kitNameRequest, { 0x7F }),
          managerCode);
}

void TovinRhythmPresetSection::dumpedName (int slot, const juce::String& name)
{
    // Takes one item of a bank read: shows its name, writes it to the library, and closes the read
    // at the last slot.
    userList.setEntryName (slot, name);
    writeDumpedItem (slot, name);
    if (slot == slotCount - 1)
    {
        // The flags fall before enableTransferButtons, which reads armedDump. The callback goes
        // too, so that a finished read cannot be reported as given up.
        bankFromInstrument = armedDump = false;
        if (auto* rhythm = getFrame().getRhythmState())
            rhythm->onDumpGivenUp = nullptr;
        enableTransferButtons();
        // save() moved the instrument to slot 0 for the read, so the earlier selection is sent
        // again.
        restoreSelection();
    }
}

void TovinRhythmPresetSection::onNameReply (int slot, const juce::String& name, int messageSource)
{
    // While a bank send runs the rows show the bank sent: only each store's name renames its row.
    const auto ofTheStore = messageSource == TovinRhythm::storeEchoSource;
    if (bankToInstrument && !ofTheStore)
        return;

    // A store's name, a name of the list and the instrument's report of its current slot each name
    // their slot.
    instrumentList.setEntryName (slot, name);
    if (ofTheStore)
        return;
    if (messageSource == TovinRhythm::nameListSource)
    {
        // The last slot's name completes the list: with 16 slots that is the name for slot 15.
        // Once set, the flag stays set until an identity message clears it.
        namesComplete = namesComplete || slot == slotCount - 1;
        return;
    }

    // A name outside the list names the instrument's current slot.
    selectedIndex = slot;
    // Bank -1 makes isUserSelection false, so a later restore picks a slot on the instrument
    // instead of loading a library item.
    selectedBank = -1;
    instrumentList.selectEntry (slot);
    presetLabel.setText (name, juce::dontSendNotification);
    selectedName = name;
    // Asks unless the list is complete, already awaited, or a bank read is running, since the read
    // asks for the names itself.
    if (!namesComplete && !areNamesRequested() && !armedDump)
        requestNames();
}

void TovinRhythmPresetSection::writeDumpedItem (int slot, const juce::String& name)
{
    auto* rhythm = getFrame().getRhythmState();
    auto* device = getFrame().getMidiDevice();
    if (rhythm == nullptr || device == nullptr || slot < 0 || slot >= slotCount)
        return;

    // The target bank comes from the transfer's own record and not from localBank, which the bank
    // selector can change while the read runs.
    const int bank = device->presetTransfer.bank;
    auto& library = getFrame().getLibrary();
    const char* what = kind == Kind::patterns ? "pattern " : "kit ";
    bool written = false;
    if (kind == Kind::patterns)
    {
        const auto dumped = rhythm->dumpedPatterns.find (slot);
        // Steps without lanes do not count as a complete pattern. Such a slot is logged and stays
        // out of writtenItems.
        written = dumped != rhythm->dumpedPatterns.end() && dumped->second.lanes.has_value();
        if (written)
            library.setPattern (bank, slot, dumped->second.packedSteps, name, *dumped->second.lanes);
    }
    else
    {
        const auto dumped = rhythm->dumpedKits.find (slot);
        written = dumped != rhythm->dumpedKits.end();
        if (written)
            library.setKit (bank, slot, dumped->second, name);
    }

    if (written)
        writtenItems.insert (slot);
    else
        juce::Logger::writeToLog ("[TovinRhythmPresetSection] " + juce::String (what) + juce::String (slot) +
                                  " of the bank dump did not arrive; not written to bank " + juce::String (bank));
}

void TovinRhythmPresetSection::dumpGivenUp()
{
    // Ends a read that did not finish. Items already written stay in the library; the log names
    // the others: if just slots 0 to 2 of 16 were written, it lists 3 to 15.
    armedDump = false;
    bankFromInstrument = false;
    juce::StringArray missing;
    for (int slot = 0; slot < slotCount; ++slot)
        if (writtenItems.count (slot) == 0)
            missing.add (juce::String (slot));
    juce::Logger::writeToLog ("[TovinRhythmPresetSection] bank dump given up; not written to bank " +
                              juce::String (dumpBank) + ": " + missing.joinIntoString (", "));
    // startBankFromInstrument had put the instrument's names into these rows; this brings back
    // what the library holds for the bank now shown.
    fillUserList (localBank);
    bankFromButton.setColour (juce::TextButton::buttonColourId, unmarkedColour);
    enableTransferButtons();
}

// The instrument's own store holds the selection back until it has stored; a bank send's stores
// are the page's, which moves on only at the "stored" reply that answers the store it waits for.
void TovinRhythmPresetSection::onStoreReply (int stage, bool answered)
{
    if (bankToInstrument)
    {
        if (!answered)
            return;
        // The counter is the item whose reply is awaited. With 16 slots, the reply to item 0 makes
        // it 1 and sends item 1, and the reply to item 15 makes it 16 and ends the send.
        if (++bankSendCounter < slotCount)
            sendBankItem (bankSendCounter);
        else
            endBankSend();
        return;
    }

    if (stage == storing)
    {
        // Borrows save/move mode as a latch: onCurrentSlot ignores slot reports while it is set,
        // and the stored stage below releases it.
        if (!userSelected)
            saveMoveMode = true;
        return;
    }
    if (stage != stored)
        return;

    if (!userSelected && saveMoveMode)
        userList.clearSelection();
    saveMoveMode = false;
}

void TovinRhythmPresetSection::onCurrentSlot (int slot)
{
    // In save/move mode selectedIndex is the source of the save and must not follow the
    // instrument.
    if (slot >= slotCount || saveMoveMode)
        return;
    if (userSelected)
        userList.clearSelection();
    selectedIndex = slot;
    // selectEntry is silent, so following the instrument does not send a selection back to it.
    instrumentList.selectEntry (slot);
    userSelected = false;
}

void TovinRhythmPresetSection::onProgramChange (int slot)
{
    if (slot >= slotCount)
        return;
    // Comes before the mode test, so the test notes start over even while a bank send keeps the
    // selection from moving.
    testNoteCounter = 0;
    if (saveMoveMode || bankToInstrument)
        return;
    onCurrentSlot (slot);
}

//==============================================================================
void TovinRhythmPresetSection::turnCompareOff()
{
    if (!compareButton.getToggleState())
        return;
    // Silent, so buttonClicked does not run and call selectDataSet. The second set is cleared in
    // the state directly, and the save button that comparing had hidden returns.
    compareButton.setToggleState (false, juce::dontSendNotification);
    if (auto* rhythm = getFrame().getRhythmState())
        rhythm->clearSecondSet();
    saveMoveButton.setVisible (true);
}

void TovinRhythmPresetSection::entrySelected (int slot, const juce::String& name, bool fromUserList)
{
    turnCompareOff();

    // In save/move mode a click in either list sets the destination fields alone. The selected
    // fields keep the source until save() copies the destination over them, so exitSaveMove can
    // still return to it.
    if (!fromUserList && saveMoveMode)
    {
        if (destinationUser)
            userList.clearSelection();
        destinationBank = -1;
        destinationUser = false;
        destinationIndex = slot;
    }
    else if (!fromUserList)
    {
        if (userSelected)
            userList.clearSelection();
        selectedIndex = slot;
        selectedName = name;
        userSelected = false;
        selectInstrumentItem (slot);
    }
    else if (saveMoveMode)
    {
        if (!destinationUser)
            instrumentList.clearSelection();
        // The destination bank is fixed at the click; turning the bank selector afterwards does
        // not change it.
        destinationBank = localBank;
        destinationUser = true;
        destinationIndex = slot;
    }
    else
    {
        // The selection is recorded before playLocalItem sends anything, so the fields already
        // name the new item while the frame handles the messages that follow.
        selectedIndex = slot;
        selectedBank = localBank;
        selectedName = name;
        if (!userSelected)
            instrumentList.clearSelection();
        userSelected = true;
        playLocalItem (localBank, slot);
    }

    presetLabel.setText (selectedName, juce::dontSendNotification);
    // Choosing a destination changes nothing that sounds, so it neither sends the cue command nor
    // restarts the test notes.
    if (!saveMoveMode)
    {
        send (TovinRhythmMessages::command (cueType, { 0x14, 0x20 }), source);
        testNoteCounter = 0;
    }
}

void TovinRhythmPresetSection::selectInstrumentItem (int slot)
{
    const auto message = slotSelection (slot);
    getFrame().pickOnInstrument (managerCode, message);
    // The same message also goes through the frame's receiving path, because a selection made here
    // has to reach the editor as well as the instrument.
    getFrame().receiveMidi (message, kind == Kind::patterns ? UiSection::valueSource : 2);
}

void TovinRhythmPresetSection::loadLocalItem (int bank, int slot)
{
    // Loads a library item into the instrument, the shared state and the editor, without storing
    // it in a slot. Without a state the item is still sent and shown.
    auto& frame = getFrame();
    auto& library = frame.getLibrary();
    auto* rhythm = frame.getRhythmState();

    if (kind == Kind::patterns)
    {
        TovinRhythm::StepFlags steps {};
        TovinRhythm::AnimationBlock lanes {};
        library.getPattern (bank, slot, steps, lanes);
        frame.sendPattern (slot, steps);
        // The second steps get the same data, so a comparison begun now finds no difference in the
        // steps until they are edited.
        if (rhythm != nullptr)
            rhythm->steps = rhythm->secondSteps = steps;
        frame.showPattern (steps);
        frame.receiveMidi (juce::MidiMessage::controllerEvent (1, TovinRhythmMessages::patternSelectCc, noSlot),
                           UiSection::valueSource);
        frame.sendLiveBlock (lanes);
        if (rhythm != nullptr)
            rhythm->animation = lanes;
        frame.applyLiveBlock (lanes);
        return;
    }

    // loadKit has to come first: sendKit and the state's copy below work on what it has loaded.
    // The state takes its values from kitTransferBuffer through clamped.
    library.loadKit (bank, slot);
    frame.sendKit (slot);
    if (rhythm != nullptr)
        rhythm->kit = TovinRhythmMessages::clamped (kitTransferBuffer);
    frame.applyKit();
    frame.receiveMidi (juce::MidiMessage::programChange (1, noSlot), 2);
}

void TovinRhythmPresetSection::playLocalItem (int bank, int slot)
{
    loadLocalItem (bank, slot);
    // Records the slot as the current one. A bank send calls loadLocalItem directly and skips this
    // entry, since its items are only passing through.
    if (auto* rhythm = getFrame().getRhythmState())
        (kind == Kind::patterns ? rhythm->currentPattern : rhythm->currentKit) = slot;
}

void TovinRhythmPresetSection::sendLocalItemToSlot (int bank, int slot)
{
    loadLocalItem (bank, slot);
    auto& library = getFrame().getLibrary();
    const auto name = kind == Kind::patterns ? library.getPatternName (bank, slot) : library.getKitName (bank, slot);
    // The store command carries a slot and a name but no data, so the item has to be loaded first.
    send (TovinRhythmMessages::store (storeType(), slot, nameOrError (name)), source);
}

void TovinRhythmPresetSection::sendBankItem (int slot)
{
    // The wait is entered before the item is sent, so that the reply to this store can be told
    // from a reply to a store of the instrument's own.
    if (ledgerFor (storeAsker) != nullptr)
        storeAsker->awaitAcknowledgement (TovinRhythm::storeOf (kind == Kind::patterns ? 0 : 1, slot),
                                          TovinRhythm::transferStallMs);
    sendLocalItemToSlot (localBank, slot);
    // Started again for each item: transferStallMs limits the wait for one reply, not the time for
    // the whole bank.
    bankSendTimer->start (TovinRhythm::transferStallMs);
}

void TovinRhythmPresetSection::bankSendTimedOut()
{
    juce::Logger::writeToLog ("[TovinRhythmPresetSection] The instrument stopped answering; the bank send ends after " +
                              juce::String (bankSendCounter) + " of " + juce::String (slotCount) + " items.");
    // The rows the instrument did not store show what it still holds there.
    for (int slot = bankSendCounter; slot < savedInstrumentNames.size(); ++slot)
        instrumentList.setEntryName (slot, savedInstrumentNames[slot]);
    endBankSend();
}

void TovinRhythmPresetSection::endBankSend()
{
    bankSendTimer->stop();
    if (storeAsker != nullptr)
        storeAsker->withdrawAll(); // a reply that comes now is the instrument's own
    bankSendCounter = 0;
    // Has to fall before enableTransferButtons, which would otherwise keep the buttons disabled.
    bankToInstrument = false;
    enableTransferButtons();
    restoreSelection();
}

void TovinRhythmPresetSection::enableTransferButtons()
{
    // armedDump is set when save() starts a read, not when the direction is chosen, while
    // bankToInstrument counts from the choice on. save() therefore leaves these buttons disabled
    // until the transfer it started has ended.
    const auto free = !bankToInstrument && !armedDump;
    for (auto* button : { &saveMoveButton, &bankToButton, &bankFromButton })
        button->setEnabled (free);
}

void TovinRhythmPresetSection::restoreSelection()
{
    sendSelectionBack();
    if (isUserSelection())
    {
        // The synchronous notification runs sliderValueChanged, which sets localBank and fills the
        // list before the row is selected. The explicit selectEntry covers a selector that already
        // stands at this bank.
        bankSelector.setValue (selectedBank, juce::sendNotificationSync);
        userList.selectEntry (selectedIndex);
    }
    else
    {
        instrumentList.selectEntry (selectedIndex);
    }
}

void TovinRhythmPresetSection::sendSelectionBack()
{
    if (isUserSelection())
    {
        // A library item has no slot to go back to on the instrument, so its data is sent again.
        playLocalItem (selectedBank, selectedIndex);
        return;
    }

    const auto* rhythm = getFrame().getRhythmState();
    // Without a state the instrument goes back to slot 0.
    const int current = rhythm == nullptr ? 0 : (kind == Kind::patterns ? rhythm->currentPattern : rhythm->currentKit);
    getFrame().pickOnInstrument (managerCode, slotSelection (current));
}

// Bank 0 is a user bank like the others; -1 says the selection came from the instrument.
bool TovinRhythmPresetSection::isUserSelection() const { return userSelected && selectedBank >= 0; }

void TovinRhythmPresetSection::fillUserList (int bank)
{
    auto& library = getFrame().getLibrary();
    const auto names = kind == Kind::patterns ? library.getPatternNames (bank) : library.getKitNames (bank);
    // Replaces the texts and leaves the selected row as it is.
    for (int i = 0; i < slotCount; ++i)
        userList.setEntryName (i, names[i]);
}

void TovinRhythmPresetSection::showBank (int bank)
{
    auto& library = getFrame().getLibrary();
    bankName = kind == Kind::patterns ? library.getPatternBankName (bank) : library.getKitBankName (bank);
    bankLabel.setText (bankName, juce::dontSendNotification);
    fillUserList (bank);
}

void TovinRhythmPresetSection::refreshLocalBank()
{
    showBank (localBank);
    // Asks again on each call until the last slot's name has come in.
    if (!namesComplete)
        requestNames();
}

void TovinRhythmPresetSection::sliderValueChanged (juce::Slider*)
{
    // Bank changes from the selector, the plus and minus buttons, a restore and a save meet here,
    // so localBank and the rows shown stay together.
    localBank = (int) bankSelector.getValue();
    showBank (localBank);
    // localBank runs from 0, so a selection from the instrument, with bank -1, does not match and
    // leaves no user row on.
    if (localBank == selectedBank)
    {
        userList.selectEntry (selectedIndex);
    }
    else
    {
        userList.clearSelection();
        // The row number is the same in every bank, so a mark set by startSaveMove would otherwise
        // appear on an unrelated item.
        userList.setEntryColour (selectedIndex, unmarkedColour);
    }
}

void TovinRhythmPresetSection::labelTextChanged (juce::Label* label)
{
    auto& library = getFrame().getLibrary();
    if (label == &bankLabel)
    {
        // A bank name takes effect and is written to the file at once, unlike an item name, which
        // waits for save().
        bankName = bankLabel.getText();
        if (kind == Kind::patterns)
        {
            library.setPatternBankName (localBank, bankName);
            library.savePatternFile();
        }
        else
        {
            library.setKitBankName (localBank, bankName);
            library.saveKitFile();
        }
    }
    else if (label == &presetLabel && saveMoveMode)
    {
        // This is the name save() will store. Choosing another destination row afterwards does not
        // replace it with that row's name.
        destinationName = presetLabel.getText();
        presetLabel.setVisible (false);
        renameButton.setVisible (true);
    }
}

//==============================================================================
void TovinRhythmPresetSection::buttonClicked (juce::Button* button)
{
    auto& frame = getFrame();
    if (button == &plusButton || button == &minusButton)
    {
        const int next = localBank + (button == &plusButton ? 1 : -1);
        // Stops at both ends: minus at bank 0 gives -1 and is ignored.
        if (next >= 0 && next < LocalRhythmFileManager::bankCount)
        {
            localBank = next;
            bankSelector.setValue (localBank, juce::sendNotificationSync);
        }
    }
    else if (button == &initButton)
    {
        if (kind == Kind::patterns)
            frame.resendPattern();
    }
    else if (button == &reloadButton)
    {
        // Comparing ends first, so the restored item does not arrive while the second set is
        // selected.
        turnCompareOff();
        restoreSelection();
    }
    else if (button == &compareButton)
    {
        frame.selectDataSet (kind == Kind::kits, compareButton.getToggleState());
        // Hiding the button keeps a save from starting while the comparison is on.
        saveMoveButton.setVisible (!compareButton.getToggleState());
    }
    else if (button == &userListButton || button == &instrumentListButton)
        resized();
    else if (button == &renameButton)
    {
        // The name field takes the button's place while it is edited; labelTextChanged swaps them
        // back when the text has changed.
        presetLabel.setVisible (true);
        renameButton.setVisible (false);
        presetLabel.showEditor();
    }
    else if (button == &saveMoveButton)
        startSaveMove();
    else if (button == &bankToButton)
        startBankToInstrument();
    else if (button == &bankFromButton)
        startBankFromInstrument();
    else if (button == &saveButton)
        save();
    else if (button == &exitButton)
        exitSaveMove();
}

void TovinRhythmPresetSection::markSelection (juce::Colour colour)
{
    // Both lists are coloured because the row may have been marked in either one.
    userList.setEntryColour (selectedIndex, colour);
    instrumentList.setEntryColour (selectedIndex, colour);
}

void TovinRhythmPresetSection::startSaveMove()
{
    saveMoveMode = true;
    for (auto* hidden : { &saveMoveButton, &initButton, &reloadButton, &compareButton })
        hidden->setVisible (false);
    for (auto* shown : { &saveButton, &exitButton, &bankToButton, &bankFromButton, &renameButton })
        shown->setVisible (true);
    (userSelected ? userList : instrumentList).setEntryColour (selectedIndex, markedColour);
    // The destination starts as a copy of the selection, so pressing save without choosing a row
    // stores the item in its own place.
    destinationBank = selectedBank;
    destinationIndex = selectedIndex;
    destinationName = selectedName;
    destinationUser = userSelected;
}

void TovinRhythmPresetSection::startBankToInstrument()
{
    // Prepares a send without transmitting: the instrument rows preview the user bank until save()
    // sends the first item. Disabling the opposite button keeps both directions from being chosen
    // together.
    bankFromButton.setEnabled (false);
    bankToInstrument = true;
    savedInstrumentNames.clearQuick();
    for (int slot = 0; slot < slotCount; ++slot)
    {
        // The name is kept before its row is overwritten. exitSaveMove puts all of them back, and
        // bankSendTimedOut those not yet stored.
        savedInstrumentNames.add (instrumentList.getEntryName (slot));
        instrumentList.setEntryName (slot, userList.getEntryName (slot));
    }
    markSelection (unmarkedColour);
    bankToButton.setColour (juce::TextButton::buttonColourId, activeColour);
    bankFromButton.setColour (juce::TextButton::buttonColourId, unmarkedColour);
    repaint();
}

void TovinRhythmPresetSection::startBankFromInstrument()
{
    // The mirror of startBankToInstrument. The user names need no copy, since fillUserList can
    // read them from the library again.
    bankToButton.setEnabled (false);
    bankFromInstrument = true;
    for (int slot = 0; slot < slotCount; ++slot)
        userList.setEntryName (slot, instrumentList.getEntryName (slot));
    markSelection (unmarkedColour);
    bankFromButton.setColour (juce::TextButton::buttonColourId, activeColour);
    bankToButton.setColour (juce::TextButton::buttonColourId, unmarkedColour);
    repaint();
}

void TovinRhythmPresetSection::save()
{
    auto* rhythm = getFrame().getRhythmState();
    // Carries out what save/move mode has prepared: a bank read, a bank send or the save of one
    // item. The bank transfers are merely started here and go on as the instrument answers.
    if (bankFromInstrument)
    {
        if (rhythm != nullptr)
        {
            // The read asks for the names itself, after its items: a list still owed was passed
            // over, and is asked for again at the next name the instrument reports after the read.
            if (namesAsker != nullptr)
                namesAsker->withdrawAll();
            // This bookkeeping is in place before startDump receives the page as its listener.
            // dumpBank keeps the bank for the log, because localBank may have changed by the time
            // the read is given up.
            writtenItems.clear();
            armedDump = true;
            dumpBank = localBank;
            rhythm->onDumpGivenUp = [this] { dumpGivenUp(); };
            rhythm->startDump (kind == Kind::patterns ? 0 : 1, localBank, source, *this);
        }
        send (slotSelection (0), managerCode);
        bankFromButton.setColour (juce::TextButton::buttonColourId, unmarkedColour);
    }
    else if (bankToInstrument)
    {
        // Sends the first item; onStoreReply sends the following ones. bankToInstrument stays true
        // until endBankSend.
        sendBankItem (0);
        bankToButton.setColour (juce::TextButton::buttonColourId, unmarkedColour);
    }
    else
    {
        // Comes before selectedIndex changes, because markSelection colours the row that index
        // names.
        markSelection (unmarkedColour);
        selectedBank = destinationBank;
        selectedIndex = destinationIndex;
        selectedName = destinationName;
        userSelected = destinationUser;
        if (!userSelected)
        {
            // For an instrument slot only the slot and the name are sent, with no steps or kit
            // data.
            send (TovinRhythmMessages::store (storeType(), selectedIndex, selectedName), source);
            instrumentList.setEntryName (selectedIndex, selectedName);
        }
        else if (rhythm != nullptr)
        {
            // The data comes from the rhythm state, so edits made since the item was loaded are
            // saved with it.
            auto& library = getFrame().getLibrary();
            if (kind == Kind::patterns)
            {
                juce::Array<juce::uint8> packed;
                QVT_Shared::packFlagBytes (rhythm->steps[0].data(), packed);
                library.setPattern (selectedBank, selectedIndex, packed, selectedName, rhythm->animation);
            }
            else
            {
                library.setKit (selectedBank, selectedIndex, rhythm->kit, selectedName);
            }
            userList.setEntryName (selectedIndex, selectedName);
            instrumentList.clearSelection();
        }
        if (kind == Kind::patterns && rhythm != nullptr)
        {
            // The saved version becomes the one to compare with, so comparing straight after a
            // save shows no difference.
            rhythm->secondSteps = rhythm->steps;
            rhythm->secondAnimation = rhythm->animation;
        }
        presetLabel.setText (selectedName, juce::dontSendNotification);
        if (userSelected)
            localBank = selectedBank;
        // Shows the bank that was saved to. When the selector moves, sliderValueChanged fills that
        // bank's names and selects the saved row.
        bankSelector.setValue (localBank, juce::sendNotificationSync);
    }
    endSaveMoveButtons();
}

void TovinRhythmPresetSection::endSaveMoveButtons()
{
    // Judges by the transfer flags, so it has to run after its callers have set or cleared them.
    enableTransferButtons();
    for (auto* shown : { &saveMoveButton, &initButton, &reloadButton, &compareButton })
        shown->setVisible (true);
    for (auto* hidden : std::initializer_list<juce::Component*> { &saveButton, &exitButton, &presetLabel, &renameButton,
                                                                  &bankToButton, &bankFromButton })
        hidden->setVisible (false);
    saveMoveMode = false;
}

void TovinRhythmPresetSection::exitSaveMove()
{
    // Leaves the mode without saving. Its button is hidden once save() has run, so a direction
    // undone here has been chosen but not started.
    saveMoveMode = false;
    fillUserList (localBank);
    (userSelected ? userList : instrumentList).setEntryName (selectedIndex, selectedName);
    if (bankFromInstrument)
    {
        bankFromInstrument = false;
        fillUserList (localBank);
        bankFromButton.setColour (juce::TextButton::buttonColourId, unmarkedColour);
    }
    if (bankToInstrument)
    {
        bankToInstrument = false;
        // Puts back the names that the preview of the user bank had covered.
        for (int slot = 0; slot < savedInstrumentNames.size(); ++slot)
            instrumentList.setEntryName (slot, savedInstrumentNames[slot]);
        savedInstrumentNames.clearQuick();
        bankToButton.setColour (juce::TextButton::buttonColourId, unmarkedColour);
    }
    presetLabel.setText (selectedName, juce::dontSendNotification);
    markSelection (unmarkedColour);
    // The selector may have been turned to look for a destination; this returns it to the bank of
    // the unchanged selection.
    if (userSelected)
        localBank = selectedBank;
    bankSelector.setValue (localBank, juce::sendNotificationSync);
    if (userSelected)
    {
        instrumentList.clearSelection();
        userList.selectEntry (selectedIndex);
    }
    else
    {
        userList.clearSelection();
        instrumentList.selectEntry (selectedIndex);
    }
    endSaveMoveButtons();
}

//==============================================================================
void TovinRhythmPresetSection::mouseDown (const juce::MouseEvent& event)
{
    // Presses on the page itself arrive here too, so the component test singles out the pad.
    if (event.eventComponent != &testPad || !testPad.isEnabled())
        return;

    if (kind == Kind::patterns)
    {
        send (juce::MidiMessage::midiStart(), managerCode);
        return;
    }
    // Steps through the kit one note per press: 36, then 37, and back to 36 after trackCount
    // presses. No note-off follows, since mouseUp acts for patterns alone.
    send (juce::MidiMessage::noteOn (1, firstTestNote + testNoteCounter, (juce::uint8) 127), managerCode);
    testNoteCounter = (testNoteCounter + 1) % TovinRhythm::trackCount;
}

void TovinRhythmPresetSection::mouseUp (const juce::MouseEvent& event)
{
    if (event.eventComponent == &testPad && kind == Kind::patterns && testPad.isEnabled())
        send (juce::MidiMessage::midiStop(), managerCode);
}
