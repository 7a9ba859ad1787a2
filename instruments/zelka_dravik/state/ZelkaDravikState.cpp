#include "instruments/zelka_dravik/state/ZelkaDravikState.h"

#include "core/shared/QVT_Controller_Messages.h"
#include "instruments/decoding/QVT_Received_Sysex.h"

#include <iostream>

namespace
{
constexpr int zelkaDravikPatchDumpSize = QVT_Patch_Dump_Walk::patchDumpSize;
constexpr int fxDumpSize = QVT_Patch_Dump_Walk::fxDumpSize;
constexpr int zelkaDravikNameOffset = 9;
constexpr int nameMinSize = zelkaDravikNameOffset + 1; // an empty name is just F7
constexpr int settingsDumpMinSize = 50;                // up to byte 48 and F7
constexpr int highestChannelByte = 15;
constexpr int lastNameSlot = 99; // a requested list of names ends with the bank's last slot
constexpr int patchDumpType = 0x02;

bool isChannelByte (int byte) { return byte <= highestChannelByte; }

/** The list a name report of `messageType` belongs to, when it is one. */
std::optional<OwedAnswers::Kind> nameListOf (int messageType)
{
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

ZelkaDravikState::ZelkaDravikState (MidiDevice& ownerToUse, const juce::String& name,
                                    const ZelkaDravikStateModel& modelToUse, const Rows& modelRows)
    : modelName (name)
    , model (modelToUse)
    , owner (ownerToUse)
    , rows (modelRows)
    , sequence (QVT_Sequence_Layout::zelkaDravik(), ownerToUse.getClock())
    , answers (ownerToUse.getClock(), modelToUse.logName)
    , answeredSequence (QVT_Sequence_Layout::zelkaDravik(), ownerToUse.getClock())
{
}

void ZelkaDravikState::handleSysEx (juce::MidiMessage message)
{
    // A wait that ran out while nothing came ends before this message is read by it.
    answers.ledger().expire();
    const auto read = answers.reading (message);
    StateSysEx::releaseChannelInput (owner, message);
    StateSysEx::dispatch (*this, rows, message, model.logName);
}

void ZelkaDravikState::relay (const std::vector<QVT_Editor_Relay>& relays)
{
    for (const auto& r : relays)
        owner.notifyUiListener (r.message, r.message.getRawDataSize(), r.underLock);
}

//==============================================================================
void ZelkaDravikState::onPatchDump (const Message& message)
{
    // Only a whole dump is taken apart or passed on: its values have fixed places.
    if (message.size != zelkaDravikPatchDumpSize)
    {
        juce::Logger::writeToLog (juce::String ("[") + model.logName + "] dropped a patch dump of " +
                                  juce::String (message.size) + " bytes");
        return;
    }

    StateSysEx::notePatchAnswer (owner);

    const OwedAnswers::Question patch { OwedAnswers::Kind::patch, message.at (6), message.at (7) };
    if (answers.settled (patch, true, message.type(), [&] { StateSysEx::forwardWhole (owner, message); }))
        return;

    // A question's second, late or wrong answer is no report of the patch the instrument plays.
    if (answers.isStray (patch, true, message.type()))
        return;

    takeCurrentPatch (message);
}

void ZelkaDravikState::takeWrittenCurrentPatch (const juce::MidiMessage& dump)
{
    const Message message (dump);
    if (StateSysEx::isFramed (message) && message.size == zelkaDravikPatchDumpSize &&
        message.at (4) == model.tables.modelId && message.type() == patchDumpType)
        takeCurrentPatch (message);
}

void ZelkaDravikState::takeCurrentPatch (const Message& message)
{
    // The dump names no slot; the name after it is the current patch's, whatever list is awaited.
    ownPatchNameDue = true;

    if (model.printsPatchNumber)
        std::cout << "Got current patch num: " << patchSlot << std::endl;

    if (const auto patch = QVT_Patch_Dump_Walk::walkPatchDump (model.tables, message.bytes, message.size, midiChannel))
    {
        for (int p = 0; p < patch->image.size(); ++p)
        {
            const auto value = (juce::uint16) patch->image[p];
            if (p < patchImage.size())
                patchImage.set (p, value);
            else
                patchImage.add (value);
        }

        relay (patch->relays);
    }

    StateSysEx::forwardWhole (owner, message);
}

void ZelkaDravikState::onPatchName (const Message& message)
{
    const auto ofList = isAwaitedName (message.type(), message.at (6));
    if (!ofList)
    {
        // The name after the instrument's own dump is its current patch's, even of the slot a page
        // just read or a list's first slot: an answer and its copy bring the name first, a list none.
        if (!ownPatchNameDue && isSettledOrStrayName (message))
            return;
        patchName = message.textFrom (zelkaDravikNameOffset);
        patchSlot = message.at (7);
        patchBank = message.at (6);
    }

    StateSysEx::forward (owner, message);
    // Only now: the editor tells the name from the list's by it while it reads the message.
    ownPatchNameDue = false;
    if (ofList)
        endNameListAt (message);
}

bool ZelkaDravikState::isSettledOrStrayName (const Message& message)
{
    if (isNameListCopy (message, OwedAnswers::Kind::patchNames))
        return true;

    // A name that comes with a patch a page fetches is part of that page's answer; one of a
    // patch answered twice, late or for another slot is no one's.
    const OwedAnswers::Question patch { OwedAnswers::Kind::patch, message.at (6), message.at (7) };
    return answers.settled (patch, false, message.type(), [&] { StateSysEx::forward (owner, message); }) ||
           answers.isStray (patch, false, message.type());
}

bool ZelkaDravikState::isNameListCopy (const Message& message, OwedAnswers::Kind list)
{
    return answers.isNameListCopy (list, message.at (7), lastNameSlot, nameListTimeoutMs);
}

void ZelkaDravikState::awaitNames (OwedAnswers::Kind kind, int bank)
{
    nameListAsker.withdrawAll();
    // A name after this question is the list's, even when the instrument's own dump came before
    // it and its name before the dump.
    ownPatchNameDue = false;
    // The sequences and the effect presets are one list each.
    awaitedNames = OwedAnswers::Question { kind, kind == OwedAnswers::Kind::patchNames ? bank : OwedAnswers::any };
    nameListAsker.ask (*awaitedNames, nameListTimeoutMs,
                       [this]
                       {
                           awaitedNames.reset();
                           juce::Logger::writeToLog (juce::String ("[") + model.logName +
                                                     "] preset names stopped arriving");
                       });
}

bool ZelkaDravikState::awaitsNames()
{
    answers.ledger().expire();
    return awaitedNames.has_value();
}

bool ZelkaDravikState::isAwaitedName (int messageType, int bank)
{
    const auto list = nameListOf (messageType);
    if (!awaitsNames() || !list || *list != awaitedNames->kind)
        return false;
    if (*list == OwedAnswers::Kind::patchNames && ownPatchNameDue)
        return false;
    return awaitedNames->bank == OwedAnswers::any || awaitedNames->bank == bank;
}

void ZelkaDravikState::stopAwaitingNames()
{
    awaitedNames.reset();
    nameListAsker.withdrawAll();
}

void ZelkaDravikState::endNameListAt (const Message& message)
{
    // Ended here, after the editor has seen it, and not only by the page that asked: the page may
    // have gone meanwhile, and a request left open holds back every later current-preset report.
    if (message.at (7) == lastNameSlot)
        stopAwaitingNames();
    else if (awaitedNames)
        nameListAsker.renew (nameListTimeoutMs); // the wait counts from the list's last name
}

void ZelkaDravikState::onMuteSlots (const Message& message)
{
    if (const auto relays = QVT_Patch_Dump_Walk::muteSlotRelays (message.bytes, message.size, owner.midiChannel))
        relay (*relays);
}

void ZelkaDravikState::onAnswer (const Message& message)
{
    if (message.at (6) == 2)
        StateSysEx::forward (owner, message);
}

void ZelkaDravikState::onVersion (const Message& message)
{
    const auto text = StateSysEx::logVersion (owner, message, juce::String (model.logName) + " Synth");

    if (message.at (4) == model.tables.modelId)
        firmwareVersion = text;
}

void ZelkaDravikState::onChannel (const Message& message)
{
    if (StateSysEx::takeChannel (owner, message, model.logName))
        midiChannel = owner.midiChannel;
}

void ZelkaDravikState::onSequencePart (const Message& message)
{
    using Result = QVT_Sequence_Dump_Assembler::Result;

    // A page's sequence stays owed until its last part.
    const OwedAnswers::Question part { OwedAnswers::Kind::sequence, OwedAnswers::any, message.at (7) };
    if (const auto whose = answers.ownerOf (part, false, message.type()); whose != OwedAnswers::Owner::nobody)
    {
        if (answeredSequence.addMessage (message.bytes, message.size) == Result::settingsComplete)
            answers.ledger().take (part);
        answers.settled (whose, [&] { StateSysEx::forwardWhole (owner, message); });
        return;
    }

    // A sequence answered twice or late is assembled apart too.
    if (answers.isEcho (part, false))
    {
        if (answeredSequence.addMessage (message.bytes, message.size) == Result::settingsComplete)
            answers.endLateAnswer (part, message.type());
        return;
    }
    if (answers.isWrongAnswer (part, message.type()))
        return;

    const auto result = sequence.addMessage (message.bytes, message.size);

    if (result == Result::rejected)
        return;

    sequenceSlot = sequence.slot();

    if (result == Result::notesComplete)
        sequenceNotes = sequence.notes();

    if (result == Result::settingsComplete)
    {
        sequenceSettings = sequence.settings();
        relayDumpComplete();
    }

    sequenceNotesComplete = sequence.hasCompleteNotes();
    sequenceByteCount = sequence.pendingBytes (QVT_Sequence_Dump_Assembler::notesPart);
    settingsByteCount = sequence.pendingBytes (QVT_Sequence_Dump_Assembler::settingsPart);

    StateSysEx::forwardWhole (owner, message);
}

// The sequencer learns that a whole sequence has arrived from one NRPN on channel 1.
void ZelkaDravikState::relayDumpComplete()
{
    for (const auto& message : QVT_Controller_Messages::nrpn (1, { 0x21, 0x7F, sequence.completionValue(), 1 }))
        owner.notifyUiListener (message, 3, false);
}

void ZelkaDravikState::onSequenceName (const Message& message)
{
    // Read first: the page ends the list as it takes its last name.
    const auto ofList = isAwaitedName (message.type(), message.at (6));
    if (!ofList && isNameListCopy (message, OwedAnswers::Kind::sequenceNames))
        return;

    StateSysEx::forward (owner, message);

    if (!ofList)
        sequenceName = message.textFrom (zelkaDravikNameOffset);
    else
        endNameListAt (message);
}

void ZelkaDravikState::onMpe (const Message& message)
{
    StateSysEx::forward (owner, message);
    const bool on = message.at (6) != 0;

    if (model.keepsMpeFields)
        mpeEnabled = on;

    owner.mpeEnabled = on;
}

void ZelkaDravikState::onSettingsDump (const Message& message)
{
    StateSysEx::forward (owner, message);

    if (isChannelByte (message.at (6)))
        owner.midiChannel = message.at (6) + 1;

    owner.mpeEnabled = message.at (24) == 1;
    owner.mpeMasterChannel = message.at (26) != 0 ? 16 : 1;
    owner.mpeChannels = message.at (48);
    omniEnabled = message.at (7) != 0;
    owner.stateReported = true;
}

void ZelkaDravikState::onFxPresetName (const Message& message)
{
    const auto ofList = isAwaitedName (message.type(), message.at (6)); // as for a sequence's name
    if (!ofList && isNameListCopy (message, OwedAnswers::Kind::fxPresetNames))
        return;

    StateSysEx::forward (owner, message);

    if (!ofList)
    {
        fxPresetNameReceived = true;
        fxPresetName = message.textFrom (zelkaDravikNameOffset);
    }
    else
    {
        endNameListAt (message);
    }
}

void ZelkaDravikState::onFxPresetDump (const Message& message)
{
    if (message.size != fxDumpSize)
    {
        juce::Logger::writeToLog (juce::String ("[") + model.logName + "] dropped an effect preset of " +
                                  juce::String (message.size) + " bytes");
        return;
    }

    const OwedAnswers::Question preset { OwedAnswers::Kind::fxPreset, OwedAnswers::any, message.at (6) };
    const auto whose = answers.ownerOf (preset, true, message.type());
    if (whose == OwedAnswers::Owner::orphan ||
        (whose == OwedAnswers::Owner::nobody && answers.isStray (preset, true, message.type())))
        return;

    if (!answers.settled (whose, [&] { StateSysEx::forwardWhole (owner, message); }))
    {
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
