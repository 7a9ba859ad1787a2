// The sample page's transfers: uploads (single and batch), deletes and the memory optimisation,
// each answered by the instrument's replies, and the time-out that ends a wait for an answer.

#include "rhythm/TovinRhythmFileSection.h"

#include "frames/TovinRhythmFrame.h"
#include "instruments/tovin/state/TovinRhythm.h"

namespace
{
// Carries out the page's exchanges with the instrument, moved on step by step by its replies. An
// upload goes through uploadCurrentFile(), onReady(), transferEnded() and onDone(), and a batch
// returns from there to the first step for its next file; a delete or an optimisation sends one
// message and then waits. askInstrument() opens a question on the ledger and starts answerTimer,
// while `uploading` holds from the first go-ahead to the end of the upload or batch. Each way out,
// be it success, refusal, abandonment or time-out, has to withdraw the questions, clear the flags
// and release the lock.
constexpr int transferSlotCount = RhythmSample::slotCount;

void log (const juce::String& line) { juce::Logger::writeToLog ("[FileSection] " + line); }
} // namespace

// A single file goes out at once unless its slot is in use, which asks first; several files lead
// to a confirmation whatever their slots hold.
void TovinRhythmFileSection::send()
{
    // A start still awaiting its go-ahead is an upload in flight too.
    if (uploading || isWaiting() || instrumentBusy())
        return;

    if (queue.isEmpty())
    {
        juce::Logger::writeToLog ("No File selected...");
        return;
    }

    targetSlot = selectorSlot();
    if (queue.size() > 1)
    {
        markPendingSlots (-1);
        // Shows the slots that the batch would take, cut off at the last one: 4 files from slot 62
        // highlight 62 and 63.
        for (int slot = targetSlot; slot < juce::jmin (transferSlotCount, targetSlot + queue.size()); ++slot)
            slotButtons[slot]->setHighlighted (true);
        showBatchConfirmation (false);
        return;
    }

    if (targetSlot >= transferSlotCount)
    {
        juce::Logger::writeToLog ("Selected Slot out of bounds.");
        return;
    }

    currentFile = queue.getFirst();
    markPendingSlots (-1);
    if (isSlotUsed (targetSlot) && !yesToAll)
    {
        // The page locks before the alert, but nothing has been asked of the instrument yet, so no
        // time-out runs while the musician decides.
        setTransferLock (true, true);
        slotButtons[targetSlot]->setHighlighted (true);
        sendButton.setButtonText ("WAITING...");
        showAlert (overwriteSlot, "Overwrite Slot",
                   "Are you sure you want to overwrite slot " + juce::String (targetSlot + 1) + " with\n\"" +
                       currentFile.getFileName() + "\" ?",
                   { "Yes to All", "Yes", "No" });
        return;
    }

    uploadCurrentFile();
}

void TovinRhythmFileSection::showBatchConfirmation (bool fromDrop)
{
    // Slots count from 0 inside and from 1 on screen. With targetSlot 61 and 5 files the sum is
    // 66, capped at 64, so the message says 62 - 64.
    const int first = targetSlot + 1;
    const int sum = targetSlot + queue.size();
    const int last = sum == 0 ? 1 : juce::jmin (transferSlotCount, sum);
    const auto message = fromDrop ? "This will overwrite slots: " + juce::String (first) + " - " + juce::String (last) +
                                        "\nDo you wish to continue?"
                                  : "This will overwrite slots " + juce::String (first) + " - " + juce::String (last) +
                                        "\n Do you wish to continue?";
    showAlert (overwriteSlots, "Overwrite Slots", message, { "OK", "Cancel" });
}

void TovinRhythmFileSection::startBatch()
{
    // Set before the upload starts, because onDone() reads it to choose between ending and going
    // on to the next file. targetSlot must already hold the first slot.
    batch = true;
    batchIndex = 0;
    currentFile = queue.getFirst();
    showWaveform (currentFile);
    uploadCurrentFile();
}

void TovinRhythmFileSection::cancelBatch()
{
    resetSlotButtons();
    showSlotLooks(); // a drop marks its slot filled before the question
    browser.deselectAllFiles();
    queue.clear();
}

void TovinRhythmFileSection::uploadCurrentFile()
{
    // Checked again because an upload confirmed in an alert gets here later than the check in
    // send().
    if (instrumentBusy())
        return;

    if (batch)
        log ("Uploading sample " + juce::String (batchIndex) + " of " + juce::String (queue.size()));

    slotSelector.setValueAndRefresh (targetSlot + 1, juce::dontSendNotification);
    slotButtons[targetSlot]->setHighlighted (true);
    // The lock is taken before the start is tried, so a start that fails has to go through
    // abandonUpload() to release it.
    setTransferLock (true, true);

    if (!sender->sendFile (currentFile, getFrame().getMidiDevice(), targetSlot))
    {
        // Nothing went out, so no answer will come.
        log ("Could not start the upload of " + currentFile.getFullPathName());
        const bool deviceThere = getFrame().getMidiDevice() != nullptr;
        abandonUpload();
        // The file is blamed only when a device is there; without one the page just unlocks.
        if (deviceThere)
            showAlert (invalidFile, "Invalid File", "One or more files are not suitable for upload, please try again.",
                       { "OK" });
        return;
    }

    sendButton.setButtonText ("WAITING...");
    // Asked only after sendFile() has succeeded, so a failed start leaves no question open.
    // onReady() carries on from the answer.
    askInstrument ({ OwedAnswers::Kind::sampleReady, OwedAnswers::any, targetSlot });
}

void TovinRhythmFileSection::askInstrument (OwedAnswers::Question question)
{
    // Started before the state object is looked up, so the wait ends by time-out even when there
    // is no ledger to ask.
    answerTimer->start (answerTimeoutMs);
    auto* rhythm = rhythmState();
    if (rhythm == nullptr)
        return;

    // An asker belongs to one ledger. When the device's state object has changed, or the weak
    // reference reads null because the old ledger is gone, a new asker is made for the present
    // one.
    if (asker == nullptr || askedLedger.get() != rhythm->owedAnswers())
    {
        asker = std::make_unique<OwedAnswers::Asker> (*rhythm->owedAnswers());
        askedLedger = rhythm->owedAnswers();
    }
    // Each question overwrites the ticket, so after a delete of several slots it holds the last
    // one only; endWaiting() withdraws through the asker and does not need it.
    openQuestion = asker->awaitAcknowledgement (question, answerTimeoutMs);
}

bool TovinRhythmFileSection::instrumentBusy() const
{
    const auto* rhythm = rhythmState();
    return rhythm != nullptr && rhythm->uploadInFlight() != nullptr;
}

//==============================================================================
void TovinRhythmFileSection::followUploadInFlight (UploadFinisher& upload)
{
    // Not the frame's lock: the upload is no work of this page, and the musician may go elsewhere.
    followed = &upload;
    upload.watch (this);
    slotSelector.setValueAndRefresh (upload.getSlot() + 1, juce::dontSendNotification);
    slotButtons[upload.getSlot()]->setHighlighted (true);
    // The upload may be at either stage when the page opens, so the caption is taken from the
    // upload and not from this page's flags, which know nothing of it.
    sendButton.setButtonText (upload.awaitsGoAhead() ? "WAITING..." : "SENDING...");
    showVeil (true, true);
}

void TovinRhythmFileSection::stopFollowing()
{
    if (followed == nullptr)
        return;

    // unwatch() goes through the pointer, so the pointer is cleared after it.
    followed->unwatch (this);
    followed = nullptr;
}

void TovinRhythmFileSection::handedOverUploadEnded (UploadFinisher::Outcome outcome, int code)
{
    if (followed == nullptr)
        return;

    // Read first, because stopFollowing() clears the pointer that leads to it.
    const int slot = followed->getSlot();
    stopFollowing();
    // Only the veil is lifted: followUploadInFlight() never locked the frame, so setTransferLock()
    // has nothing to undo here.
    showVeil (false, true);
    resetProgress (juce::dontSendNotification);
    slotButtons[slot]->setHighlighted (false);
    showSlotLooks();

    if (outcome == UploadFinisher::Outcome::stored)
        completeUpload (slot);
    else if (outcome == UploadFinisher::Outcome::refused)
        showRefusal (code);
    else
        sendButton.setButtonText ("SEND");
}

//==============================================================================
void TovinRhythmFileSection::onReady()
{
    // A go-ahead counts only while a file is armed to go, so a stray one starts no transfer.
    if (!sender->isArmed())
        return;

    // The data phase, which the page does not time: the instrument says nothing until the end
    // message, unless it refuses the sample on the way. The start's question stays open for that
    // refusal, its wait on the ledger kept up as the data goes.
    answerTimer->stop();
    if (asker != nullptr)
        asker->renew (answerTimeoutMs);
    // Set before the transfer starts, as onDone() and a transferEnded() that reports an incomplete
    // upload do nothing without it.
    uploading = true;
    sender->startTransfer();
    sendButton.setButtonText ("SENDING...");
}

void TovinRhythmFileSection::transferEnded (bool complete)
{
    if (followed != nullptr)
        return; // the upload in flight ends on its answers, told by the state object

    if (complete)
    {
        // The data is through, so the start's question is withdrawn and replaced by one for the
        // "stored" reply. Asking it also starts answerTimer again, which onReady() had stopped for
        // the data phase.
        endWaiting();
        askInstrument ({ OwedAnswers::Kind::sampleStored, OwedAnswers::any, targetSlot });
        return;
    }

    // onError() and timedOut() clear the mark before they stop the sender, so an end that this
    // stop reports is not handled a second time.
    if (!uploading)
        return;

    // The device went or the upload was stopped: no answer will come.
    log ("The upload ended before its last message");
    abandonUpload();
}

// Does not stop the sender, since it is called where nothing went out or the transfer has already
// ended.
void TovinRhythmFileSection::abandonUpload()
{
    // The uploading mark goes too: a batch stopped after its first file was accepted would
    // otherwise leave SEND doing nothing.
    endWaiting();
    uploading = false;
    batch = false;
    batchIndex = 0;
    resetSlotButtons();
    showSlotLooks();
    resetProgress (juce::dontSendNotification);
    sendButton.setButtonText ("SEND");
    setTransferLock (false, true);
}

void TovinRhythmFileSection::onDone()
{
    if (!uploading)
        return;

    endWaiting();
    markSlotUsed (targetSlot, true); // in a batch too, so a later upload there asks first

    if (!batch)
    {
        uploading = false;
        setTransferLock (false, true);
        // Kept aside because targetSlot goes back to 0 before the finished slot gets its blink.
        const int finished = targetSlot;
        targetSlot = 0;
        completeUpload (finished);
        return;
    }

    ++batchIndex;
    const int previous = targetSlot;
    // The batch ends when either the files or the slots run out. With 4 files from slot 62, the
    // first reply moves on to slot 63, the second finds no slot after it, and the last two files
    // are not sent.
    if (batchIndex < queue.size() && targetSlot < transferSlotCount - 1)
    {
        ++targetSlot;
        currentFile = queue[batchIndex];
        showWaveform (currentFile);
        // `uploading` stays true from one file to the next, so SEND does nothing for the whole
        // batch, also while the next go-ahead is awaited.
        uploadCurrentFile();
        slotButtons[previous]->setHighlighted (false);
        startBlink (previous);
        slotButtons[targetSlot]->setHighlighted (true);
        return;
    }

    sendButton.setButtonText ("COMPLETE!");
    uploading = false;
    // Cleared before the last blink runs out, as blinkTick() puts "SEND" back and empties the bar
    // only outside a batch.
    batch = false;
    batchIndex = 0;
    queue.clear();
    browser.deselectAllFiles();
    resetProgress (juce::dontSendNotification);
    slotButtons[targetSlot]->setHighlighted (false);
    startBlink (targetSlot);
    setTransferLock (false, true);
}

// Shared by a single upload of this page and one that it followed. "COMPLETE!" stays until the
// last blink tick replaces it.
void TovinRhythmFileSection::completeUpload (int slot)
{
    sendButton.setButtonText ("COMPLETE!");
    slotButtons[slot]->setHighlighted (false);
    startBlink (slot);
}

void TovinRhythmFileSection::markSlotUsed (int slot, bool used)
{
    // The instrument's own slot table replaces these flags when it next sends one.
    if (auto* rhythm = rhythmState())
    {
        // The list may be shorter than the slot number: for slot 10 an empty list grows to 11
        // entries, the new ones unused.
        while (rhythm->sampleSlots.size() <= slot)
            rhythm->sampleSlots.add (false);
        rhythm->sampleSlots.set (slot, used);
    }
}

// The state object hands on only a refusal that met an upload's question (its start's, while its
// data goes out too, or its "stored"): this page's while it has one under way.
void TovinRhythmFileSection::onError (int code)
{
    // Covers both stages at which a refusal can concern this page: the start still waiting for its
    // go-ahead (armed) and everything after it (uploading).
    if (!uploading && !sender->isArmed())
        return;

    endWaiting();
    uploading = false;
    sender->stop();
    setTransferLock (false, true);
    batch = false;
    batchIndex = 0;
    // The slot stored before the refused one may still be blinking. Without a slot the timer stops
    // at its next tick, and showSlotLooks() below gives that slot its final look.
    blinkSlot = -1;
    blinkCount = 0;
    browser.deselectAllFiles();
    resetProgress (juce::dontSendNotification);
    resetSlotButtons();
    markPendingSlots (-1);
    showRefusal (code);
    showSlotLooks();
}

// Called after the veil is lifted, for this page's upload and for a followed one. A code other
// than 1, 2 or 3 shows no alert.
void TovinRhythmFileSection::showRefusal (int code)
{
    if (code == 1)
    {
        sendButton.setButtonText ("SEND");
        showAlert (
            insufficientMemory, "Insufficient Memory",
            "There isn't enough free space for this sample.\nYou must delete slots to make space for more samples.",
            { "OK" });
    }
    else if (code == 2)
    {
        sendButton.setButtonText ("SEND");
        showAlert (optimisationNeeded, "Optimisation Needed",
                   "Sample memory optimisation required to upload this sample.", { "Cancel", "Optimise" });
    }
    else if (code == 3)
    {
        showAlert (transferError, "Transfer Error", "Mismatch between file size sent and received.", { "OK" });
    }
    else
    {
        sendButton.setButtonText ("SEND");
    }
}

void TovinRhythmFileSection::onSlotTable()
{
    showSlotLooks();
    const auto* rhythm = rhythmState();
    // Despite its name the value is shown as the share in use: a quarter of memoryBlocks gives 25.
    // Without a state object the bar shows 0, and the limit keeps odd values within 0 to 100.
    const int used = rhythm != nullptr ? rhythm->freeSampleMemory : 0;
    const auto percent = juce::roundToInt (used / (double) RhythmSample::memoryBlocks * 100.0);
    memoryBar.setValue (juce::jlimit (0, 100, percent), juce::sendNotificationAsync);
}

//==============================================================================
void TovinRhythmFileSection::deleteSelected()
{
    setSlotSelectionMode (false);

    std::vector<int> chosen;
    for (int slot = 0; slot < transferSlotCount; ++slot)
        if (slotButtons[slot]->getToggleState())
            chosen.push_back (slot);

    // With nothing chosen there is nothing to ask for and no reply to wait for.
    if (chosen.empty())
    {
        dropSlotSelection();
        return;
    }

    // The flag and the counts are set before the message goes out, since onDeleted() ignores
    // replies without the flag and compares against deleteAsked.
    deletingSelected = true;
    deleteAsked = (int) chosen.size();
    deleteReplies = 0;
    getFrame().sendMidi (sampleSource, RhythmSample::deleteMessage (chosen));
    deleteSlotsButton.setButtonText ("DELETING...");
    setTransferLock (true, false);
    // One message names all the chosen slots, but the replies come slot by slot, so each slot gets
    // its own question. With 3, 7 and 12 chosen, deleteAsked is 3 and the third reply finishes the
    // delete.
    for (const int slot : chosen)
        askInstrument ({ OwedAnswers::Kind::sampleDeleted, OwedAnswers::any, slot });
}

void TovinRhythmFileSection::deleteAll()
{
    getFrame().sendMidi (sampleSource, RhythmSample::deleteAllMessage());
    deletingAll = true;
    setTransferLock (true, false);
    // Only the looks change here. The state object's flags wait for the reply in onDeleted(), so
    // after a time-out showSlotLooks() can bring the filled marks back.
    for (auto* button : slotButtons)
    {
        button->setFilled (false);
        button->setToggleable (false);
    }
    askInstrument ({ OwedAnswers::Kind::sampleDeleted, OwedAnswers::any, RhythmSample::allSlots });
}

void TovinRhythmFileSection::onDeleted (int slot)
{
    // The common end of both kinds of delete. It unlocks with uploadMode false, matching the way
    // deleteSelected() and deleteAll() locked.
    const auto finishDeleting = [this]
    {
        endWaiting();
        deleteReplies = deleteAsked = 0;
        for (auto* button : slotButtons)
            button->setToggleable (false);
        deleteSlotsButton.setButtonText (deleteSlotsCaption());
        setTransferLock (false, false);
    };

    // A reply counts only for the kind of delete under way: a slot number for selected slots,
    // allSlots for a full delete. Others change nothing.
    if (deletingSelected && slot >= 0 && slot < transferSlotCount)
    {
        markSlotUsed (slot, false);
        slotButtons[slot]->setFilled (false);
        slotButtons[slot]->setToggleable (false);
        // Each reply gives the remaining slots a full wait again, so a long delete does not time
        // out while the instrument keeps answering.
        renewWait();
        if (++deleteReplies >= deleteAsked)
        {
            deletingSelected = false;
            finishDeleting();
        }
    }
    else if (deletingAll && slot == RhythmSample::allSlots)
    {
        deletingAll = false;
        for (int each = 0; each < transferSlotCount; ++each)
            markSlotUsed (each, false);
        for (auto* button : slotButtons)
            button->setFilled (false);
        finishDeleting();
    }
}

void TovinRhythmFileSection::optimise()
{
    getFrame().sendMidi (sampleSource, RhythmSample::optimiseMessage());
    sendButton.setButtonText ("WORKING...");
    // The waveform lies over the progress bar's place and would cover it.
    waveform.setVisible (false);
    // The bar counts memory blocks during the optimisation, not percent; onOptimiseComplete() and
    // timedOut() set the range back to 100 for uploads.
    progressBar.setRange (0.0, RhythmSample::memoryBlocks, 0.1);
    resetProgress (juce::dontSendNotification);
    setTransferLock (true, true);
    askInstrument ({ OwedAnswers::Kind::memoryOptimised });
}

void TovinRhythmFileSection::onOptimiseProgress (int blocks, int slot)
{
    if (!awaits (OwedAnswers::Kind::memoryOptimised))
        return;

    renewWait();
    juce::Logger::writeToLog ("Flash Optimisation progress: block " + juce::String (blocks) + "- slot " +
                              juce::String (slot));
    // Moves the highlight from the slot reported last to the present one. A negative slot names
    // none, so optimiseSlot stays, and a report that has reached memoryBlocks leaves its slot
    // unlit.
    slotButtons[optimiseSlot]->setHighlighted (false);
    if (slot >= 0)
    {
        optimiseSlot = slot;
        slotButtons[slot]->setHighlighted (blocks < RhythmSample::memoryBlocks);
    }
    progressBar.setValue (blocks, juce::sendNotificationAsync);
}

void TovinRhythmFileSection::onOptimiseComplete()
{
    // Has to be checked before endWaiting(), which withdraws the very question it looks for.
    if (!awaits (OwedAnswers::Kind::memoryOptimised))
        return;

    endWaiting();
    juce::Logger::writeToLog ("Flash Optimisation complete!");
    slotButtons[optimiseSlot]->setHighlighted (false);
    progressBar.setRange (0.0, 100.0, 0.1);
    resetProgress (juce::dontSendNotification);
    setTransferLock (false, true);
    waveform.setVisible (true); // after the unlock, whose empty selection would hide it again
    sendButton.setButtonText ("SEND");
    showAlert (optimisationComplete, "Optimisation Complete!", "The free space on your Rhythm is now optimised.",
               { "OK" });
}

//==============================================================================
void TovinRhythmFileSection::renewWait()
{
    // Two clocks run for each wait, the page's timer and the ledger's, and they are renewed
    // together so that neither gives up before the other.
    answerTimer->start (answerTimeoutMs);
    if (asker != nullptr)
        asker->renew (answerTimeoutMs);
}

// False during the data phase, when the timer is stopped; that is why send() checks `uploading` as
// well.
bool TovinRhythmFileSection::isWaiting() const { return answerTimer->isRunning(); }

bool TovinRhythmFileSection::awaits (OwedAnswers::Kind kind) const { return asker != nullptr && asker->awaits (kind); }

// Withdrawing the questions keeps a late reply from being matched to something this page no longer
// waits for. Calling it with nothing open does no harm.
void TovinRhythmFileSection::endWaiting()
{
    answerTimer->stop();
    if (asker != nullptr)
        asker->withdrawAll();
    openQuestion = 0;
}

void TovinRhythmFileSection::timedOut()
{
    // Worked out before the flags are cleared, because the veil must release the same set of
    // controls that it raised.
    const bool uploadMode = !deletingSelected && !deletingAll;
    endWaiting();
    log ("Operation timed out");

    // One clean-up serves uploads, deletes and the optimisation, so it resets the state of all
    // three, whichever was under way.
    uploading = batch = deletingSelected = deletingAll = false;
    sender->stop();
    batchIndex = deleteAsked = deleteReplies = 0;
    resetSlotButtons();
    for (auto* button : slotButtons)
        button->setToggleable (false);
    showSlotLooks();
    progressBar.setRange (0.0, 100.0, 0.1);
    resetProgress (juce::dontSendNotification);
    sendButton.setButtonText ("SEND");
    deleteSlotsButton.setButtonText (deleteSlotsCaption());
    setTransferLock (false, uploadMode);
    // Follows the unlock, which ends the browser's multi-selection and could otherwise hide the
    // waveform again; optimise() may have hidden it.
    waveform.setVisible (true);
    showAlert (operationTimedOut, "Operation timed out",
               "The Rhythm did not answer. Please check its connection and try again.", { "OK" });
}
