/*
 * Runs one operation at a time that copies, swaps, exports or imports patches, sequences or effect
 * presets. A prepare call claims the operation and fills the queues, attachPopup connects the
 * progress display, and start turns panel mode on and begins the first request or write. From
 * there events drive it: handleReply matches dumps and acknowledgements against the front of a
 * queue, while timers space out the writes and catch a silent instrument. Moves fetch everything
 * before writing anything. An operation ends in finishOperation, which clears the shared queues
 * and returns to idle.
 */
#include "presets/zelka_dravik/PresetTransfer.h"

#include "core/devices/QVT_Velto_Messages.h"
#include "frames/ZelkaDravikFrames.h"
#include "frames/device/ZelkaDravikControllers.h"
#include "instruments/decoding/QVT_Sequence_Dump_Assembler.h"
#include "instruments/zelka_dravik/state/ZelkaDravikState.h"

namespace
{
// Message types by preset type: patch, sequence, fx preset.
constexpr int requestTypes[] = { 0x17, 0x1B, 0x3E };
// The three tables are indexed by preset type 0 to 2; prepare refuses other types, which keeps
// lookups by operationType in range.
constexpr int dumpTypes[] = { 0x02, 0x10, 0x32 };
constexpr int writeTypes[] = { 0x08, 0x13, 0x3D };

constexpr int panelModeStart = 3;
constexpr int panelModeEnd = 4;
constexpr int storedPartSelector = 2;
constexpr int sequencePartHeaderSize = 8; // F0 to the slot byte
constexpr int nameWriteMarker = 0x01;

/** The data byte at `index`, or -1 when the message has none there (too short, or F7). */
int dataByte (const juce::MidiMessage& message, int index)
{
    if (index >= message.getRawDataSize())
        return -1;
    const auto byte = message.getRawData()[index];
    // The closing F7 is above 0x7F, so a message that ends too early gives -1, which equals no
    // message type.
    return byte <= 0x7F ? byte : -1;
}

int transferTypeByte (const juce::MidiMessage& message) { return dataByte (message, 5); }

// Bank and slot each go out as a single data byte, so a bank above 0x7F could not be sent; slots
// end at 99.
bool isAddressable (const PresetItem& item) { return item.bank <= 0x7F && item.number < 100; }

/** Steps of the progress bar per preset moved: fetched and acknowledged, or for a sequence its 22
    parts fetched, 22 sent and one acknowledgement. */
int movedSteps (int type) { return type == sequencePreset ? 2 * PresetTransfer::sequenceParts + 1 : 2; }
// Exporting 3 sequences therefore counts 3 x 22 = 66 steps, and 3 patches count 3.
int fetchedSteps (int type) { return type == sequencePreset ? PresetTransfer::sequenceParts : 1; }
} // namespace

const juce::String PresetTransfer::timedOutText { "Operation timed out" };

PresetTransfer::PresetTransfer (ZelkaDravikFrame& owningFrame, Page& owningPage)
    : frame (owningFrame)
    , page (owningPage)
    , model (ZelkaDravikPresetModel::forModel (owningFrame.getFrameModel().modelId))
{
    // These six ids get a timer here. Other PresetTimer ids have none, so timer() must not be
    // called with them, and loops over the whole array check for null.
    for (const auto id : { PresetTimer::timeout, PresetTimer::patchData, PresetTimer::sequenceData, PresetTimer::fxData,
                           PresetTimer::nextWrite, PresetTimer::closePopup })
        timers[(size_t) id] = frame.getTimers().createTimer ([this, id] { timerFired (id); });
}

PresetTransfer::~PresetTransfer()
{
    // A page that goes mid-operation (the editor closed) leaves the instrument out of panel mode, as
    // any end does; what the instrument still owes it is dropped at the state object.
    if (operationKind != PresetOperation::idle)
        finishOperation (false);

    // The timer callbacks capture this, and closePopup may still be running from a completed
    // operation, since finishOperation does not stop it.
    for (auto& t : timers)
        if (t != nullptr)
            t->stop();
}

QVT_Timer_Source::Timer& PresetTransfer::timer (PresetTimer id) { return *timers[(size_t) id]; }

// A wait held by the ledger runs none of these timers, so false does not mean that the transfer is
// idle.
bool PresetTransfer::isTiming() const
{
    return std::any_of (timers.begin(), timers.end(), [] (const auto& t) { return t != nullptr && t->isRunning(); });
}

//==============================================================================
bool PresetTransfer::prepare (PresetOperation kind, int type, int steps)
{
    // Refusing while another operation runs protects the queues that operation is still using.
    if (operationKind != PresetOperation::idle || !juce::isPositiveAndBelow (type, 3))
        return false;

    operationKind = kind;
    operationType = type;
    totalSteps = steps;
    return true;
}

bool PresetTransfer::prepareMove (PresetOperation kind, int type, const Items& sources, const Items& destinations)
{
    const auto addressable = [] (const Items& items)
    { return std::all_of (items.begin(), items.end(), isAddressable); };

    // All of this is checked before prepare claims the operation, so a refused move leaves the
    // transfer unchanged.
    if ((kind != PresetOperation::replace && kind != PresetOperation::swap) || sources.isEmpty() ||
        sources.size() != destinations.size() || !addressable (sources) || !addressable (destinations))
    {
        juce::Logger::writeToLog ("[PresetTransfer] refused a move of presets without a slot on the instrument");
        return false;
    }

    // A swap moves two presets per pair: 3 pairs of patches take 3 x 4 = 12 steps, 3 pairs of
    // sequences 3 x 90 = 270.
    const auto perPair = kind == PresetOperation::swap ? 2 * movedSteps (type) : movedSteps (type);
    if (!prepare (kind, type, perPair * destinations.size()))
        return false;

    // The same list is kept twice because the copies shrink at different times: requestQueue as
    // dumps arrive, sourceItems as writes are acknowledged.
    requestQueue = sources;
    sourceItems = sources;
    destinationItems = destinations;
    // The destinations are fetched as well, because the first half of the swap overwrites them.
    if (kind == PresetOperation::swap)
        swapRequestQueue = destinations;
    // Lets handleWriteAck act on acknowledgements; an export writes nothing to the instrument and
    // leaves it false.
    transferActive = true;
    return true;
}

bool PresetTransfer::prepareExport (int type, const Items& presets, Exporter writer, ExportStart askFirst)
{
    // prepare stands last in the chain so that the operation is claimed only when the presets have
    // passed.
    if (presets.isEmpty() || !std::all_of (presets.begin(), presets.end(), isAddressable) ||
        !prepare (PresetOperation::exportPresets, type, fetchedSteps (type) * presets.size()))
        return false;

    requestQueue = presets;
    sourceItems = presets;
    exporter = std::move (writer);
    exportStart = std::move (askFirst);
    return true;
}

void PresetTransfer::beginExport (Exporter writer)
{
    // With an exportStart callback this call can come long after start, when the export may
    // already have ended.
    if (operationKind != PresetOperation::exportPresets || requestQueue.isEmpty())
        return;

    exporter = std::move (writer);
    if (progressPopup != nullptr)
    {
        progressPopup->setTotal (totalSteps);
        progressPopup->setMessage (juce::String ("Requesting presets from ") + model.exportName + "...");
    }
    frame.setEnabled (false);
    requestPreset (requestQueue.getFirst());
}

void PresetTransfer::continueExport()
{
    // A file question may be answered after the operation has ended; the answer then has no effect
    // here.
    if (operationKind != PresetOperation::exportPresets)
        return;

    if (requestQueue.isEmpty())
        finishOperation (true);
    else
        requestPreset (requestQueue.getFirst());
}

bool PresetTransfer::prepareImport (int type, const Items& destinations, ImportCheck check)
{
    // The total starts at 0 because the files are checked later, in start; addImportedPreset
    // raises it for each accepted preset.
    if (!std::all_of (destinations.begin(), destinations.end(), isAddressable) ||
        !prepare (PresetOperation::importPresets, type, 0))
        return false;

    destinationItems = destinations;
    importCheck = std::move (check);
    transferActive = true;
    return true;
}

void PresetTransfer::addImportedPreset (const PresetItem& source, const Messages& messages)
{
    if (operationKind != PresetOperation::importPresets)
        return;

    sourceItems.add (source);
    // The queue is flat and marks no preset boundaries: a patch or effect preset must bring one
    // message, a sequence its 22 parts.
    sendQueue.insert (sendQueue.end(), messages.begin(), messages.end());
    totalSteps += fetchedSteps (operationType);
}

void PresetTransfer::attachPopup (QVT_Loading_Popup* popup)
{
    // A completed operation's popup still waiting to close goes now, not the new one in its place.
    if (timer (PresetTimer::closePopup).isRunning())
        closeFinishedPopup();

    progressPopup = popup;
    if (popup != nullptr)
        popup->addListener (this);
    frame.setEnabled (false);
}

void PresetTransfer::popupClosed (QVT_Popup* popup)
{
    // Clearing the pointer keeps later steps from using a popup that has closed. The comparison
    // ignores the closing of an earlier popup.
    if (popup == progressPopup)
        progressPopup = nullptr;
}

//==============================================================================
void PresetTransfer::start()
{
    if (operationKind == PresetOperation::idle)
        return;

    setPanelMode (true);
    if (importCheck != nullptr)
    {
        importCheck();
        // The check can end the operation itself, as checkImportFiles does on a failing file; the
        // queues are empty by then.
        if (operationKind == PresetOperation::idle)
            return;
    }
    // Set after the check, because an import knows its number of steps only now.
    if (progressPopup != nullptr)
        progressPopup->setTotal (totalSteps);

    switch (operationKind)
    {
        case PresetOperation::replace:
        case PresetOperation::swap:
            // Phase 1 fetches the sources, phase 2 the destinations of a swap, and phase 0 is
            // writing.
            requestPhase = 1;
            if (progressPopup != nullptr)
                progressPopup->setMessage (juce::String ("Requesting presets from ") + model.instrumentName + "...");
            requestPreset (requestQueue.getFirst());
            break;

        case PresetOperation::exportPresets:
            // With a callback the export waits until beginExport is called from outside; otherwise
            // the writer given to prepareExport is used at once.
            if (exportStart != nullptr)
                exportStart();
            else
                beginExport (std::move (exporter));
            break;

        case PresetOperation::importPresets:
            if (sendQueue.empty() || destinationItems.isEmpty())
            {
                setFailureText ("No sysexes chosen to send");
                finishOperation (false);
            }
            else
            {
                startWriting();
            }
            break;

        case PresetOperation::idle:
            break;
    }
}

void PresetTransfer::send (const juce::MidiMessage& message)
{
    frame.sendMidi (ZelkaDravikFrameTables::Source::preset, message);
}

void PresetTransfer::step()
{
    if (progressPopup != nullptr)
        progressPopup->increment();
}

void PresetTransfer::requestPreset (const PresetItem& item)
{
    // A sequence request carries bank 0 whatever the item says: slot 7 is asked for with 0x1B, 0,
    // 7.
    const auto bank = operationType == sequencePreset ? 0 : (int) item.bank;
    send (QVT_Velto_Messages::makeFrame (model.modelId, { requestTypes[operationType], bank, item.number }));

    // A patch's dump names its bank and slot, a sequence's parts and an effect preset's dump their slot only.
    using Kind = OwedAnswers::Kind;
    await ({ operationType == patchPreset      ? Kind::patch
             : operationType == sequencePreset ? Kind::sequence
                                               : Kind::fxPreset,
             operationType == patchPreset ? (int) item.bank : OwedAnswers::any, item.number });
}

void PresetTransfer::awaitAcknowledgement()
{
    const auto& destination = destinationItems.getReference (0);
    // A patch written into the slot the instrument plays is its sound in every instance on it.
    OwedAnswers::Bytes written;
    if (operationType == patchPreset && !sendQueue.empty())
        written.assign (sendQueue.front().getRawData(),
                        sendQueue.front().getRawData() + sendQueue.front().getRawDataSize());
    // For sequences and effect presets the bytes are empty, but the optional is still set, and
    // that is what makes await register an acknowledgement instead of a question.
    await ({ OwedAnswers::Kind::written, destination.bank, destination.number }, std::move (written));
}

void PresetTransfer::await (OwedAnswers::Question asked, std::optional<OwedAnswers::Bytes> written)
{
    auto* state = frame.getModelState();
    auto* ledger = state != nullptr ? state->owedAnswers() : nullptr;
    // Each wait gets its own number, so a late callback of an earlier wait finds a different
    // openQuestion and does nothing. The weak reference covers a transfer that has been destroyed
    // meanwhile.
    const auto question = ++lastQuestion;
    auto ifUnanswered = [transfer = juce::WeakReference<PresetTransfer> (this), question]
    {
        if (transfer != nullptr && transfer->openQuestion == question)
            transfer->timedOut();
    };
    const auto onLedger = written ? questions.awaitAcknowledgement (ledger, asked, timeoutMs, std::move (ifUnanswered),
                                                                    std::move (*written))
                                  : questions.ask (ledger, asked, timeoutMs, std::move (ifUnanswered));
    // Just one clock runs per wait: the ledger's when it took the question, otherwise this class's
    // own timeout timer. Zero means that no wait is open on the ledger.
    openQuestion = onLedger ? question : 0;
    if (onLedger)
        timer (PresetTimer::timeout).stop();
    else
        timer (PresetTimer::timeout).start (timeoutMs);
}

void PresetTransfer::restartTimeout()
{
    if (openQuestion != 0)
        questions.renew (timeoutMs);
    else
        timer (PresetTimer::timeout).start (timeoutMs);
}

void PresetTransfer::timedOut()
{
    timer (PresetTimer::timeout).stop();
    setFailureText (timedOutText);
    finishOperation (false);
}

void PresetTransfer::startWriting()
{
    requestPhase = 0;
    if (progressPopup != nullptr)
        progressPopup->setMessage (juce::String ("Saving presets to ") + model.instrumentName + "...");

    if (operationKind == PresetOperation::swap)
    {
        // Each source over its destination, then each destination over its source.
        const auto sources = sourceItems;
        // Moving slot 5 to 9 and back turns the sources into 5, 9 and the destinations into 9, 5,
        // in the same order as the dumps in sendQueue. The copy above is needed because
        // sourceItems has already grown when the old sources are appended to the destinations.
        sourceItems.addArray (destinationItems);
        destinationItems.addArray (sources);
        sendQueue.insert (sendQueue.end(), swapDumps.begin(), swapDumps.end());
        swapDumps.clear();
    }

    timer (PresetTimer::nextWrite).start (nextWriteMs);
}

void PresetTransfer::writeName (const PresetItem& source, const PresetItem& destination)
{
    // For a patch going to bank 2, slot 17 the payload begins 0x08, 0x01, 2, 17, and the
    // characters of the name follow. This message names the slot that the data sent afterwards
    // will fill.
    juce::Array<int> payload { writeTypes[operationType], nameWriteMarker, destination.bank, destination.number };
    for (const auto character : source.name)
        payload.add ((int) character);

    page.showWrittenName (operationType, destination, source.name);
    send (QVT_Velto_Messages::makeFrame (model.modelId, payload));

    // Awaited from its name write on, so another instance's write waits for its acknowledgement.
    awaitAcknowledgement();
    // A sequence goes out one part per tick of a repeating timer; the other types send their
    // single message on one delayed tick.
    if (operationType == sequencePreset)
        timer (PresetTimer::sequenceData).start (sequencePartMs);
    else
        timer (operationType == fxPreset ? PresetTimer::fxData : PresetTimer::patchData).start (nameToDataMs);
}

// True from the name write until the last data message is out. For a sequence, an emptied queue
// counts as finished even when fewer than 22 parts were sent.
bool PresetTransfer::isSendingData()
{
    return timer (PresetTimer::patchData).isRunning() || timer (PresetTimer::fxData).isRunning() ||
           (operationType == sequencePreset && partsSent < sequenceParts && !sendQueue.empty());
}

void PresetTransfer::dataSent()
{
    // The wait opened by writeName may already have been met by another kind's acknowledgement.
    // handleWriteAck opens no new one while data is going out, so it is done here.
    if (questions.awaits (OwedAnswers::Kind::written))
        restartTimeout(); // its wait runs from its data on
    else
        awaitAcknowledgement();
}

void PresetTransfer::timerFired (PresetTimer id)
{
    switch (id)
    {
        case PresetTimer::timeout:
            timedOut();
            break;

        case PresetTimer::patchData:
        case PresetTimer::fxData:
            // The data stays queued until its slot is acknowledged.
            timer (id).stop();
            if (!sendQueue.empty())
                send (sendQueue.front());
            dataSent();
            break;

        case PresetTimer::sequenceData:
            // The timer keeps ticking after the last part; this condition makes those ticks do
            // nothing until the acknowledgement stops it.
            if (!sendQueue.empty() && partsSent < sequenceParts)
            {
                send (sendQueue.front());
                // A part leaves the queue as soon as it is sent, so matchWriteAck must not remove
                // one again for a sequence.
                sendQueue.pop_front();
                ++partsSent;
                step();
                if (partsSent == sequenceParts || sendQueue.empty())
                    dataSent();
            }
            break;

        case PresetTimer::nextWrite:
            // The instrument fills the slot its last name write named: a write another instance on
            // it awaits goes out whole first.
            if (auto* state = frame.getModelState();
                state != nullptr && state->owedAnswers() != nullptr &&
                state->owedAnswers()->awaitsElsewhereNow (OwedAnswers::Kind::written))
                break;
            // The timer repeats, so leaving above without stopping it simply tries again on the
            // next tick. It is stopped here so that the name is written once.
            timer (id).stop();
            writeName (sourceItems.getFirst(), destinationItems.getFirst());
            break;

        case PresetTimer::closePopup:
            closeFinishedPopup();
            break;

        case PresetTimer::autoScroll:
        case PresetTimer::errorLabel:
        case PresetTimer::nameRequest:
            break;
    }
}

void PresetTransfer::closeFinishedPopup()
{
    timer (PresetTimer::closePopup).stop();
    if (auto* popup = progressPopup)
    {
        // Cleared before finish, so that nothing reached from that call finds the old popup here.
        progressPopup = nullptr;
        popup->finish (true);
    }
}

//==============================================================================
void PresetTransfer::handleReply (const juce::MidiMessage& message, int size)
{
    const auto type = transferTypeByte (message);
    if (!message.isSysEx() || type < 0)
        return;

    if (type == dumpTypes[patchPreset] || type == dumpTypes[fxPreset])
    {
        handleDump (message);
    }
    else if (type == dumpTypes[sequencePreset])
    {
        // The stored copy keeps the size the state object gave and says "part 2" in byte 6.
        const auto length = size > 0 ? juce::jmin (size, message.getRawDataSize()) : message.getRawDataSize();
        juce::HeapBlock<juce::uint8> bytes ((size_t) length);
        std::copy_n (message.getRawData(), length, bytes.get());
        // Read from the original message, because byte 6 is overwritten in the copy below.
        const auto notes = dataByte (message, 6) == QVT_Sequence_Dump_Assembler::notesPart;
        if (length > 6)
            bytes[6] = storedPartSelector;
        handleSequencePart (juce::MidiMessage (bytes.get(), length), notes);
    }
    else if (std::find (std::begin (writeTypes), std::end (writeTypes), type) != std::end (writeTypes))
    {
        handleWriteAck (message);
    }
}

bool PresetTransfer::isAnAnswer() const
{
    // Without a state object nothing can tell an answer from the instrument's own report, so the
    // message counts as an answer.
    const auto* state = frame.getModelState();
    return state == nullptr || state->isPassingOnAnAnswer();
}

bool PresetTransfer::matchDump (const juce::MidiMessage& message, Items& queue, Queue& into)
{
    // The instrument's own report of the slot (the musician picks it) before its request went out,
    // or while the export waits for the user, is no answer of it.
    if (queue.isEmpty() || transferTypeByte (message) != dumpTypes[operationType] || !isAnAnswer())
        return false;

    const auto& wanted = queue.getReference (0);
    // A patch wanted from bank 2, slot 17 must carry 2 in byte 6 and 17 in byte 7; an effect
    // preset's dump has its slot in byte 6.
    const auto matches = operationType == fxPreset
                             ? dataByte (message, 6) == wanted.number
                             : dataByte (message, 6) == wanted.bank && dataByte (message, 7) == wanted.number;
    if (!matches)
        return false;

    queue.remove (0);
    // The question is answered: its late time-out callback will no longer match, and the next
    // request sets a new number.
    openQuestion = 0;
    into.push_back (message);
    step();
    return true;
}

bool PresetTransfer::matchSequencePart (const juce::MidiMessage& part, bool notes, Items& queue, Queue& into)
{
    // Only the requested sequence's parts count towards its 22; a stray part, or one of the slot
    // while a patch or effect preset of it is awaited, is no part of it.
    if (operationType != sequencePreset || queue.isEmpty() || dataByte (part, 7) != queue.getReference (0).number ||
        !isAnAnswer())
        return false;

    // The sequence is one report's parts: notes once its notes are whole begin another report of
    // the slot (the musician's pick between an answer's parts), which it keeps from here.
    if (notes && notesBytesReceived >= QVT_Sequence_Layout::zelkaDravik().notesPackedSize)
    {
        // Removes just the parts of the unfinished report; sequences fetched earlier sit before
        // them in the same queue and stay.
        into.erase (into.end() - partsReceived, into.end());
        partsReceived = 0;
        notesBytesReceived = 0;
    }
    // Counts the payload alone, without the 8 header bytes and the closing F7: a part of 300 bytes
    // adds 291.
    if (notes)
        notesBytesReceived += part.getRawDataSize() - sequencePartHeaderSize - 1;

    // partsReceived is left at 22 on return; handleSequencePart takes that as the sign of a whole
    // sequence and resets it.
    if (++partsReceived == sequenceParts)
    {
        queue.remove (0);
        openQuestion = 0;
        notesBytesReceived = 0;
    }
    into.push_back (part);
    step();
    return true;
}

void PresetTransfer::requestNextOrWrite()
{
    // All sources are fetched first, then the destinations of a swap. Writing starts only when
    // both queues are empty, so no slot is overwritten while its content is still needed.
    if (requestPhase == 1 && !requestQueue.isEmpty())
    {
        requestPreset (requestQueue.getFirst());
    }
    else if (!swapRequestQueue.isEmpty())
    {
        requestPhase = 2;
        requestPreset (swapRequestQueue.getFirst());
    }
    else
    {
        startWriting();
    }
}

void PresetTransfer::handleDump (const juce::MidiMessage& message)
{
    switch (operationKind)
    {
        case PresetOperation::replace:
        case PresetOperation::swap:
            // In phase 0 the writes are under way and nothing is being fetched, so a dump must not
            // enter the queues.
            if (requestPhase == 0)
                return;
            // During a move even a dump that does not match renews the wait, unlike during an
            // export.
            if (matchDump (message, requestPhase == 1 ? requestQueue : swapRequestQueue,
                           requestPhase == 1 ? sendQueue : swapDumps))
                requestNextOrWrite();
            else
                restartTimeout();
            break;

        case PresetOperation::exportPresets:
            // Another preset's dump leaves the request's time-out running.
            if (matchDump (message, requestQueue, sendQueue))
                exportFetched();
            break;

        case PresetOperation::importPresets:
        case PresetOperation::idle:
            break;
    }
}

void PresetTransfer::handleSequencePart (const juce::MidiMessage& part, bool notes)
{
    switch (operationKind)
    {
        case PresetOperation::replace:
        case PresetOperation::swap:
            if (requestPhase == 0)
                return;
            if (!matchSequencePart (part, notes, requestPhase == 1 ? requestQueue : swapRequestQueue,
                                    requestPhase == 1 ? sendQueue : swapDumps))
            {
                restartTimeout();
            }
            else if (partsReceived == sequenceParts)
            {
                partsReceived = 0;
                requestNextOrWrite();
            }
            break;

        case PresetOperation::exportPresets:
            if (matchSequencePart (part, notes, requestQueue, sendQueue) && partsReceived == sequenceParts)
            {
                partsReceived = 0;
                exportFetched();
            }
            break;

        case PresetOperation::importPresets:
        case PresetOperation::idle:
            break;
    }
}

void PresetTransfer::exportFetched()
{
    // matchDump or matchSequencePart has already removed this preset from requestQueue.
    // sourceItems still has it in front, and removing it below brings the two lists back in step.
    const auto preset = sourceItems.getFirst();
    Messages messages;
    for (const auto& message : sendQueue)
        messages.add (message);
    sourceItems.remove (0);
    sendQueue.clear();

    // Without an exporter the preset counts as written and the next one is requested.
    switch (exporter != nullptr ? exporter (preset, messages) : Written::yes)
    {
        case Written::yes:
            continueExport();
            break;
        case Written::failed:
            finishOperation (false);
            break;
        // No time-out while the user decides.
        case Written::later:
            timer (PresetTimer::timeout).stop();
            break;
    }
}

//==============================================================================
bool PresetTransfer::matchWriteAck (const juce::MidiMessage& message)
{
    if (destinationItems.isEmpty() || transferTypeByte (message) != writeTypes[operationType])
        return false;

    // The ledger handed it on as the awaited write's; its kind tells a patch's from a sequence's.
    const auto& destination = destinationItems.getReference (0);
    // Bank and slot sit at bytes 7 and 8 here, one further along than in a patch dump.
    if (dataByte (message, 7) != destination.bank || dataByte (message, 8) != destination.number)
        return false;

    if (operationType == patchPreset)
    {
        // Writing the instrument's current slot changes the sound being edited: the editor shows it.
        auto* state = frame.getModelState();
        if (state != nullptr && !sendQueue.empty() && state->patchBank == destination.bank &&
            state->patchSlot == destination.number)
            state->takeWrittenCurrentPatch (sendQueue.front());
    }

    // Sources and destinations lose their front together, so the two fronts remain a pair. The
    // patch or effect data goes only now, because the code above may still need it.
    sourceItems.remove (0);
    destinationItems.remove (0);
    if (operationType != sequencePreset && !sendQueue.empty())
        sendQueue.pop_front();

    openQuestion = 0;
    step();
    return true;
}

void PresetTransfer::handleWriteAck (const juce::MidiMessage& message)
{
    // An acknowledgement before all its data went out is not this write's.
    if (!transferActive || requestPhase != 0 || isSendingData())
        return;

    // Another kind's acknowledgement of this slot met the question: the write awaits its own.
    if (!matchWriteAck (message))
    {
        if (openQuestion != 0 && !questions.awaits (OwedAnswers::Kind::written))
            awaitAcknowledgement();
        return;
    }

    // Resetting partsSent with the timer still running would send the next sequence's parts before
    // its name write.
    if (operationType == sequencePreset)
    {
        timer (PresetTimer::sequenceData).stop();
        partsSent = 0;
    }

    // An import may have more slots than files: 2 patches for 5 slots end after the second
    // acknowledgement, when sendQueue is empty and 3 destinations remain.
    const auto more =
        !destinationItems.isEmpty() && (operationKind != PresetOperation::importPresets || !sendQueue.empty());
    // A swap has to continue through the nextWrite timer, since another pass through startWriting
    // would append its lists a second time.
    if (!more)
        finishOperation (true);
    else if (operationKind == PresetOperation::importPresets && operationType == sequencePreset)
        startWriting();
    else
        timer (PresetTimer::nextWrite).start (nextWriteMs);
}

//==============================================================================
void PresetTransfer::setFailureText (const juce::String& text)
{
    // The first text is kept, so a later and more general failure cannot hide the cause.
    if (failureText.isEmpty())
        failureText = text;
}

void PresetTransfer::setPanelMode (bool on)
{
    // Without a change nothing is sent, so finishOperation can call this even for an operation
    // that was prepared but never started.
    if (on == panelModeOn)
        return;

    send (juce::MidiMessage::controllerEvent (1, ZelkaDravikControllers::Cc::panelMode,
                                              on ? panelModeStart : panelModeEnd));
    panelModeOn = on;
}

void PresetTransfer::finishOperation (bool completed)
{
    // Stopped before the queues are cleared, so no pending tick can write or time out for an
    // operation that is over. closePopup is left out because it belongs to the popup, not the
    // transfer.
    for (const auto id : { PresetTimer::nextWrite, PresetTimer::sequenceData, PresetTimer::timeout,
                           PresetTimer::patchData, PresetTimer::fxData })
        timer (id).stop();

    if (auto* popup = progressPopup)
    {
        if (completed)
            popup->setMessage (completionText.isNotEmpty() ? completionText
                                                           : juce::String ("All operations complete!"));
        else
            popup->setMessage (failureText.isNotEmpty() ? failureText : juce::String ("Operation Failed"));

        // "Always Yes" closes a completed operation's popup shortly; otherwise it waits for "Done".
        if (!(alwaysYes && completed))
            popup->finish (false);
    }

    // Both texts have been shown above by now; left in place, they would turn up in the next
    // operation's popup.
    clearFailureText();
    completionText.clear();
    partsReceived = 0;
    notesBytesReceived = 0;
    partsSent = 0;
    openQuestion = 0;
    questions.letGo();

    requestQueue.clear();
    sourceItems.clear();
    sendQueue.clear();
    swapRequestQueue.clear();
    destinationItems.clear();
    swapDumps.clear();
    exporter = nullptr;
    exportStart = nullptr;
    importCheck = nullptr;

    transferActive = false;
    requestPhase = 0;
    operationKind = PresetOperation::idle;

    // The pointer is kept only when the timer is to close the popup. Otherwise it is dropped, and
    // the popup stays open without receiving further steps.
    if (alwaysYes && completed && progressPopup != nullptr)
        timer (PresetTimer::closePopup).start (closePopupMs);
    else
        progressPopup = nullptr;

    frame.setEnabled (true);
    setPanelMode (false);
}
