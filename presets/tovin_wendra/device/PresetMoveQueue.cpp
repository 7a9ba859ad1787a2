/*
 * Runs queued patch and sequence moves as a chain: startMove() gets the source's bytes,
 * completeMove() writes them, and finish() drops the operation and starts the next head. Moves
 * between places on the computer run through inside one call. A device read returns at once and is
 * resumed by handleReply() or sequenceReceived(); the step after a device write is started by
 * nextTimer once the name write is acknowledged. The queue owns its operations, so a reference to
 * one is dead after finish(). openRead, sequenceWrite and the timers say what is being waited for,
 * and abandon() clears them together.
 */
#include "presets/tovin_wendra/device/PresetMoveQueue.h"

#include "core/shared/QVT_Sysex_Helpers.h"

const MoveModel MoveModel::wendra { 0x78, 16, 81, false, true };
const MoveModel MoveModel::tovinSynth2 { 0x68, 8, 71, true, false };

const juce::String PresetMoveQueue::timedOutText = "Operation timed out";
const juce::String PresetMoveQueue::failedText = "Operation Failed";

namespace
{
constexpr int requestPatch = 0x17, requestSequence = 0x1B, patchData = 0x02, patchName = 0x03, sequenceName = 0x11,
              writePatchName = 0x08, writeSequenceName = 0x13;
// The byte behind the command: 1 in the name writes sent out, 2 in the instrument's
// acknowledgement of one.
constexpr int writeName = 1, nameTaken = 2;
constexpr int nameLimit = 16;

juce::Array<juce::uint8> padded (const juce::Array<juce::uint8>& bytes, int size)
{
    juce::Array<juce::uint8> result;
    // Indexing a juce::Array past its end gives 0, so short data is filled up with zeros and long
    // data is cut at `size`.
    for (int i = 0; i < size; ++i)
        result.add (bytes[i]);
    return result;
}
} // namespace

PresetMoveQueue::OwedAcknowledgements::OwedAcknowledgements (QVT_Timer_Source& timers)
    : window (timers.createTimer ([this] { forget(); }))
{
}

void PresetMoveQueue::OwedAcknowledgements::forget()
{
    window->stop();
    owed = 0;
}

void PresetMoveQueue::OwedAcknowledgements::nameSent()
{
    // The window stays stopped until sentWhole(): a sequence's upload may outlast it, and the
    // count must not be forgotten while the write is still going out.
    ++owed;
    window->stop();
}

void PresetMoveQueue::OwedAcknowledgements::sentWhole() { window->start (timeoutMs); }

bool PresetMoveQueue::OwedAcknowledgements::acknowledgesTheLatest()
{
    // With two writes owed, the first acknowledgement lowers the count to 1 and gives false, the
    // second lowers it to 0 and gives true. Calling this uses up one acknowledgement, so call it
    // once for each that arrives.
    if (owed == 0)
        return false;
    if (--owed > 0)
        return false;
    window->stop();
    return true;
}

PresetMoveQueue::PresetMoveQueue (const MoveModel& m, Places& p, QVT_Timer_Source& timers)
    : model (m)
    , places (p)
    , patchNamesTaken (timers)
    , sequenceNamesTaken (timers)
{
    nextTimer = timers.createTimer ([this] { nextFired(); });
    timeoutTimer = timers.createTimer ([this] { abandon (timedOutText); });
    uploadTimer = timers.createTimer ([this] { uploadPoll(); });
}

juce::String PresetMoveQueue::instrumentName (const juce::String& name)
{
    juce::String result;
    // Characters outside 1 to 127 are left out, not replaced, and only kept ones count towards the
    // limit: 18 characters with two of them above 127 still give a full 16.
    for (auto c : name)
        if (c >= 1 && c <= 127 && result.length() < nameLimit)
            result << juce::String::charToString (c);
    return result;
}

juce::MidiMessage PresetMoveQueue::message (std::initializer_list<int> bytes,
                                            const juce::Array<juce::uint8>& tail) const
{
    juce::Array<juce::uint8> body;
    QVT_Shared::writeSysExHeader (body, model.modelId);
    // Only the listed bytes are masked to seven bits; `tail` goes in as it is, so its bytes must
    // already be below 0x80. createSysExMessage() puts F0 and F7 around the body.
    for (auto b : bytes)
        body.add ((juce::uint8) (b & 0x7F));
    body.addArray (tail);
    return juce::MidiMessage::createSysExMessage (body.getRawDataPointer(), body.size());
}

juce::MidiMessage PresetMoveQueue::nameWrite (MoveItemType type, int number, const juce::String& name) const
{
    juce::Array<juce::uint8> characters;
    for (auto c : instrumentName (name))
        characters.add ((juce::uint8) c);
    return message ({ type == MoveItemType::patch ? writePatchName : writeSequenceName, writeName, number },
                    characters);
}

void PresetMoveQueue::sendNameWrite (MoveItemType type, int number, const juce::String& name, bool whole)
{
    // Moves and renames share one counter per kind. A rename sent past this method would have its
    // acknowledgement taken for a move's. The write is counted before it is sent, so its
    // acknowledgement finds it owed however soon it comes.
    auto& owed = type == MoveItemType::patch ? patchNamesTaken : sequenceNamesTaken;
    owed.nameSent();
    if (whole)
        owed.sentWhole();
    places.sendName (nameWrite (type, number, name));
}

//==============================================================================
void PresetMoveQueue::add (std::unique_ptr<MoveOperation> operation) { queue.push_back (std::move (operation)); }

void PresetMoveQueue::addAndStart (std::vector<std::unique_ptr<MoveOperation>> operations)
{
    // Asked before the operations go in, as the queue is never empty afterwards if there were any.
    // isWaiting() matters too: a sequence write under way is held outside the queue, which may
    // then be empty.
    const auto idle = queue.empty() && !isWaiting();
    for (auto& operation : operations)
        add (std::move (operation));
    if (idle && !queue.empty())
        startMove (*head());
}

std::unique_ptr<MoveOperation> PresetMoveQueue::takeHead()
{
    if (queue.empty())
        return {};
    auto first = std::move (queue.front());
    queue.pop_front();
    return first;
}

void PresetMoveQueue::startConfirmed (std::unique_ptr<MoveOperation> first)
{
    if (first != nullptr)
        queue.push_front (std::move (first));
    if (!queue.empty())
        startMove (*head());
}

void PresetMoveQueue::discardFrom (const MoveOperation* first)
{
    // `first` is only compared, never dereferenced, so a pointer to an operation that has already
    // finished is harmless: nothing matches and nothing is erased.
    for (auto it = queue.begin(); it != queue.end(); ++it)
        if (it->get() == first)
        {
            queue.erase (it, queue.end());
            break;
        }
    if (queue.empty())
        endTransfer();
    else
        places.setEditorEnabled (true);
}

void PresetMoveQueue::clear()
{
    nextTimer->stop();
    uploadTimer->stop();
    // What the instrument has not acknowledged by now is no one's.
    patchNamesTaken.forget();
    sequenceNamesTaken.forget();
    queue.clear();
    sequenceWrite.reset();
    endTransfer();
}

bool PresetMoveQueue::isWaiting() const
{
    // A read timed by the ledger runs none of the queue's own timers, so openRead is what shows
    // it. nextTimer covers the gap between an acknowledgement and the next operation.
    return openRead != 0 || sequenceWrite != nullptr || nextTimer->isRunning() || timeoutTimer->isRunning() ||
           uploadTimer->isRunning();
}

bool PresetMoveQueue::isAwaitingItem() const
{
    // The head is the operation under way; a written one waits for an acknowledgement instead.
    const auto* operation = head();
    return openRead != 0 && operation != nullptr && operation->sourceKind == MoveEndpoint::device &&
           operation->data.isEmpty();
}

void PresetMoveQueue::followLocalBankDeletion (MoveItemType type, int bank)
{
    // With bank 2 deleted, 2 becomes -1, 3 becomes 2 and 1 stays. A lost operation keeps its place
    // in the queue; lostLocalBank() sees the -1 and drops it when its turn comes or its data
    // arrives.
    const auto follow = [bank] (int& local)
    {
        if (local == bank)
            local = -1;
        else if (local > bank)
            --local;
    };
    // sequenceWrite needs no adjustment: its destination is the instrument and its bytes have
    // already been read.
    for (auto& operation : queue)
    {
        if (operation->itemType != type)
            continue;
        if (operation->sourceKind == MoveEndpoint::local)
            follow (operation->sourceBank);
        if (operation->destinationKind == MoveEndpoint::local)
            follow (operation->destinationBank);
    }
}

bool PresetMoveQueue::lostLocalBank (const MoveOperation& operation)
{
    return (operation.sourceKind == MoveEndpoint::local && operation.sourceBank < 0) ||
           (operation.destinationKind == MoveEndpoint::local && operation.destinationBank < 0);
}

//==============================================================================
void PresetMoveQueue::startMove (MoveOperation& operation)
{
    if (lostLocalBank (operation))
        return finish (operation, true);

    switch (operation.sourceKind)
    {
        case MoveEndpoint::local:
        case MoveEndpoint::toolbox:
            places.read (operation);
            completeMove (operation);
            return;
        case MoveEndpoint::device:
        {
            // Sequences are asked for by one running number, patches by bank and slot: on the
            // Wendra, bank 2 slot 5 is 2 x 16 + 5 = 37.
            const auto number = operation.sourceBank * model.slotsPerBank + operation.sourceSlot;
            // If question 3 ends unanswered while read 4 is open, the numbers differ and its
            // callback does nothing. Counting starts at 1 because 0 stands for no open read. The
            // weak reference covers a queue deleted before the callback runs.
            const auto read = openRead = ++lastRead;
            // The question is entered before the request is sent, so the answer finds it on the
            // ledger.
            readOnLedger = places.owe (operation.itemType, operation.sourceBank, operation.sourceSlot, timeoutMs,
                                       [queue = juce::WeakReference<PresetMoveQueue> (this), read]
                                       {
                                           if (queue != nullptr && queue->openRead == read)
                                               queue->abandon (timedOutText);
                                       });
            places.send (operation.itemType == MoveItemType::patch
                             ? message ({ requestPatch, operation.sourceBank, operation.sourceSlot })
                             : message ({ requestSequence, 0, number }));
            if (!readOnLedger)
                timeoutTimer->start (timeoutMs);
            return;
        }
        // A file's bytes must be in the operation when it is queued; without them completeMove()
        // drops it.
        case MoveEndpoint::file:
            completeMove (operation);
            return;
    }
}

void PresetMoveQueue::completeMove (MoveOperation& operation)
{
    // A source that gave no bytes, or a local bank deleted meanwhile, leaves the queue unwritten.
    if (operation.data.isEmpty() || lostLocalBank (operation))
        finish (operation, true);
    else if (operation.destinationKind == MoveEndpoint::device)
        writeToDevice (operation);
    else
    {
        places.write (operation);
        finish (operation, true);
    }
}

void PresetMoveQueue::writeToDevice (MoveOperation& operation)
{
    const auto patch = operation.itemType == MoveItemType::patch;
    const auto number = operation.destinationBank * model.slotsPerBank + operation.destinationSlot;

    // The instrument takes one upload at a time: with another one running (a local sequence sent
    // to the current slot), the name is not written either, so the slot keeps name and data.
    if (!patch && places.isUploading())
        return abandon (failedText);

    sendNameWrite (operation.itemType, number, operation.name, patch);
    if (model.pauseBeforeData)
        places.pause (pauseMs);

    if (patch)
    {
        // A patch's name is shown without waiting for the acknowledgement. This has to come before
        // finish(), which destroys `operation`.
        places.showDeviceName (operation.itemType, operation.destinationBank, operation.destinationSlot,
                               instrumentName (operation.name));
        places.send (message ({ patchData, operation.destinationSlot, operation.destinationBank },
                              padded (operation.data, model.patchSize)));
        finish (operation, false);
        // Only a patch with more behind it waits. After the last one finish() has already ended
        // the transfer, but its acknowledgement stays counted as owed, so a move started right
        // afterwards does not take it for its own.
        if ((awaitsPatchAcknowledgement = !queue.empty()))
            timeoutTimer->start (timeoutMs);
        return;
    }

    if (!places.startSequenceUpload (operation.data, number))
        return abandon (failedText);

    // The upload is part of the transfer, also for the last operation: what is dropped meanwhile
    // waits its turn, and the slot shows the new name once the instrument has taken it.
    for (auto it = queue.begin(); it != queue.end(); ++it)
        if (it->get() == &operation)
        {
            // Taken out without finish(), which would end the transfer or start the next operation
            // while the upload is still running.
            sequenceWrite = std::move (*it);
            queue.erase (it);
            break;
        }
    // Reset before polling starts, as the acknowledgement of the name may come while chunks are
    // still going out.
    sequenceAcked = false;
    uploadTimer->start (uploadPollMs);
}

// `operation` is destroyed here, so callers must not touch it afterwards. `startNext` is false
// after a patch write, where the next operation waits for the acknowledgement.
void PresetMoveQueue::finish (MoveOperation& operation, bool startNext)
{
    for (auto it = queue.begin(); it != queue.end(); ++it)
        if (it->get() == &operation)
        {
            queue.erase (it);
            break;
        }
    if (queue.empty())
        endTransfer();
    else if (startNext)
        startMove (*head());
}

void PresetMoveQueue::endTransfer()
{
    // Unlike clear(), this leaves the owed acknowledgements counted, since a transfer that ended
    // normally may still get its last one.
    timeoutTimer->stop();
    awaitsPatchAcknowledgement = false;
    openRead = 0;
    places.letGoOfQuestions();
    places.setEditorEnabled (true);
}

void PresetMoveQueue::abandon (const juce::String& text)
{
    // The queue is cleared first, so the page is told of the failure with the editor enabled and
    // nothing left waiting.
    clear();
    places.transferFailed (text);
}

void PresetMoveQueue::uploadPoll()
{
    if (places.isUploading())
        return;
    uploadTimer->stop();
    // The instrument's acknowledgement is timed from the moment the last chunk was handed over.
    sequenceNamesTaken.sentWhole();
    // Upload end and acknowledgement may come in either order. If the acknowledgement was first,
    // the 25 ms run from here; otherwise it has 2000 ms from here to arrive.
    if (sequenceAcked)
        nextTimer->start (sequenceAckMs);
    else
        timeoutTimer->start (timeoutMs);
}

void PresetMoveQueue::sequenceAcknowledged()
{
    sequenceAcked = true;
    // While chunks are still going out only the flag is set, and uploadPoll() goes on from it.
    if (uploadTimer->isRunning())
        return;
    timeoutTimer->stop();
    nextTimer->start (sequenceAckMs);
}

void PresetMoveQueue::nextFired()
{
    nextTimer->stop();
    // Moving it out leaves sequenceWrite null, so isWaiting() no longer counts it. After a patch's
    // acknowledgement it is null already and no name is shown.
    if (const auto written = std::move (sequenceWrite))
        places.showDeviceName (MoveItemType::sequence, written->destinationBank, written->destinationSlot,
                               instrumentName (written->name));
    if (queue.empty())
        endTransfer();
    else
        startMove (*head());
}

//==============================================================================
MoveOperation* PresetMoveQueue::awaitedRead (MoveItemType type) const
{
    auto* read = head();
    // isAwaitingItem() is false for an empty queue, so `read` is not dereferenced when null.
    return isAwaitingItem() && read->itemType == type ? read : nullptr;
}

void PresetMoveQueue::endRead (MoveOperation& read)
{
    timeoutTimer->stop();
    // Closed before completeMove(), which may start the next read and set openRead anew; clearing
    // it afterwards would lose that read.
    openRead = 0;
    completeMove (read);
}

bool PresetMoveQueue::handleReply (const juce::MidiMessage& reply, bool isAnswer)
{
    const auto* raw = reply.getRawData();
    const auto size = reply.getRawDataSize();
    if (size < 8 || raw[0] != 0xF0 || !QVT_Shared::hasMakerId (raw, size) ||
        !QVT_Shared::matchesModelId (raw, size, model.modelId))
        return false;

    // The ledger matched an answer to the read's question by its bank and slot: the read under way
    // is the only one asked.
    const auto command = raw[5];
    if (command == patchData)
    {
        auto* read = isAnswer ? awaitedRead (MoveItemType::patch) : nullptr;
        if (read == nullptr)
            return false;
        // The payload starts at byte 8, and the closing F7 is left out: a 90 byte Wendra dump
        // gives bytes 8 to 88, which are 81. A dump without payload leaves `data` empty, and
        // completeMove() then writes nothing.
        for (int i = 8; i < juce::jmin (size - 1, 8 + model.patchSize); ++i)
            read->data.add (raw[i]);
        endRead (*read);
        return true;
    }

    // An item's name comes before its data; an answer may also be one of a list's names.
    const auto isName = command == patchName || (model.hasSequences && command == sequenceName);
    if (isName)
    {
        auto* read =
            isAnswer ? awaitedRead (command == patchName ? MoveItemType::patch : MoveItemType::sequence) : nullptr;
        // A second name for the same read, or one for another number, is left to the page. Taking
        // a name does not end the read, as its data is still to come.
        if (read == nullptr || !read->name.isEmpty() ||
            raw[6] != read->sourceBank * model.slotsPerBank + read->sourceSlot)
            return false;
        // Eight bytes in front and the F7 behind are not part of the name: 24 bytes carry 15
        // characters.
        read->name = juce::String (reinterpret_cast<const char*> (raw + 8), (size_t) juce::jmax (0, size - 9));
        return true;
    }

    // A write's acknowledgement names nothing: it is the awaited write's only in its turn.
    if (command == writePatchName && raw[6] == nameTaken)
    {
        // The count comes first because it must see each acknowledgement, a rename's too. The
        // exchange clears the flag, so a further acknowledgement cannot start the next operation
        // twice.
        if (!patchNamesTaken.acknowledgesTheLatest() || !std::exchange (awaitsPatchAcknowledgement, false))
            return false;
        timeoutTimer->stop();
        nextTimer->start (patchAckMs);
        return true;
    }
    if (model.hasSequences && command == writeSequenceName && raw[6] == nameTaken)
    {
        if (!sequenceNamesTaken.acknowledgesTheLatest() || sequenceWrite == nullptr || sequenceAcked)
            return false;
        sequenceAcknowledged();
        return true;
    }
    return false;
}

void PresetMoveQueue::sequenceReceived (const juce::Array<juce::uint8>& notes, const juce::Array<juce::uint8>& settings)
{
    auto* read = awaitedRead (MoveItemType::sequence);
    if (read == nullptr)
        return;
    // Both parts are brought to fixed sizes, 1536 + 270 = 1806 bytes, so the settings start at
    // byte 1536 whatever length arrived.
    read->data.addArray (padded (notes, sequenceNotesSize));
    read->data.addArray (padded (settings, sequenceSettingsSize));
    endRead (*read);
}
