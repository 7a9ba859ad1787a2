/*
 * Runs the preset page, which moves sounds between the instrument's sixteen slots and the banks of
 * a local library. Choosing an instrument row sends a program change; choosing a library row sends
 * the patch as controllers. In save mode the same clicks only pick a destination, and save() then
 * stores one preset or starts a bank transfer, whose later steps follow the instrument's answers.
 * The flags currentIsLocal, localOnly, saveMode and bankSendPending, with fetchBank, decide how a
 * click or a report is read.
 */
#include "presets/tovin_synth/TovinSynthPresetSection.h"

#include "app/popups/QVT_Info_Popup.h"
#include "frames/TovinSynthFrame.h"
#include "frames/device/TovinSynthRouting.h"
#include "instruments/decoding/QVT_Tovin_Synth_Patch_Table.h"
#include "instruments/polychain/TovinPolySynth.h"
#include "instruments/tovin/synth1/TovinSynth.h"
#include "library/device/LocalPatchManager.h"
#include "pages/device/TovinSynthPageCodes.h"
#include "presets/tovin_synth/FetchedSlotAges.h"
#include "presets/tovin_synth/device/TovinSynthPresetMessages.h"
#include "presets/tovin_wendra/TovinWendraPresetView.h"

#include <BinaryData.h>

namespace PresetMessages = TovinSynthPresetMessages;

namespace
{
constexpr int commonSource = TovinSynthRouting::presetBit;
namespace TovinSynthCc = TovinSynthPageCodes::Cc;
constexpr int stepSize = 22;
constexpr int lastPreset = 15, lastBank = LocalPatchManager::bankCount - 1;
constexpr int testNote = 48;

// Null unless the chain exists and is in poly mode. Code that only updates the chain's remembered
// bank, number or name uses getInstance() instead, so these are kept outside poly mode too.
TovinPolySynth* activeChain()
{
    auto* chain = TovinPolySynth::getInstance();
    return chain != nullptr && chain->isPolyMode() ? chain : nullptr;
}
} // namespace

// The test note's lambda asks getSendSource() each time a note is sent, not once at construction.
TovinSynthPresetSection::TovinSynthPresetSection (TovinSynthSection& frame, int number)
    : TovinSynthPage (frame, number, TovinSynthRouting::presetBit, "TovinSynthPresetSection")
    , library (LocalPatchManager::open (PresetLibraryLocation::get()))
    , keyboardViewButton (juce::ImageCache::getFromMemory (BinaryData::synth_png, BinaryData::synth_pngSize))
    , heldTestNote (frame, [this] (const juce::MidiMessage& note) { send (getSendSource(), note); })
{
    setUpAppearance();
    bankName = "Factory";
}

TovinSynthPresetSection::~TovinSynthPresetSection()
{
    for (auto* pad : { &testPad, &stepDownPad, &stepUpPad })
        pad->removeMouseListener (this);
}

void TovinSynthPresetSection::endWork()
{
    // A fetch moved the instrument through its presets: it ends as a finished one does, back on
    // the sound being edited.
    if (fetchBank >= 0)
        endBankFetch();
    // bankSendPending is set as soon as a send is prepared. Only an awaited acknowledgement shows
    // that stores are really under way and have to be ended.
    if (bankSendPending && stores.awaits (OwedAnswers::Kind::stored))
        endBankSend();
    if (compareButton.getToggleState())
    {
        // leaveCompare() resets the button and the state object but not the frame, which is
        // switched back by the call after it.
        leaveCompare();
        getFrame().switchPatchImage (false);
    }
}

void TovinSynthPresetSection::addListener (Listener* listener)
{
    if (!listeners.contains (listener))
        listeners.add (listener);
}

void TovinSynthPresetSection::notifyPresetChanged (int presetNumber)
{
    listeners.call ([presetNumber] (Listener& listener) { listener.presetChanged (presetNumber); });
}

// Null when the frame has no device handle or the handle's state is of another type. Callers look
// it up anew for each action and test it before use.
TovinSynth* TovinSynthPresetSection::synthState() const
{
    auto* handle = getFrame().getMidiDevice();
    return handle != nullptr ? dynamic_cast<TovinSynth*> (handle->getState()) : nullptr;
}

//==============================================================================
void TovinSynthPresetSection::send (int source, const juce::MidiMessage& message)
{
    getFrame().sendMidi (source, message);
}

void TovinSynthPresetSection::sendProgramChange (int source, int number)
{
    send (source, juce::MidiMessage::programChange (1, number & 0x7F));
}

// The state object hears of the pick before the program change leaves, so it knows about it by the
// time the instrument can answer. A bank fetch bypasses this and sends its program change
// directly.
void TovinSynthPresetSection::pickOnInstrument (int source, int number)
{
    if (auto* synth = synthState())
        synth->pickAsked (number & 0x7F);
    sendProgramChange (source, number);
}

void TovinSynthPresetSection::showPresetButton (int number, const juce::String& name, bool showName)
{
    presetButton.setShowName (showName);
    presetButton.setPresetNumberAndCaption (number, name);
}

// Sends a library patch to the sounding instrument or, in poly mode, to the whole chain. The chain
// also remembers where the patch came from; a single synth gets the library values as imageB,
// while storeSingle() saves from imageA.
void TovinSynthPresetSection::loadLocalPatch (int fromBank, int fromPreset)
{
    const auto values = library->getPatch (fromBank, fromPreset);
    auto* chain = activeChain();

    if (chain != nullptr)
    {
        chain->chainBank = fromBank;
        chain->chainPatchNumber = fromPreset;
    }
    else if (auto* synth = synthState())
    {
        synth->imageB = values;
    }

    const auto& controllers = QVT_Tovin_Synth_Patch_Table::patchControllers;
    for (size_t i = 0; i < controllers.size(); ++i)
    {
        // The value at index i belongs to the controller number at index i. Both are cut to seven
        // bits, so a value of 130 would go out as 2.
        const auto message = juce::MidiMessage::controllerEvent (1, controllers[i] & 0x7F, values[(int) i] & 0x7F);
        if (chain != nullptr)
            chain->broadcastToChain (nullptr, message);
        else
            send (commonSource, message);
    }
}

// Outside save mode a click plays the preset at once. In save mode it only records the destination
// and sends no preset, so the sound about to be saved stays in the instrument.
void TovinSynthPresetSection::presetChosen (int index, const juce::String& name, TovinSynthPresetListSection& list)
{
    // Both lists report here, and the list's address tells which one was clicked.
    const auto fromUser = &list == &userList;
    leaveCompare();

    if (!saveMode)
    {
        if (!fromUser)
        {
            // The two lists are separate radio groups, so when the choice crosses from one to the
            // other the old row has to be cleared by hand.
            if (currentIsLocal)
                userList.clearSelection();
            preset = index;
            presetName = name;
            if (auto* chain = TovinPolySynth::getInstance(); chain != nullptr && localOnly)
            {
                chain->chainPatchName = name;
                chain->chainPatchNumber = index;
            }
            notifyPresetChanged (preset);
            currentIsLocal = false;
            presetButton.setShowName (false);
            pickOnInstrument (getSendSource(), index);
        }
        else
        {
            preset = index;
            // bank is the bank on show and localBank the one the current preset came from. They
            // part as soon as the user browses to another bank.
            localBank = bank;
            presetName = name;
            notifyPresetChanged (preset);
            if (!currentIsLocal)
                tovinList.clearSelection();
            currentIsLocal = true;
            presetButton.setShowName (true);
            loadLocalPatch (bank, index);
            presetButton.setPresetName (bankName);
        }
    }
    else if (!fromUser)
    {
        if (destinationIsLocal)
            userList.clearSelection();
        // An instrument slot has no library bank; -1 marks that here and in localBank.
        destinationBank = -1;
        destinationPreset = index;
        destinationIsLocal = false;
        presetButton.setShowName (false);
    }
    else
    {
        if (!destinationIsLocal)
            tovinList.clearSelection();
        destinationBank = bank;
        destinationPreset = index;
        destinationIsLocal = true;
        presetButton.setShowName (true);
    }

    presetButton.setPresetNumberAndCaption (index, presetName);
    presetNameLabel.setText (presetName, juce::dontSendNotification);
    if (!saveMode)
        send (getSendSource(), PresetMessages::choiceFlash());
}

// Steps wrap at both ends: up from 15 goes to 0, and down from 0 goes to 15.
int TovinSynthPresetSection::stepPreset (bool up)
{
    preset = up ? (preset == lastPreset ? 0 : preset + 1) : (preset == 0 ? lastPreset : preset - 1);
    presetButton.setPresetNumberAndCaption (preset, presetName);
    auto* chain = TovinPolySynth::getInstance();
    if (chain != nullptr && localOnly)
        chain->chainPatchNumber = preset;
    presetButton.setPresetName (bankName);

    if (currentIsLocal)
    {
        loadLocalPatch (bank, preset);
        // selectIndex() turns the row on without a click, so presetChosen() does not run and send
        // the patch a second time.
        userList.selectIndex (preset);
        presetName = userList.getPresetName (preset);
        presetButton.setPresetNumberAndCaption (preset, presetName);
        if (chain != nullptr)
            chain->chainPatchName = presetName;
        notifyPresetChanged (preset);
    }
    else
    {
        // No name is looked up for an instrument slot. The caption keeps the previous name until
        // the instrument reports the slot and handleNameReport() fills in name and row.
        notifyPresetChanged (preset);
        pickOnInstrument (commonSource, preset);
        send (commonSource, PresetMessages::choiceFlash());
    }
    return preset;
}

// Turning the instrument's presets off moves the page to the library. Turning them on only lifts
// the restriction and leaves the current choice as it is.
void TovinSynthPresetSection::setDevicePresetsEnabled (bool enabled)
{
    localOnly = !enabled;
    if (enabled)
        return;

    // The chain's remembered bank and number are the starting point, or bank 0, preset 0 without a
    // chain.
    auto* chain = TovinPolySynth::getInstance();
    currentIsLocal = true;
    bank = localBank = chain != nullptr ? chain->chainBank : 0;
    preset = chain != nullptr ? chain->chainPatchNumber : 0;
    bankSlider.setValueAndRefresh (bank, juce::dontSendNotification);

    // An active chain keeps its sound, so the page only shows what the chain remembers and sends
    // nothing.
    if (activeChain() != nullptr)
    {
        userList.selectIndex (preset);
        presetName = chain->chainPatchName;
    }
    else
    {
        // The preset that shows highlighted is the one that sounds: bank 0, the remembered number.
        tovinList.clearSelection();
        bankSlider.setValueAndRefresh (0, juce::sendNotificationSync);
        // Called directly as well, so that bank, its name and the row names are brought up to date
        // even if the slider already stood at 0 and reported no change.
        sliderValueChanged (&bankSlider);
        localBank = bank;
        // Selected after the slider handler, which clears the rows while localBank still names
        // another bank. With bank 3, preset 7 remembered, the page ends on bank 0, row 7.
        userList.selectIndex (preset);
        loadLocalPatch (bank, preset);
        presetName = userList.getPresetName (preset);
        if (chain != nullptr)
            chain->chainPatchName = presetName;
    }

    bankName = library->getBankName (bank);
    showPresetButton (preset, presetName, true);
    presetButton.setPresetName (bankName);
}

// Sends and shows the current choice again after a bank transfer, which has moved the instrument
// to other sounds.
void TovinSynthPresetSection::reapplySelection()
{
    if (currentIsLocal && localBank >= 0)
    {
        loadLocalPatch (localBank, preset);
        notifyPresetChanged (preset);
        // The synchronous notice runs sliderValueChanged(), so bankName belongs to localBank by
        // the time the preset button shows it.
        bankSlider.setValueAndRefresh (localBank, juce::sendNotificationSync);
        presetButton.setPresetName (bankName);
        userList.selectIndex (preset);
    }
    else
    {
        pickOnInstrument (commonSource, preset);
        tovinList.selectIndex (preset);
    }
}

//==============================================================================
void TovinSynthPresetSection::setUiVal (const juce::MidiMessage& message, int source)
{
    // Sysex is accepted whatever its source, since the source tells name reports apart later.
    // Controllers count only when they come from valueSource.
    if (message.isSysEx())
    {
        handleSysEx (message, source);
        return;
    }
    if (source != valueSource || !message.isController())
        return;

    // The step pads count on from the value last heard here.
    if (message.getControllerNumber() == TovinSynthCc::octave)
        stepValue = message.getControllerValue();
    else if (message.getControllerNumber() == TovinSynthCc::status)
        handleDevicePresetsReport (message.getControllerValue());
}

void TovinSynthPresetSection::handleSysEx (const juce::MidiMessage& message, int source)
{
    if (const auto report = PresetMessages::readNameReport (message))
    {
        // A slot above 15 has no row, so its report is dropped.
        if (report->slot <= lastPreset)
            handleNameReport (report->slot, report->name, source);
    }
    else if (PresetMessages::isStoreAcknowledged (message))
    {
        handleStoreAcknowledged();
    }
    else if (PresetMessages::isIdentityReply (message))
    {
        // The names are fetched again after the next report.
        namesComplete = false;
        // A question still open would keep areNamesRequested() true and hold back the new request.
        if (namesAsker != nullptr)
            namesAsker->withdrawAll();
    }
}

void TovinSynthPresetSection::handleNameReport (int slot, const juce::String& name, int source)
{
    // The state object hands on a store's echo and the names of this page's list as what they
    // answer: the list's last name ended its question already.
    const auto echo = source == TovinSynth::storeEchoSource;
    // The instrument list shows the names to be sent from the moment a send is prepared. Only a
    // store's echo may write to it until the send ends, or a stray report would put an old name
    // back.
    if (bankSendPending)
    {
        if (echo)
            tovinList.setPresetName (slot, name);
        return;
    }

    // A store's echo, a name of the list and the instrument's report of the preset it plays each
    // name their own slot.
    tovinList.setPresetName (slot, name);

    if (source == TovinSynth::nameListSource)
    {
        // The list arrives in slot order, so slot 15 completes it. It then counts as complete
        // until an identity reply resets it.
        namesComplete = namesComplete || slot == lastPreset;
        return;
    }

    // What is left names the preset the instrument is on, so the page follows it. With localOnly
    // set the row gets its name but the library choice stays.
    if (!localOnly)
    {
        preset = slot;
        localBank = -1;
        tovinList.selectIndex (slot);
        presetButton.setPresetNumberAndCaption (slot, name);
        notifyPresetChanged (preset);
        presetNameLabel.setText (name, juce::dontSendNotification);
        presetName = name;
    }

    // The first report starts the fetch of the whole list. The two tests keep later reports from
    // asking again while an answer is due or once all names are in.
    if (!areNamesRequested() && !namesComplete)
        requestNames();
}

bool TovinSynthPresetSection::areNamesRequested() const
{
    return namesAsker != nullptr && namesAsker->awaits (OwedAnswers::Kind::patchNames);
}

void TovinSynthPresetSection::requestNames()
{
    if (auto* synth = synthState())
    {
        // The asker is bound to one ledger. When the state object offers a different one, a new
        // asker is made for it.
        if (namesAsker == nullptr || namesLedger.get() != synth->owedAnswers())
        {
            namesAsker = std::make_unique<OwedAnswers::Asker> (*synth->owedAnswers());
            namesLedger = synth->owedAnswers();
        }
        // The list comes in slot order: a lone name of another slot is the preset the musician picked.
        namesAsker->askInOrder ({ OwedAnswers::Kind::patchNames, OwedAnswers::any, 0 }, lastPreset,
                                bankAnswerTimeoutMs);
    }
    // Sent after the question is entered, so that the first answer finds it waiting. Without a
    // state object the request still goes out, but nothing tracks its answers.
    send (commonSource, PresetMessages::requestNames());
}

void TovinSynthPresetSection::presetFetched (int slot, const juce::String& name)
{
    // A dump that comes after the fetch has ended has no target bank and is ignored.
    if (fetchBank < 0)
        return;

    const auto* synth = synthState();
    const auto values = synth != nullptr ? synth->getTransferDump (slot) : juce::Array<juce::int16>();
    // Without a state object values stays empty and fails this test, so the branches below can use
    // synth unchecked.
    if (values.size() != TovinSynth::patchSize)
    {
        // The row keeps showing what the library holds there.
        userList.setPresetName (slot, library->getPatchName (fetchBank, slot));
        juce::Logger::writeToLog ("[" + getName() + "] No values arrived for preset " + juce::String (slot) +
                                  "; local bank " + juce::String (fetchBank) + " keeps its preset there.");
    }
    else if (FetchedSlotAges::fills (library.get(), fetchBank, slot, synth->getTransferDumpNumber (slot)))
    {
        library->setPatch (fetchBank, slot, values, name);
        userList.setPresetName (slot, name);
    }
    else
    {
        // Another instance's fetch filled the slot from a later answer: the row shows that one.
        userList.setPresetName (slot, library->getPatchName (fetchBank, slot));
    }

    // Slot 15 ends the fetch even when its own values did not arrive.
    if (slot == lastPreset)
        endBankFetch();
}

// Ends a fetch, finished or broken off. The library file is written once for the whole bank, so
// slots filled before a break are kept.
void TovinSynthPresetSection::endBankFetch()
{
    if (auto* transferring = synthState())
        transferring->endBankTransfer();
    library->savePatchFile();
    // The rows are read for the bank on show, which may differ from fetchBank if the user browsed
    // on meanwhile.
    userList.setPresetNames (library->getPatchNames (bank));
    fetchBank = -1;
    bankFetchPending = false;
    bankSendButton.setEnabled (!localOnly);
    reapplySelection();
}

// bankSendIndex counts the acknowledged stores, so it is also the first slot to put back. If the
// send stops while slot 5 is awaited, rows 5 and up get their old names; after a full send no row
// does.
void TovinSynthPresetSection::endBankSend()
{
    // The rows the instrument did not take show what it still holds there.
    for (int slot = bankSendIndex; slot < LocalPatchManager::patchesPerBank; ++slot)
        tovinList.setPresetName (slot, savedTovinNames[slot]);
    bankSendIndex = 0;
    bankSendPending = false;
    // An echo still awaited belongs to the send: the next name report is the instrument's own.
    stores.withdraw();
    bankFetchButton.setEnabled (!localOnly);
    // Each store sent another patch's values to the instrument, so the current choice has to be
    // sent again.
    reapplySelection();
}

void TovinSynthPresetSection::bankTransferTimedOut()
{
    juce::Logger::writeToLog ("[" + getName() + "] The instrument stopped answering; the bank transfer ends.");
    // Both kinds of transfer end here. The flag has to be read before endBankSend() clears it.
    if (bankSendPending)
        endBankSend();
    else
        endBankFetch();
    new QVT_Info_Popup (this, 0, "Transfer Failed", "Operation timed out", { "OK" });
}

void TovinSynthPresetSection::handleStoreAcknowledged()
{
    // Outside a send an acknowledgement is of the musician's own store. Within one it names
    // nothing, so it is the oldest store's awaited: a send that ended took its stores left
    // unacknowledged with it, and a later send is not held back by them.
    if (!bankSendPending)
    {
        send (commonSource, PresetMessages::storeFlash());
        return;
    }

    auto* synth = synthState();
    auto* ledger = synth != nullptr ? synth->owedAnswers() : nullptr;
    // Only an acknowledgement that a page still awaits moves the send on; one left over from an
    // earlier store is used up without effect.
    if (ledger == nullptr || !ledger->take ({ OwedAnswers::Kind::stored }).belongsToAPage())
        return;

    // The acknowledgement of slot 0 raises the index to 1, which is the next slot to send. The
    // last slot's raises it to the bank's size and ends the send.
    if (++bankSendIndex >= LocalPatchManager::patchesPerBank)
    {
        endBankSend();
        send (commonSource, PresetMessages::bankSendFlash());
        return;
    }

    // The next store waits for the acknowledgement of the one before, so only one is under way at
    // a time.
    sendBankStore (bankSendIndex, commonSource);
}

// The store message carries just a slot and a name, so the values must reach the instrument first.
// The answers are registered before the message leaves, so a quick reply is not missed.
void TovinSynthPresetSection::sendBankStore (int slot, int source)
{
    loadLocalPatch (bank, slot);
    awaitStore (slot, [this] { bankTransferTimedOut(); });
    send (source, PresetMessages::store (slot, library->getPatchName (bank, slot)));
}

void TovinSynthPresetSection::awaitStore (int slot, std::function<void()> ifUnacknowledged)
{
    auto* synth = synthState();
    auto* ledger = synth != nullptr ? synth->owedAnswers() : nullptr;
    stores.withdraw(); // an echo of the store before this one no longer comes
    // A single store passes no callback. Then only the echo is awaited, and the acknowledgement
    // does no more than flash in handleStoreAcknowledged().
    if (ifUnacknowledged)
        stores.awaitAcknowledgement (ledger, { OwedAnswers::Kind::stored }, bankAnswerTimeoutMs,
                                     std::move (ifUnacknowledged));
    // The instrument sends back the name of the slot stored: a name of another slot is no echo.
    stores.awaitAcknowledgement (ledger, { OwedAnswers::Kind::storedName, OwedAnswers::any, slot },
                                 bankAnswerTimeoutMs);
}

// A step that would leave 0 to 127 is ignored, not clamped: from 105 a step of 22 reaches 127, but
// from 110 it would give 132 and nothing is sent.
void TovinSynthPresetSection::handleStepPad (int step)
{
    const auto value = stepValue + step;
    if (value < 0 || value > 127)
        return;
    stepValue = value;
    send (getSendSource(), juce::MidiMessage::controllerEvent (1, TovinSynthCc::octave, value));
}

//==============================================================================
void TovinSynthPresetSection::buttonClicked (juce::Button* button)
{
    // Preset steps wrap around in stepPreset(), whereas the bank buttons stop at the first and
    // last bank.
    if (button == &presetUpButton || button == &presetDownButton)
        stepPreset (button == &presetUpButton);
    else if (button == &bankUpButton || button == &bankDownButton)
        showBank (button == &bankUpButton ? juce::jmin (bank + 1, lastBank) : juce::jmax (bank - 1, 0));
    else if (button == &stepUpPad || button == &stepDownPad)
        handleStepPad (button == &stepUpPad ? stepSize : -stepSize);
    else if (button == &reloadButton)
        reload();
    else if (button == &initButton)
    {
        getFrame().sendLocalPatch();
        send (commonSource, PresetMessages::choiceFlash());
    }
    else if (button == &compareButton)
        toggleCompare();
    else if (button == &renameButton)
    {
        // The label takes the button's place while the name is typed; labelTextChanged() swaps
        // them back.
        renameButton.setVisible (false);
        presetNameLabel.setVisible (true);
        presetNameLabel.showEditor();
    }
    else if (button == &saveMoveButton)
        enterSaveMode();
    else if (button == &bankSendButton)
        prepareBankSend();
    else if (button == &bankFetchButton)
        prepareBankFetch();
    else if (button == &saveButton)
        save();
    else if (button == &exitButton)
        exitSaveMode();
    else if (button == &presetButton)
    {
        // Save mode needs the lists for picking a destination, so a click that would close them is
        // undone.
        if (!inListView() && saveMode)
        {
            presetButton.setToggleState (true, juce::dontSendNotification);
            return;
        }
        if (inListView())
        {
            // The names are read afresh on opening, because another instance may have written to
            // the same library.
            userList.setPresetNames (library->getPatchNames (bank));
            bankNameLabel.setText (library->getBankName (bank), juce::dontSendNotification);
        }
        showListView (inListView());
    }
    else if (button == &userListButton || button == &tovinListButton || button == &keyboardViewButton)
    {
        // Only a button that is now on picks a view; one being switched off is ignored.
        if (button->getToggleState())
            showSmallListView (*button);
    }
}

// Moves only the slider; its synchronous notice lets sliderValueChanged() update the bank and
// rows.
void TovinSynthPresetSection::showBank (int newBank)
{
    bankSlider.setValueAndRefresh (newBank, juce::sendNotificationSync);
}

void TovinSynthPresetSection::leaveCompare()
{
    if (!compareButton.getToggleState())
        return;
    compareButton.setToggleState (false, juce::dontSendNotification);
    if (auto* synth = synthState())
        synth->setSecondImageActive (false);
    // toggleCompare() hid this button. It returns only where it has a use: in the list view and
    // outside save mode.
    saveMoveButton.setVisible (!saveMode && inListView());
}

void TovinSynthPresetSection::reload()
{
    if (compareButton.getToggleState())
    {
        leaveCompare();
        getFrame().switchPatchImage (false);
    }

    // A library preset is sent again as controllers; an instrument slot is picked again, which
    // makes the instrument recall it.
    if (currentIsLocal)
    {
        loadLocalPatch (bank, preset);
    }
    else
    {
        notifyPresetChanged (preset);
        pickOnInstrument (commonSource, preset);
    }
    send (commonSource, PresetMessages::choiceFlash());
}

void TovinSynthPresetSection::toggleCompare()
{
    // The click has already flipped the button, so its state is the wanted one. Saving stays
    // hidden while the second image is active.
    const auto on = compareButton.getToggleState();
    if (auto* synth = synthState())
        synth->setSecondImageActive (on);
    getFrame().switchPatchImage (on);
    saveMoveButton.setVisible (!on);
}

// Uses the current value of preset, so it has to run before that number changes. Both lists are
// painted because the marked source row may lie in either.
void TovinSynthPresetSection::colourCurrentRows (juce::Colour colour)
{
    userList.setButtonColour (preset, colour);
    tovinList.setButtonColour (preset, colour);
}

void TovinSynthPresetSection::enterSaveMode()
{
    saveMode = true;
    showSaveModeControls (true);
    (presetButton.isShowingName() ? userList : tovinList).setButtonColour (preset, juce::Colour (sourceRowColour));
    // The destination starts as the source, so saving without choosing a row writes over the
    // current preset.
    destinationBank = localBank;
    destinationPreset = preset;
    destinationName = presetName;
    destinationIsLocal = currentIsLocal;
}

void TovinSynthPresetSection::prepareBankSend()
{
    bankFetchButton.setEnabled (false);
    bankSendPending = true;
    // Taken before the rows are overwritten with the names to be sent. exitSaveMode() and
    // endBankSend() restore from this copy; nothing is sent until save().
    savedTovinNames = tovinList.getPresetNames();
    tovinList.setPresetNames (userList.getPresetNames());
    colourCurrentRows (juce::Colour (normalRowColour));
}

void TovinSynthPresetSection::prepareBankFetch()
{
    bankSendButton.setEnabled (false);
    bankFetchPending = true;
    // Only a preview: the library is untouched, so cancelling can read the old names back from it
    // and no copy is needed.
    userList.setPresetNames (tovinList.getPresetNames());
    colourCurrentRows (juce::Colour (normalRowColour));
}

void TovinSynthPresetSection::save()
{
    if (bankFetchPending)
    {
        // The target bank is kept here: the state object forgets the transfer's fields at slot 15.
        if (auto* synth = synthState())
        {
            // Set before the transfer starts, because presetFetched() ignores dumps while
            // fetchBank is negative.
            fetchBank = bank;
            synth->startBankTransfer (bank, getSendSource(), *this);
            sendProgramChange (getSendSource(), 0);
        }
        else
        {
            bankFetchPending = false; // nothing to fetch from
        }
    }
    else if (bankSendPending)
    {
        // Only slot 0 is sent here; each acknowledgement then sends the next.
        sendBankStore (0, getSendSource());
    }
    else
    {
        storeSingle();
    }

    // Save mode closes at once, while a transfer goes on in the background.
    showSaveModeControls (false);
    saveMode = false;
}

void TovinSynthPresetSection::storeSingle()
{
    // Runs before preset takes the destination's number, or the source row would keep its mark.
    colourCurrentRows (juce::Colour (normalRowColour));
    localBank = destinationBank;
    preset = destinationPreset;
    presetName = destinationName;
    currentIsLocal = destinationIsLocal;

    if (currentIsLocal)
    {
        juce::Array<juce::int16> values;
        if (auto* chain = activeChain())
            values = chain->getChainPatch();
        else if (auto* synth = synthState())
            values = synth->imageA;
        library->setPatch (localBank, preset, values, presetName);
        library->savePatchFile();
        userList.setPresetName (preset, presetName);
    }
    else
    {
        // The instrument stores the sound it holds under this slot and name, so no values are sent
        // first.
        awaitStore (preset);
        send (getSendSource(), PresetMessages::store (preset, presetName));
        tovinList.setPresetName (preset, presetName);
    }

    showPresetButton (preset, presetName, currentIsLocal);
    presetNameLabel.setText (presetName, juce::dontSendNotification);
    // For an instrument destination localBank is -1, so the slider stays on the bank it shows.
    if (currentIsLocal)
        bank = localBank;
    showBank (bank);
}

void TovinSynthPresetSection::exitSaveMode()
{
    // Cleared first, so that sliderValueChanged(), reached through showBank(), marks the current
    // preset and not the abandoned destination.
    saveMode = false;
    userList.setPresetNames (library->getPatchNames (bank));
    bankFetchButton.setEnabled (true);
    bankSendButton.setEnabled (true);

    if (bankFetchPending)
    {
        bankFetchPending = false;
    }
    else if (bankSendPending)
    {
        bankSendPending = false;
        tovinList.setPresetNames (savedTovinNames);
    }
    else
    {
        showPresetButton (preset, presetName, currentIsLocal);
        presetNameLabel.setText (presetName, juce::dontSendNotification);
        colourCurrentRows (juce::Colour (normalRowColour));
        if (currentIsLocal)
            bank = localBank;
        showBank (bank);
        (currentIsLocal ? tovinList : userList).clearSelection();
        // The destination row may be on in either list. The other list was just cleared, and
        // selecting here turns off a row in this one.
        currentList().selectIndex (preset);
    }

    showSaveModeControls (false);
}

void TovinSynthPresetSection::sliderValueChanged (juce::Slider*)
{
    bank = (int) bankSlider.getValue();
    if (auto* chain = TovinPolySynth::getInstance(); chain != nullptr && localOnly)
        chain->chainBank = bank;
    bankName = library->getBankName (bank);
    bankNameLabel.setText (bankName, juce::dontSendNotification);
    userList.setPresetNames (library->getPatchNames (bank));

    // The highlight belongs to a bank as well as a row. With bank 2, row 5 current, moving to bank
    // 3 clears the rows and coming back turns row 5 on again. In save mode the destination's bank
    // counts too.
    if (bank != localBank && (!saveMode || bank != destinationBank))
    {
        userList.clearSelection();
        userList.setButtonColour (preset, juce::Colour (normalRowColour));
    }
    else if (!saveMode)
    {
        userList.selectIndex (preset);
    }
    else
    {
        if (destinationIsLocal)
            userList.selectIndex (destinationPreset);
        if (currentIsLocal)
            userList.setButtonColour (preset, juce::Colour (sourceRowColour));
    }
}

//==============================================================================
void TovinSynthPresetSection::labelTextChanged (juce::Label* label)
{
    if (label == &bankNameLabel)
    {
        // A bank's new name is written to the library file at once, unlike a preset's, which waits
        // for save().
        bankName = bankNameLabel.getText();
        library->setBankName (bank, bankName);
        library->savePatchFile();
    }
    else if (label == &presetNameLabel && saveMode)
    {
        // presetName stays untouched, so leaving save mode without saving drops the new name.
        destinationName = presetNameLabel.getText();
        presetNameLabel.setVisible (false);
        renameButton.setVisible (true);
        presetButton.setPresetNumberAndCaption (destinationPreset, destinationName);
    }
}

void TovinSynthPresetSection::editorShown (juce::Label*, juce::TextEditor& editor)
{
    // A JUCE label makes a new editor each time it is edited, so the limit is set on every
    // opening.
    editor.setInputRestrictions (PresetMessages::nameLength);
}

void TovinSynthPresetSection::mouseDown (const juce::MouseEvent& event)
{
    // A press may land on a child of the pad, so children count as the pad itself.
    if (event.eventComponent == &testPad || testPad.isParentOf (event.eventComponent))
        heldTestNote.press (juce::MidiMessage::noteOn (1, testNote, (juce::uint8) 127),
                            juce::MidiMessage::noteOff (1, testNote, (juce::uint8) 127));
}

void TovinSynthPresetSection::mouseUp (const juce::MouseEvent& event)
{
    // JUCE reports the release to the component that was pressed, so the note ends even if the
    // pointer has left the pad.
    if (event.eventComponent == &testPad || testPad.isParentOf (event.eventComponent))
        heldTestNote.release (juce::MidiMessage::noteOff (1, testNote, (juce::uint8) 127));
}
