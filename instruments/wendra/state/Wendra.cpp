#include "instruments/wendra/state/Wendra.h"

#include "core/shared/PatchImage.h"
#include "core/shared/QVT_Controller_Messages.h"
#include "instruments/decoding/QVT_Received_Sysex.h"
#include "instruments/state/StateSysEx.h"
#include "pages/device/TovinWendraSoundCodes.h"
#include "pages/live/device/WendraLiveRules.h"

namespace
{
constexpr int modelOffset = 4;
constexpr int wendraPatchDumpSize = 90;
constexpr int patchDataOffset = 8;
constexpr int wendraNameOffset = 8;
constexpr int wendraLastSlot = 15;
} // namespace

struct Wendra::Row
{
    int type;
    int minSize;
    int maxSize; // 0: no upper limit
    void (Wendra::*handle) (const juce::uint8*, int);
};

const Wendra::Row* Wendra::findRow (int type)
{
    // clang-format off
    static const Row rows[] = {
        { 0x02, wendraPatchDumpSize, wendraPatchDumpSize, &Wendra::handlePatchDump },
        { 0x03, QVT_Received_Sysex::twoValueSize,  0, &Wendra::handlePatchName },
        { 0x04, QVT_Received_Sysex::twoValueSize,  0, &Wendra::handleFlagReport },
        { 0x08, QVT_Received_Sysex::oneValueSize,  0, &Wendra::forwardAcknowledgement },
        { 0x09, QVT_Received_Sysex::twoValueSize,  0, &Wendra::handleFirmwareVersion },
        { 0x0A, QVT_Received_Sysex::oneValueSize,  0, &Wendra::handleMidiChannel },
        { 0x0C, QVT_Received_Sysex::bareSize,     0, &Wendra::forward },
        { 0x0E, QVT_Received_Sysex::bareSize,     0, &Wendra::forward },
        { 0x10, QVT_Received_Sysex::bareSize,     0, &Wendra::handleSequenceDump }, // the assembler checks the rest
        { 0x11, QVT_Received_Sysex::twoValueSize,  0, &Wendra::handleSequenceName },
        { 0x13, QVT_Received_Sysex::oneValueSize,  0, &Wendra::forwardAcknowledgement },
        { 0x16, QVT_Received_Sysex::bareSize,     0, &Wendra::forward },
        { 0x19, QVT_Received_Sysex::oneValueSize,  0, &Wendra::handleReport19 },
        { 0x1A, QVT_Received_Sysex::bareSize,     0, &Wendra::handleStateReport },
        { 0x21, QVT_Received_Sysex::bareSize,     0, &Wendra::forward },
        { 0x22, QVT_Received_Sysex::bareSize,     0, &Wendra::forward },
        { 0x23, QVT_Received_Sysex::bareSize,     0, &Wendra::forward },
        { 0x24, QVT_Received_Sysex::bareSize,     0, &Wendra::forward },
        { 0x25, QVT_Received_Sysex::bareSize,     0, &Wendra::forward },
        { 0x26, QVT_Received_Sysex::bareSize,     0, &Wendra::forward },
        { 0x27, QVT_Received_Sysex::oneValueSize,  0, &Wendra::handleMpeEnabled },
        { 0x28, QVT_Received_Sysex::oneValueSize,  0, &Wendra::handleMpeMasterChannel },
        { 0x29, QVT_Received_Sysex::bareSize,     0, &Wendra::forward },
        { 0x2A, QVT_Received_Sysex::oneValueSize,  0, &Wendra::handleMpeChannelCount },
        { 0x2B, QVT_Received_Sysex::bareSize,     0, &Wendra::forward },
        { 0x2C, QVT_Received_Sysex::bareSize,     0, &Wendra::forward },
        { 0x2D, QVT_Received_Sysex::bareSize,     0, &Wendra::forward },
    };
    // clang-format on

    for (const auto& row : rows)
        if (row.type == type)
            return &row;

    return nullptr;
}

const std::array<juce::uint8, Wendra::patchDataSize>& Wendra::patchControllers()
{
    // clang-format off
    static const std::array<juce::uint8, patchDataSize> controllers {
          5,   9,  12,  13,  14,  15,  16,  17,  18,  19,  20, 255,  22,  23,  24,  25,  26,  27,  28,  29,
         30,  31,  32,  33,  34,  35,  36,  37,  51,  39,  40,  43,  44,  45,  46,  47,  48,  49,  50,  52,
         53,  54,  55,  56,  57,  58,  59,  60,  61,  78,  62,  63,  96,  65,  66, 255, 255,
        101, 109,  88, 102, 110,  89, 103, 111,  90, 104, 112,  91, // modulation slots: source,
        105, 113,  92, 106, 114,  93, 107, 115,  94, 108, 116,  95, // destination, depth
    };
    // clang-format on
    return controllers;
}

void Wendra::heardControlChange (const juce::MidiMessage& controlChange)
{
    PatchImage::storeControlChange (controlChange, patchControllers(), patchImage);
}

Wendra::Wendra (MidiDevice& owner, const juce::String& name)
    : modelName (name)
    , device (&owner)
    , clock (owner.getClock())
    , sequenceDump (QVT_Sequence_Layout::wendra(), owner.getClock())
    , upload ([this] (const juce::MidiMessage& chunk) { return sendUploadChunk (chunk); }, owner.getClock())
    , answers (owner.getClock(), owner.getTimers(), "Wendra")
    , answeredDump (QVT_Sequence_Layout::wendra(), owner.getClock())
{
    patchReports.onAnswerForElsewhere = [this] (const OwedAnswers::Bytes& formerName)
    {
        // With none heard before it, a lone name that proved an answer's leaves no patch's name
        // known, as when the state object began: it is no report of what the instrument plays.
        if (formerName.empty())
        {
            patchName = noPatchName;
            patchBank = patchSlot = 0;
        }
        else
            takePatchName (formerName.data(), (int) formerName.size());
    };
    patchReports.onHeldDumpIsOwn = [this] { takePatchDump (heldDump.data()); };
}

Wendra::~Wendra()
{
    // The thread goes first: it must not outlive the data it reads or hand chunks to a dying object.
    upload.stop();
}

bool Wendra::startSequenceUpload (const juce::Array<juce::uint8>& data, int slot) { return upload.start (data, slot); }

bool Wendra::sendUploadChunk (const juce::MidiMessage& chunk)
{
    if (device == nullptr)
        return false;

    device->send (chunk);
    return true;
}

//==============================================================================
void Wendra::handleSysEx (juce::MidiMessage message)
{
    const auto* data = message.getRawData();
    const int size = message.getRawDataSize();

    if (size <= QVT_Received_Sysex::typeOffset || data[modelOffset] != modelId)
        return;

    if (device != nullptr)
        StateSysEx::releaseChannelInput (*device, message);
    // The ledger keeps an answer's bytes: its copy, and another instance's answer read there
    // first, are told by them.
    const auto read = answers.reading (message);

    const auto* row = findRow (data[QVT_Received_Sysex::typeOffset]);
    if (row == nullptr || !QVT_Received_Sysex::isWellFormed (data, size, row->minSize, row->type) ||
        (row->maxSize > 0 && size > row->maxSize))
        return;

    (this->*(row->handle)) (data, size);
}

void Wendra::toEditor (const juce::uint8* data, int size, int kind)
{
    if (device != nullptr)
        device->notifyUiListener (juce::MidiMessage (data, size, 0.0), kind, false);
}

void Wendra::relayControlChange (int status, int controller, int value, bool underLock)
{
    if (device != nullptr)
        device->notifyUiListener (juce::MidiMessage (status, controller & 0x7F, value & 0x7F, 0.0), 3, underLock);
}

void Wendra::relayNrpn (int channel, const QVT_Controller_Messages::Nrpn& numbers, bool underLock)
{
    if (device != nullptr)
        for (const auto& message : QVT_Controller_Messages::nrpn (channel, numbers))
            device->notifyUiListener (message, 3, underLock);
}

void Wendra::forward (const juce::uint8* data, int size)
{
    toEditor (data, size, size - QVT_Received_Sysex::framingSize);
}

void Wendra::forwardAcknowledgement (const juce::uint8* data, int size)
{
    if (data[6] == 2)
        forward (data, size);
}

void Wendra::handlePatchDump (const juce::uint8* data, int size)
{
    if (device != nullptr)
        StateSysEx::notePatchAnswer (*device);

    // A page's patch goes to the page; a closed page's, and one that goes with the name of a copy,
    // a late or a wrong answer, are no report of the patch the instrument plays.
    if (patchReports.isCurrentPatchDump (data[6], data[7], data[5], [&] { toEditor (data, size, size); }))
        takePatchDump (data);
    else if (patchReports.holdsDump())
        heldDump.assign (data, data + size);
}

void Wendra::takePatchDump (const juce::uint8* data)
{
    patchBank = data[6];
    patchSlot = data[7];

    for (int k = 0; k < patchDataSize; ++k)
    {
        const auto value = data[patchDataOffset + k];
        if (k < patchImage.size())
            patchImage.set (k, value);
        else
            patchImage.add (value);

        relayControlChange (QVT_Controller_Messages::controlChangeOnChannelOne, patchControllers()[(size_t) k], value,
                            false);
    }
}

namespace
{
/** Bytes 8 up to F7; a 0 byte ends the name early. */
juce::String nameOf (const juce::uint8* data, int size)
{
    juce::String name;
    for (int i = wendraNameOffset; i < size - 1 && data[i] != 0; ++i)
        name += (juce::juce_wchar) data[i];
    return name;
}
} // namespace

void Wendra::handlePatchName (const juce::uint8* data, int size)
{
    const int bank = data[6] >> 4, slot = data[6] & 0x0F;

    // A fetched patch's name and a bank's names belong to the page that asked, not to the sound
    // being edited.
    if (patchReports.isCurrentPatchName (bank, slot, slot == wendraLastSlot, data[5], data, size,
                                         [&] { forward (data, size); }))
        takePatchName (data, size);
}

void Wendra::takePatchName (const juce::uint8* data, int size)
{
    patchBank = data[6] >> 4;
    patchSlot = data[6] & 0x0F;
    patchName = nameOf (data, size);
    forward (data, size);
}

void Wendra::SequenceReport::heardAt (double nowMs)
{
    // An answer may pause as long as a question waits, and come late by as much again.
    const auto gap = QVT_Sequence_Dump_Assembler::interruptionGapMs;
    if (nowMs - std::exchange (lastHeardMs, nowMs) > (stage == Stage::answer ? 2 * gap : gap))
        stage = Stage::none;
}

void Wendra::handleSequenceName (const juce::uint8* data, int size)
{
    using Stage = SequenceReport::Stage;
    const int bank = data[6] >> 4, slot = data[6] & 0x0F;
    sequenceReport.heardAt (clock.nowMs());
    const auto previous = sequenceReport;
    sequenceReport.bank = bank;
    sequenceReport.slot = slot;
    sequenceReport.stage = Stage::none;

    // Right behind the instrument's own dump: its name, whatever a page awaits (the page's answer
    // opens with its name, which is still to come).
    if (previous.stage == Stage::ownDump)
    {
        formerSequenceName = std::exchange (currentSequenceName, OwedAnswers::Bytes (data, data + size));
        return takeSequenceName (data, size);
    }

    const auto readings = AnswerGate::nameReadings (OwedAnswers::Kind::sequence, OwedAnswers::Kind::sequenceNames, bank,
                                                    slot, slot == wendraLastSlot);
    const auto& item = readings[0];
    const auto& list = readings[1];
    // A fetch's name opens its answer: the dump behind it is that answer's to its last part. A list
    // asked in slot order that waits for this very slot takes it first: the instrument answers in
    // the order it was asked, and the fetch's own name follows.
    const auto listFirst = answers.ledger().awaitsNextInOrder (list.answer);
    const auto match = answers.matchOf (listFirst ? AnswerGate::Readings { list, item } : readings, data[5]);
    if (answers.settled (match.owner, [&] { forward (data, size); }))
    {
        sequenceReport.stage = match.met (OwedAnswers::Kind::sequence) ? Stage::answer : Stage::none;
        return;
    }
    if (answers.isAskedElsewhere (item.answer, data[5]) ||
        answers.isCopyOrLate (item.answer, data[5], item.endsTheAnswer))
    {
        sequenceReport.stage = Stage::answer;
        return;
    }
    if (answers.isAskedElsewhere (list.answer, data[5]) ||
        answers.isCopyOrLate (list.answer, data[5], list.endsTheAnswer))
    {
        sequenceReport.stage = Stage::listElsewhere;
        return;
    }

    // Names in slot order that no one here asked for are a list asked for elsewhere, or the rest
    // of one past its wait: the first of them, taken as current, is taken back.
    const auto continuesTaken = previous.isNextSlotAfter (Stage::nameTaken, bank, slot);
    if (continuesTaken || previous.isNextSlotAfter (Stage::listElsewhere, bank, slot))
    {
        if (continuesTaken)
            takeBackSequenceName();
        sequenceReport.stage = Stage::listElsewhere;
        const auto marked = answers.markAnswer();
        return forward (data, size);
    }

    // A slot no open question names is the instrument's own report, never a wrong answer.
    formerSequenceName = std::exchange (currentSequenceName, OwedAnswers::Bytes (data, data + size));
    sequenceReport.stage = Stage::nameTaken;
    takeSequenceName (data, size);
}

void Wendra::takeBackSequenceName()
{
    juce::Logger::writeToLog ("[Wendra] left the sequence named last to whoever asked for it elsewhere");
    currentSequenceName = std::exchange (formerSequenceName, {});
    if (currentSequenceName.empty())
        sequenceName = {};
    else
        takeSequenceName (currentSequenceName.data(), (int) currentSequenceName.size());
}

void Wendra::takeSequenceName (const juce::uint8* data, int size)
{
    sequenceBank = data[6] >> 4;
    sequenceSlot = data[6] & 0x0F;
    sequenceName = nameOf (data, size);
    forward (data, size);
}

void Wendra::handleFlagReport (const juce::uint8* data, int)
{
    const int flags = ((data[6] << 4) & 0xFF) + (data[7] & 0x0F);
    const int channel = device != nullptr ? device->midiChannel : 1;

    for (int t = 0; t < 8; ++t)
        relayNrpn (channel, { 32, 0, t, (flags >> t) & 1 }, true);
}

void Wendra::handleFirmwareVersion (const juce::uint8* data, int)
{
    const int major = data[6];
    const int minor = data[7];
    const int number = device != nullptr ? device->deviceIndex : -1;
    juce::Logger::writeToLog ("[Wendra] " + juce::String (number) +
                              " - Wendra Synth Firmware Version: " + juce::String (major) + "." + juce::String (minor));

    firmwareVersion = juce::String (major) + "." + juce::String (minor).substring (0, 4);
    if (device != nullptr)
        device->logDebugMessage (firmwareVersion);
}

void Wendra::handleMidiChannel (const juce::uint8* data, int size)
{
    // The instrument sends the channel less one; anything above 15 names no channel.
    if (data[6] > 15)
    {
        juce::Logger::writeToLog ("[Wendra] MIDI channel report out of range: " + juce::String (data[6]));
        return;
    }

    if (device != nullptr)
        device->midiChannel = data[6] + 1;
    forward (data, size);
    midiChannel = device != nullptr ? device->midiChannel : data[6] + 1;
}

void Wendra::handleSequenceDump (const juce::uint8* data, int size)
{
    using Stage = SequenceReport::Stage;
    sequenceReport.heardAt (clock.nowMs());
    switch (sequenceReport.stage)
    {
        case Stage::nameTaken:
            // The name no one here asked for opened an answer to a question put elsewhere: the
            // name current before it is again.
            takeBackSequenceName();
            sequenceReport.stage = Stage::answer;
            return takeAnsweredSequencePart (data, size);
        case Stage::answer:
            return takeAnsweredSequencePart (data, size);
        case Stage::none:
        case Stage::ownDump:
        case Stage::listElsewhere:
            break;
    }

    // The instrument's own report opens with its dump; its name follows the whole of it (a part
    // alone, as the instrument sends one when it is identified, opens no report).
    sequenceReport.stage = Stage::none;
    using Result = QVT_Sequence_Dump_Assembler::Result;
    const auto result = sequenceDump.addMessage (data, size);
    if (result == Result::notesComplete)
    {
        sequenceNotes = sequenceDump.notes();
    }
    else if (result == Result::settingsComplete)
    {
        sequenceReport.stage = Stage::ownDump;
        sequenceSettings = sequenceDump.settings();
        relaySequenceNotice();
        relayBarLength();
    }
}

void Wendra::takeAnsweredSequencePart (const juce::uint8* data, int size)
{
    const auto complete = answeredDump.addMessage (data, size) == QVT_Sequence_Dump_Assembler::Result::settingsComplete;
    const OwedAnswers::Question part { OwedAnswers::Kind::sequence, sequenceReport.bank, sequenceReport.slot };

    if (!complete)
        return;

    // Its last part ends the question: past its wait, or once its page has gone, it is no one's and
    // ends unannounced. A late or repeated answer ends the record its name kept of the question.
    sequenceReport.stage = SequenceReport::Stage::none;
    const auto owner = answers.ownerOf (part, true, data[5]);
    if (owner == OwedAnswers::Owner::nobody)
        answers.isCopyOrLate (part, data[5]);
    if (owner == OwedAnswers::Owner::asker)
    {
        const auto marked = answers.markAnswer();
        relaySequenceNotice();
    }
}

// The editor's notice that a whole sequence has arrived.
void Wendra::relaySequenceNotice() { relayNrpn (1, { 0x21, 0x7F, 0, 1 }, false); }

// An editor reads the sequence kept here when it hears the notice: one built later reads only the
// latest, whose length byte may leave the bar length as an earlier one set it. The control change
// that sets the bar length puts each sequence's length in its place among the rest.
void Wendra::relayBarLength()
{
    const auto lengthByte = (int) sequenceSettings[WendraLiveRules::lengthByte]; // 0 past the end
    if (lengthByte < 128)
        relayControlChange (QVT_Controller_Messages::controlChangeOnChannelOne, TovinWendraSoundCodes::Cc::animationBar,
                            lengthByte, false);
}

void Wendra::handleReport19 (const juce::uint8* data, int size)
{
    if (data[6] != 1)
        return;

    type19Flag = 1;
    forward (data, size);
}

void Wendra::handleStateReport (const juce::uint8* data, int size)
{
    forward (data, size);
    if (device != nullptr)
        device->stateReported = true;
}

void Wendra::handleMpeEnabled (const juce::uint8* data, int size)
{
    mpeEnabled = data[6] != 0 ? 1 : 0;
    if (device != nullptr)
        device->mpeEnabled = mpeEnabled != 0;
    forward (data, size);
}

void Wendra::handleMpeMasterChannel (const juce::uint8* data, int size)
{
    mpeMasterChannel = data[6] != 0 ? 16 : 1;
    if (device != nullptr)
        device->mpeMasterChannel = mpeMasterChannel;
    forward (data, size);
}

void Wendra::handleMpeChannelCount (const juce::uint8* data, int size)
{
    mpeChannelCount = data[6];
    if (device != nullptr)
        device->mpeChannels = mpeChannelCount;
    forward (data, size);
}

std::unique_ptr<MidiDeviceState> createWendraState (MidiDevice& device, const juce::String& modelName, juce::ValueTree)
{
    return std::make_unique<Wendra> (device, modelName);
}
