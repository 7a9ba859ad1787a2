/*
 * Turns the SysEx messages of one instrument into kept state and into messages for the device's
 * owner. handleSysEx dispatches each message through the table from rowsFor to one handler.
 * Handlers of patches, names, sequences and effect presets first ask patchReports or presetReports
 * whose report it is, because an answer to a question looks the same as the instrument's own
 * report. A patch dump whose owner is still undecided waits in heldDump until a name, another dump
 * or a timer settles it. A patch or name taken too early can be taken back one step.
 */
#include "instruments/zelka_dravik/state/ZelkaDravikState.h"

#include "core/shared/QVT_Controller_Messages.h"
#include "instruments/decoding/QVT_Received_Sysex.h"

#include <algorithm>
#include <iostream>

namespace
{
constexpr int zelkaDravikPatchDumpSize = QVT_Patch_Dump_Walk::patchDumpSize;
constexpr int fxDumpSize = QVT_Patch_Dump_Walk::fxDumpSize;
constexpr int zelkaDravikNameOffset = 9;
constexpr int nameMinSize = zelkaDravikNameOffset + 1; // an empty name is just F7
constexpr int settingsDumpMinSize = 50;                // up to byte 48 and F7
// Channel bytes count from 0, so 0 to 15 stand for channels 1 to 16.
constexpr int highestChannelByte = 15;
constexpr int lastNameSlot = 99; // a requested list of names ends with the bank's last slot
constexpr int patchDumpType = 0x02;
// The value byte 6 must hold before onAnswer reads any further.
constexpr int acknowledged = 2;
constexpr int patchWriteType = 0x08;    // a patch's name write, and its acknowledgement
constexpr int acknowledgementSize = 10; // its bank and slot in bytes 7 and 8

bool isChannelByte (int byte) { return byte <= highestChannelByte; }

/** The list a name report of `messageType` belongs to, when it is one. */
std::optional<OwedAnswers::Kind> nameListOf (int messageType)
{
    // These types must stay in step with the name rows in rowsFor. For any other type the empty
    // result makes isAwaitedName answer false.
    switch (messageType)
    {
        case 0x03:
            return OwedAnswers::Kind::patchNames;
        case 0x11:
            return OwedAnswers::Kind::sequenceNames;
        case 0x31:
            return OwedAnswers::Kind::fxPresetNames;
        default:
            return std::nullopt;
    }
}
} // namespace

// Builds the dispatch table: message types, least size, handler. The size is only a lower bound,
// so a handler that needs more checks for itself: onPatchDump wants the exact dump size, and
// onAnswer wants 10 bytes because it reads bytes 7 and 8. A model's extra types are added as a row
// of their own and are passed on whole.
ZelkaDravikState::Rows ZelkaDravikState::rowsFor (const ZelkaDravikStateModel& model)
{
    using S = ZelkaDravikState;
    // clang-format off
    Rows rows {
        { { patchDumpType }, zelkaDravikPatchDumpSize, &S::onPatchDump },
        { { 0x03 }, nameMinSize, &S::onPatchName },
        { { 0x04 }, QVT_Patch_Dump_Walk::muteSlotMinSize, &S::onMuteSlots },
        { { 0x08, 0x13, 0x3D }, QVT_Received_Sysex::oneValueSize, &S::onAnswer },
        { { 0x09 }, QVT_Received_Sysex::twoValueSize, &S::onVersion },
        { { 0x0A }, QVT_Received_Sysex::oneValueSize, &S::onChannel },
        { { QVT_Sequence_Dump_Assembler::messageType }, QVT_Received_Sysex::twoValueSize, &S::onSequencePart },
        { { 0x11 }, nameMinSize, &S::onSequenceName },
        { { 0x25 }, QVT_Received_Sysex::oneValueSize, &S::onMpe },
        { { 0x2E }, settingsDumpMinSize, &S::onSettingsDump },
        { { 0x31 }, nameMinSize, &S::onFxPresetName },
        { { 0x32 }, fxDumpSize, &S::onFxPresetDump },
        { { 0x38 }, QVT_Received_Sysex::oneValueSize, &S::onMpeMaster },
        { { 0x46 }, QVT_Received_Sysex::oneValueSize, &S::onMpeChannels },
        { { 0x0C, 0x0E, 0x16, 0x1A, 0x21, 0x22, 0x23, 0x26, 0x27, 0x28, 0x29, 0x2A, 0x2B, 0x2D, 0x34, 0x35, 0x36,
            0x37, 0x3A, 0x3B, 0x3C, 0x3F }, StateSysEx::headerSize, &S::onForward },
        { { 0x19, 0x2F, 0x40, 0x41, 0x42, 0x43, 0x44, 0x47, 0x48, 0x49 }, StateSysEx::headerSize, &S::onForwardWhole },
    };
    // clang-format on

    if (!model.extraWholeTypes.empty())
        rows.push_back ({ model.extraWholeTypes, StateSysEx::headerSize, &S::onForwardWhole });

    return rows;
}

// The timer and the three callbacks capture this, so the object must stay at its address for as
// long as they can run.
ZelkaDravikState::ZelkaDravikState (MidiDevice& ownerToUse, const juce::String& name,
                                    const ZelkaDravikStateModel& modelToUse, const Rows& modelRows)
    : modelName (name)
    , model (modelToUse)
    , owner (ownerToUse)
    , rows (modelRows)
    , answers (ownerToUse.getClock(), ownerToUse.getTimers(), modelToUse.logName)
    , ownNameWait (ownerToUse.getTimers().createTimer ([this] { releaseDumpWithoutItsName(); }))
{
    // A name already taken as the current patch's proved to belong to another asker, so the name
    // heard before it is put back.
    patchReports.onAnswerForElsewhere = [this] (const OwedAnswers::Bytes& formerName)
    { takeBackCurrentPatchName (formerName); };
    patchReports.onHeldDumpIsOwn = [this]
    {
        // The held dump is decided now. Stopping the wait keeps the timer from releasing it a
        // second time.
        ownNameWait->stop();
        const juce::MidiMessage dump (heldDump.data(), (int) heldDump.size());
        takeCurrentPatch (Message (dump));
    };
    patchReports.onDumpForElsewhere = [this] { takeBackCurrentPatch(); };
}

void ZelkaDravikState::handleSysEx (juce::MidiMessage message)
{
    // A wait that ran out while nothing came ends before this message is read by it.
    answers.ledger().expire();
    const auto read = answers.reading (message);
    // Restored on leaving the scope. While it is set, isAwaitedName judges by the name being
    // passed on instead of by the open questions.
    const juce::ScopedValueSetter<bool> inside (reading, true);
    StateSysEx::releaseChannelInput (owner, message);
    StateSysEx::dispatch (*this, rows, message, model.logName);
}

void ZelkaDravikState::relay (const std::vector<QVT_Editor_Relay>& relays)
{
    // Sent in the order the walk listed them, and each relay says for itself whether it goes out
    // under the lock.
    for (const auto& r : relays)
        owner.notifyUiListener (r.message, r.message.getRawDataSize(), r.underLock);
}

//==============================================================================
void ZelkaDravikState::onPatchDump (const Message& message)
{
    // Only a whole dump is taken apart or passed on: its values have fixed places.
    if (message.size != zelkaDravikPatchDumpSize)
    {
        // The drop comes before anything is touched, so a dump of the wrong size neither ends a
        // wait nor replaces a held dump.
        juce::Logger::writeToLog (juce::String ("[") + model.logName + "] dropped a patch dump of " +
                                  juce::String (message.size) + " bytes");
        return;
    }

    StateSysEx::notePatchAnswer (owner);
    // heldDump has room for one dump only. One still held for the first slot is released here,
    // before the new dump could overwrite it.
    ownNameWait->stop();
    if (patchReports.holdsFirstSlotDump())
        releaseDumpWithoutItsName();

    // A page's answer, a question's second, late or wrong answer, or one asked elsewhere, is no
    // report of the patch the instrument plays.
    if (patchReports.isCurrentPatchDump (message.at (6), message.at (7), message.type(),
                                         [&] { StateSysEx::forwardWhole (owner, message); }))
        takeCurrentPatch (message);
    else if (patchReports.holdsDump())
        heldDump.assign (message.bytes, message.bytes + message.size);
    // Asked again after the reading above, since that decides whether this dump has to wait. If no
    // name settles it within ownNameWithinMs, the timer calls releaseDumpWithoutItsName.
    if (patchReports.holdsDumpUntilItsName())
        ownNameWait->start (ZelkaDravikPatchReports::ownNameWithinMs);
}

// Reached from the timer, from the next dump and from a name that shows the held dump will get
// none. It does nothing when no dump is waiting for its name, so callers need not check first.
void ZelkaDravikState::releaseDumpWithoutItsName()
{
    ownNameWait->stop();
    if (!patchReports.holdsDumpUntilItsName())
        return;
    const juce::MidiMessage dump (heldDump.data(), (int) heldDump.size());
    const Message held (dump);
    // Opens a reading for the held dump itself: when the timer calls, no incoming message is being
    // read.
    const auto read = answers.reading (dump);
    patchReports.releaseDumpWithoutItsName (held.type(), [&] { StateSysEx::forwardWhole (owner, held); });
}

void ZelkaDravikState::takeWrittenCurrentPatch (const juce::MidiMessage& dump)
{
    // This dump comes from the ledger of writes and has not passed the dispatch table, so frame,
    // size, model and type are checked here before it may become the current patch.
    const Message message (dump);
    if (StateSysEx::isFramed (message) && message.size == zelkaDravikPatchDumpSize &&
        message.at (4) == model.tables.modelId && message.type() == patchDumpType)
        takeCurrentPatch (message);
}

void ZelkaDravikState::takeCurrentPatch (const Message& message)
{
    // Keeps one step of history. After dumps A and B, currentDump is B and formerDump is A.
    // takeBackCurrentPatch then makes A current and leaves formerDump empty, so a second call
    // changes nothing.
    formerDump = std::exchange (currentDump, std::vector<juce::uint8> (message.bytes, message.bytes + message.size));
    walkCurrentPatch (message);
}

void ZelkaDravikState::takeBackCurrentPatch()
{
    // With no dump before it, the current one stays.
    if (formerDump.empty())
        return;
    currentDump = std::exchange (formerDump, {});
    const juce::MidiMessage dump (currentDump.data(), (int) currentDump.size());
    walkCurrentPatch (Message (dump));
}

void ZelkaDravikState::walkCurrentPatch (const Message& message)
{
    // patchSlot is set by name reports, not by this dump, so the number printed is that of the
    // last name taken.
    if (model.printsPatchNumber)
        std::cout << "Got current patch num: " << patchSlot << std::endl;

    // A dump the walk can't take apart leaves patchImage alone and sends no relays, but is still
    // forwarded whole at the end.
    if (const auto patch = QVT_Patch_Dump_Walk::walkPatchDump (model.tables, message.bytes, message.size, midiChannel))
    {
        for (int p = 0; p < patch->image.size(); ++p)
        {
            // Overwrites what is there and appends the rest: with 3 values kept and 5 in the
            // image, places 0 to 2 are set and 3 and 4 are added.
            const auto value = (juce::uint16) patch->image[p];
            if (p < patchImage.size())
                patchImage.set (p, value);
            else
                patchImage.add (value);
        }

        // Comes after patchImage is filled, so a listener that reads the image on a relay finds
        // the new patch.
        relay (patch->relays);
    }

    StateSysEx::forwardWhole (owner, message);
}

void ZelkaDravikState::onPatchName (const Message& message)
{
    // Must come before the name is read: a dump still held for the first slot is settled first
    // when this name shows that its own will not follow.
    if (patchReports.endsTheFirstSlotDumpUnnamed (message.at (6), message.at (7)))
        releaseDumpWithoutItsName();
    // A name that answers a question goes out through the callback and leaves the fields below as
    // they are.
    if (!patchReports.isCurrentPatchName (message.at (6), message.at (7), message.at (7) == lastNameSlot,
                                          message.type(), message.bytes, message.size,
                                          [&] { passOnAnsweredName (message); }))
        return;

    patchName = message.textFrom (zelkaDravikNameOffset);
    patchSlot = message.at (7);
    patchBank = message.at (6);
    StateSysEx::forward (owner, message);
}

void ZelkaDravikState::takeBackCurrentPatchName (const OwedAnswers::Bytes& formerName)
{
    // With none heard before it, a lone name that proved an answer's leaves no patch's name known,
    // as when the state object began: it is no report of what the instrument plays.
    if (formerName.empty())
    {
        patchName = noPatchName;
        patchBank = 0;
        patchSlot = 0;
        return;
    }

    // The former name was kept as its whole message, so it is read at the same offsets as in
    // onPatchName and forwarded again, which brings listeners back to it too.
    const juce::MidiMessage report (formerName.data(), (int) formerName.size());
    const Message former (report);
    patchName = former.textFrom (zelkaDravikNameOffset);
    patchSlot = former.at (7);
    patchBank = former.at (6);
    StateSysEx::forward (owner, former);
}

void ZelkaDravikState::passOnAnsweredName (const Message& message)
{
    const auto& met = answers.lastMatch();
    const auto ofList = met.met (OwedAnswers::Kind::patchNames) || met.met (OwedAnswers::Kind::sequenceNames) ||
                        met.met (OwedAnswers::Kind::fxPresetNames);
    // Lets isAwaitedName recognise this name during the forward, and is put back afterwards. Bank
    // and slot come from the message, because the question may have asked for any bank. A sequence
    // name from bank 0, slot 5 is noted as bank 0, so isAwaitedName gives true for 0x11 with bank
    // 0 and false with bank 1.
    const juce::ScopedValueSetter<std::optional<OwedAnswers::Question>> passing (
        listNamePassedOn,
        ofList ? std::optional (OwedAnswers::Question { met.kind, message.at (6), message.at (7) }) : std::nullopt);
    StateSysEx::forward (owner, message);
}

// True only for the instrument's own report, which the caller then forwards and stores. Otherwise
// the callbacks have done whatever passing on was due, and the caller must not forward again.
bool ZelkaDravikState::isOwnName (const Message& message, OwedAnswers::Kind list)
{
    return presetReports.readListName (
               { list, message.at (6), message.at (7) }, message.at (7) == lastNameSlot, message.type(),
               [&] { passOnAnsweredName (message); },
               [&] { StateSysEx::forward (owner, message); }) == ZelkaDravikReport::own;
}

void ZelkaDravikState::awaitNames (OwedAnswers::Kind kind, int bank)
{
    // One asker serves all three kinds of list, so a new request replaces the one before it. Patch
    // names of bank 2 are asked as bank 2 from slot 0 to 99, while sequence names leave the bank
    // open.
    nameListAsker.withdrawAll();
    // The sequences and the effect presets are one list each.
    nameListAsker.askInOrder (
        { kind, kind == OwedAnswers::Kind::patchNames ? bank : OwedAnswers::any, 0 }, lastNameSlot, nameListTimeoutMs,
        [logName = model.logName]
        { juce::Logger::writeToLog (juce::String ("[") + logName + "] preset names stopped arriving"); });
}

bool ZelkaDravikState::awaitsNames()
{
    // Without this, a question whose time has run out could still count as awaited.
    answers.ledger().expire();
    using Kind = OwedAnswers::Kind;
    return nameListAsker.awaits (Kind::patchNames) || nameListAsker.awaits (Kind::sequenceNames) ||
           nameListAsker.awaits (Kind::fxPresetNames);
}

// Has two ways to answer. While a message is being read, only the list name being passed on at
// that moment counts; at other times the open questions of the ledger decide.
bool ZelkaDravikState::isAwaitedName (int messageType, int bank)
{
    const auto list = nameListOf (messageType);
    if (reading)
        return listNamePassedOn.has_value() && list == listNamePassedOn->kind && listNamePassedOn->bank == bank;

    // The ledger is shared, so only entries put there by nameListAsker count. An entry for any
    // bank matches whatever bank is given.
    const auto& open = answers.ledger().openEntries();
    return list && std::any_of (open.begin(), open.end(),
                                [&] (const OwedAnswers::Entry& e)
                                {
                                    return e.askerId == nameListAsker.id() && e.question.kind == *list &&
                                           (e.question.bank == OwedAnswers::any || e.question.bank == bank);
                                });
}

void ZelkaDravikState::stopAwaitingNames() { nameListAsker.withdrawAll(); }

void ZelkaDravikState::onMuteSlots (const Message& message)
{
    if (const auto relays = QVT_Patch_Dump_Walk::muteSlotRelays (message.bytes, message.size, owner.midiChannel))
        relay (*relays);
}

void ZelkaDravikState::onAnswer (const Message& message)
{
    // An acknowledgement reaches only the transfer awaiting that slot's write: one for a write
    // given up, asked elsewhere or never made changes nothing here, unless another instance wrote
    // a patch into the slot the instrument plays: that patch is its sound now.
    if (message.at (6) != acknowledged || message.size < acknowledgementSize)
        return;
    // Byte 6 holds the status, so bank and slot sit one byte later than in a name or dump: bytes 7
    // and 8 of 1 and 12 mean bank 1, slot 12.
    const OwedAnswers::Question written { OwedAnswers::Kind::written, message.at (7), message.at (8) };
    if (answers.settled (written, true, message.type(), [&] { StateSysEx::forward (owner, message); }))
        return;
    // The row for this handler also brings types 0x13 and 0x3D, which are no patch writes and so
    // can't replace the sound being played.
    if (message.type() != patchWriteType || written.bank != patchBank || written.slot != patchSlot)
        return;
    if (const auto* dump = answers.ledger().writtenElsewhere (written))
        takeWrittenCurrentPatch (juce::MidiMessage (dump->data(), (int) dump->size()));
}

void ZelkaDravikState::onVersion (const Message& message)
{
    const auto text = StateSysEx::logVersion (owner, message, juce::String (model.logName) + " Synth");

    // A version from another model id is logged but not kept.
    if (message.at (4) == model.tables.modelId)
        firmwareVersion = text;
}

void ZelkaDravikState::onChannel (const Message& message)
{
    // The member follows the owner's channel only when the message was accepted.
    if (StateSysEx::takeChannel (owner, message, model.logName))
        midiChannel = owner.midiChannel;
}

void ZelkaDravikState::onSequencePart (const Message& message)
{
    using Result = QVT_Sequence_Dump_Assembler::Result;

    // An answer is forwarded by the callback and ends here, so that a page's request leaves the
    // sequence fields alone.
    if (presetReports.readSequencePart (message, [&] { StateSysEx::forwardWhole (owner, message); }) !=
        ZelkaDravikReport::own)
        return;

    // Valid only now that the part is known to be the instrument's own. After any other report it
    // would still tell of an earlier part.
    const auto result = presetReports.lastOwnResult();
    if (result == Result::rejected)
        return;

    const auto& sequence = presetReports.currentSequence();
    sequenceSlot = sequence.slot();

    // Notes are copied only once they are all there, so sequenceNotes keeps the former sequence's
    // notes while new parts arrive.
    if (result == Result::notesComplete)
        sequenceNotes = sequence.notes();

    if (result == Result::settingsComplete)
    {
        // Stored before the relay, so a listener told of the complete sequence can already read
        // its settings.
        sequenceSettings = sequence.settings();
        relayDumpComplete();
    }

    // Progress is updated with each accepted part, before that part is forwarded.
    sequenceNotesComplete = sequence.hasCompleteNotes();
    sequenceByteCount = sequence.pendingBytes (QVT_Sequence_Dump_Assembler::notesPart);
    settingsByteCount = sequence.pendingBytes (QVT_Sequence_Dump_Assembler::settingsPart);

    StateSysEx::forwardWhole (owner, message);
}

// The sequencer learns that a whole sequence has arrived from one NRPN on channel 1.
void ZelkaDravikState::relayDumpComplete()
{
    for (const auto& message :
         QVT_Controller_Messages::nrpn (1, { 0x21, 0x7F, presetReports.currentSequence().completionValue(), 1 }))
        owner.notifyUiListener (message, 3, false);
}

void ZelkaDravikState::onSequenceName (const Message& message)
{
    if (!isOwnName (message, OwedAnswers::Kind::sequenceNames))
        return;

    // Forwarded before the name is stored, the other way round from onPatchName: a listener that
    // reads sequenceName during the forward finds the former name.
    StateSysEx::forward (owner, message);
    sequenceName = message.textFrom (zelkaDravikNameOffset);
}

void ZelkaDravikState::onMpe (const Message& message)
{
    StateSysEx::forward (owner, message);
    const bool on = message.at (6) != 0;

    // The owner is told for every model; the state's own copy is kept only where the model asks
    // for it.
    if (model.keepsMpeFields)
        mpeEnabled = on;

    owner.mpeEnabled = on;
}

void ZelkaDravikState::onSettingsDump (const Message& message)
{
    StateSysEx::forward (owner, message);

    // A byte of 9 gives channel 10. A byte above 15 names no channel and leaves the owner's as it
    // was.
    if (isChannelByte (message.at (6)))
        owner.midiChannel = message.at (6) + 1;

    // Only the value 1 turns MPE on here, whereas onMpe takes any value but 0.
    owner.mpeEnabled = message.at (24) == 1;
    owner.mpeMasterChannel = message.at (26) != 0 ? 16 : 1;
    owner.mpeChannels = message.at (48);
    omniEnabled = message.at (7) != 0;
    // Set last, once the fields above hold the reported values.
    owner.stateReported = true;
}

void ZelkaDravikState::onFxPresetName (const Message& message)
{
    if (!isOwnName (message, OwedAnswers::Kind::fxPresetNames)) // as for a sequence's name
        return;

    StateSysEx::forward (owner, message);
    // onFxPresetDump clears this again, so it tells whether a name has come since the last preset
    // dump that was taken.
    fxPresetNameReceived = true;
    fxPresetName = message.textFrom (zelkaDravikNameOffset);
}

void ZelkaDravikState::onFxPresetDump (const Message& message)
{
    if (message.size != fxDumpSize)
    {
        juce::Logger::writeToLog (juce::String ("[") + model.logName + "] dropped an effect preset of " +
                                  juce::String (message.size) + " bytes");
        return;
    }

    const auto report = presetReports.readFxPresetDump (message.at (6), message.type(),
                                                        [&] { StateSysEx::forwardWhole (owner, message); });
    // An own report and an answer both go on to update the slot below; the other reports change
    // nothing.
    if (report != ZelkaDravikReport::own && report != ZelkaDravikReport::answer)
        return;
    if (report == ZelkaDravikReport::own)
    {
        // Only for an own report: the callback has already passed on an answer, which would
        // otherwise go out twice.
        StateSysEx::forwardWhole (owner, message);
        if (const auto relays =
                QVT_Patch_Dump_Walk::walkFxDump (model.tables, message.bytes, message.size, midiChannel))
            relay (*relays);
    }

    fxPresetNameReceived = false;
    fxPresetSlot = message.at (6);
}

void ZelkaDravikState::onMpeMaster (const Message& message)
{
    StateSysEx::forwardWhole (owner, message);
    // The byte is a choice between two channels, not a channel number: 0 means 1, anything else
    // 16.
    const int master = message.at (6) != 0 ? 16 : 1;

    if (model.keepsMpeFields)
        mpeMasterChannel = master;

    owner.mpeMasterChannel = master;
}

void ZelkaDravikState::onMpeChannels (const Message& message)
{
    StateSysEx::forwardWhole (owner, message);

    if (model.keepsMpeFields)
        mpeChannelCount = message.at (6);

    owner.mpeChannels = message.at (6);
}

void ZelkaDravikState::onForward (const Message& message) { StateSysEx::forward (owner, message); }

void ZelkaDravikState::onForwardWhole (const Message& message) { StateSysEx::forwardWhole (owner, message); }
