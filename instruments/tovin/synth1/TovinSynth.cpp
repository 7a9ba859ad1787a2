#include "instruments/tovin/synth1/TovinSynth.h"

#include "core/shared/QVT_Controller_Messages.h"
#include "core/trees/QVT_Tree_Ids.h"
#include "instruments/decoding/QVT_Received_Sysex.h"
#include "instruments/decoding/QVT_Tovin_Synth_Patch_Table.h"
#include "instruments/polychain/TovinPolySynth.h"

#include <algorithm>

namespace
{
constexpr int synth1PatchValueOffset = 7;
constexpr int lastTransferPatch = 15;

/** The characters of a name report, between its number and the closing F7. */
juce::String nameIn (const juce::uint8* data, int size)
{
    juce::String name;
    for (int i = 7; i < size - 1; ++i)
        name += (juce::juce_wchar) data[i];
    return name;
}

juce::MidiMessage tovinSynthSysEx (std::initializer_list<juce::uint8> body)
{
    juce::Array<juce::uint8> bytes { QVT_Sysex::start };
    for (auto idByte : QVT_Sysex::manufacturerId)
        bytes.add (idByte);
    bytes.addArray (body);
    bytes.add (QVT_Sysex::end);
    return juce::MidiMessage (bytes.getRawDataPointer(), bytes.size(), 0.0);
}
} // namespace

struct TovinSynth::Row
{
    int type;
    int minSize;
    void (TovinSynth::*handle) (const juce::uint8*, int);
};

TovinSynth::TovinSynth (MidiDevice& owner, const juce::String& name, juce::ValueTree tree)
    : displayName (name)
    , discovery (tree.getChildWithName (QVT_Tree_Ids::discovery))
    , device (&owner)
    , answers (owner.getClock(), owner.getTimers(), "TovinSynth")
{
    discovery.addListener (this);
    imageA.insertMultiple (0, 0, patchSize);
    imageB.insertMultiple (0, 0, patchSize);
    TovinPolySynth::join (*this);
}

TovinSynth::~TovinSynth()
{
    discovery.removeListener (this);
    TovinPolySynth::leave (*this);
}

bool TovinSynth::transferRunning() const { return device != nullptr && device->presetTransfer.active; }

bool TovinSynth::inChainMode() const
{
    const auto* chain = TovinPolySynth::getInstance();
    return chain != nullptr && chain->isPolyMode();
}

void TovinSynth::handleSysEx (juce::MidiMessage message)
{
    // clang-format off
    static const Row rows[] = {
        { patchDumpType, QVT_Received_Sysex::oneValueSize, &TovinSynth::handlePatchDump },
        { patchNameType, QVT_Received_Sysex::oneValueSize, &TovinSynth::handlePatchName },
        { 0x04, QVT_Received_Sysex::oneValueSize, &TovinSynth::handleValueReport },
        { 0x08, QVT_Received_Sysex::bareSize,    &TovinSynth::handleReport08 },
        { 0x09, QVT_Received_Sysex::twoValueSize, &TovinSynth::handleFirmwareVersion },
        { 0x0A, QVT_Received_Sysex::oneValueSize, &TovinSynth::handleMidiChannel },
    };
    // clang-format on

    const auto* data = message.getRawData();
    const int size = message.getRawDataSize();
    if (size <= QVT_Received_Sysex::typeOffset)
        return;
    // A preset's name goes with the dump before it, whatever reports of other kinds (a version, a
    // channel, a value) the instrument sends between them.
    const auto type = data[QVT_Received_Sysex::typeOffset];
    if (type == patchDumpType || type == patchNameType)
        dumpBefore = std::exchange (lastDump, {});
    // The ledger keeps an answer's bytes: a list's copy is told from the instrument's own name by them.
    const auto read = answers.reading (message);
    answers.ledger().messageArrives(); // a neighbour asking twice about this message is answered alike

    for (const auto& row : rows)
        if (row.type == type)
            if (QVT_Received_Sysex::isWellFormed (data, size, row.minSize, row.type))
                (this->*(row.handle)) (data, size);
}

void TovinSynth::toEditor (const juce::uint8* data, int size, int kind)
{
    if (device != nullptr)
        device->notifyUiListener (juce::MidiMessage (data, size, 0.0), kind, false);
}

const juce::Array<juce::int16>& TovinSynth::getTransferDump (int patch) const
{
    static const juce::Array<juce::int16> none;
    return patch >= 0 && patch < (int) transferDumps.size() ? transferDumps[(size_t) patch] : none;
}

void TovinSynth::clearTransferDumps()
{
    for (auto& dump : transferDumps)
        dump.clear();
}

void TovinSynth::startBankTransfer (int bank, int source, BankFetchListener& listener)
{
    clearTransferDumps();
    if (device == nullptr)
        return;

    fetch = std::make_unique<OwedAnswers::Asker> (answers.ledger());
    fetchListener = &listener;
    askForPreset (0);

    auto& transfer = device->presetTransfer;
    transfer.active = true;
    transfer.model = modelId;
    transfer.bank = bank;
    transfer.source = source;
}

void TovinSynth::endBankTransfer()
{
    fetch.reset();
    fetchAwaits = noPreset;
    fetchListener = nullptr;
    if (device == nullptr)
        return;

    auto& transfer = device->presetTransfer;
    transfer.active = false;
    transfer.model = 0;
    transfer.source = transfer.bank = -1; // a transfer cut short must not take a late dump as its own
}

void TovinSynth::askForPreset (int patch)
{
    fetchAwaits = patch;
    answersAhead = answersOwedBefore (patch);
    fetch->ask ({ OwedAnswers::Kind::patch, OwedAnswers::any, patch }, fetchAnswerTimeoutMs);
    // The name ends each preset's answer, also when its dump was lost. A fetch that ended leaves
    // its question orphaned: its wait's end is no concern of a fetch started since.
    fetch->ask ({ OwedAnswers::Kind::singleName, OwedAnswers::any, patch }, fetchAnswerTimeoutMs,
                [this, asker = fetch->id()]
                {
                    if (fetch != nullptr && fetch->id() == asker)
                        fetchListener->presetsStoppedArriving();
                });
}

int TovinSynth::answersOwedBefore (int patch)
{
    // The instrument answers program changes in the order they came: the same preset's answer
    // owed to whoever asked first comes first, and its values may be older than this fetch's
    // question (the preset was stored meanwhile). A gone page's question waits behind a live
    // one's in the ledger, and another instance's is in that instance's ledger.
    const OwedAnswers::Question asked { OwedAnswers::Kind::patch, OwedAnswers::any, patch };
    const auto& open = answers.ledger().openEntries();
    const auto orphans = std::count_if (open.begin(), open.end(),
                                        [&] (const OwedAnswers::Entry& e)
                                        {
                                            return e.orphaned && e.question.kind == asked.kind &&
                                                   (e.question.slot == patch || e.question.slot == OwedAnswers::any);
                                        });
    return (int) orphans + (answers.ledger().isAskedElsewhere (asked) ? 1 : 0);
}

bool TovinSynth::isOwedBeforeTheFetchs (int patch)
{
    if (fetch == nullptr || patch != fetchAwaits || answersAhead == 0)
        return false;
    // Should the answer ahead have been lost, this is the fetch's own: asked again, its preset
    // comes again, and a slot is never filled from an answer that may be older than its question.
    --answersAhead;
    fetch->renew (fetchAnswerTimeoutMs);
    if (device != nullptr)
        device->send (juce::MidiMessage::programChange (1, patch));
    return true;
}

bool TovinSynth::isFetchs (const OwedAnswers::Match& match) const
{
    return match.belongsToAPage() && fetch != nullptr && match.askerId == fetch->id();
}

void TovinSynth::keepTransferDump (const juce::uint8* data, int size)
{
    const int number = data[6];
    // Only a whole dump of a slot the bank has is kept.
    if (number >= (int) transferDumps.size() || size - 1 - synth1PatchValueOffset < patchSize)
        return;

    auto& dump = transferDumps[(size_t) number];
    dump.clearQuick();
    for (int i = 0; i < patchSize; ++i)
        dump.add (data[synth1PatchValueOffset + i]);
}

void TovinSynth::handlePatchDump (const juce::uint8* data, int size)
{
    const auto type = data[QVT_Received_Sysex::typeOffset];
    const OwedAnswers::Question patch { OwedAnswers::Kind::patch, OwedAnswers::any, data[6] };
    const auto owedBefore = isOwedBeforeTheFetchs (data[6]);
    const auto match = owedBefore ? OwedAnswers::Match {} : answers.matchOf ({ { patch } }, type);
    if (isFetchs (match))
    {
        lastDump = { data[6], true };
        keepTransferDump (data, size);
        return;
    }
    // One past its wait: not the sound the instrument plays for this editor. A gone fetch's answer
    // is: the instrument plays each preset it is asked for, and answers the program changes sent
    // after it after it. So is another preset's while the fetch waits: the musician picked it.
    if (!owedBefore && match.isUnasked() && answers.isCopyOrLate (patch, type, true, OwedAnswers::Ended::unanswered))
        return;

    patchNumber = data[6];
    lastDump = { patchNumber, false };
    const int valueCount = juce::jmin (size - 1 - synth1PatchValueOffset, patchSize);

    for (int i = 0; i < valueCount; ++i)
    {
        const auto value = data[synth1PatchValueOffset + i];
        imageA.set (i, value);
        imageB.set (i, value);

        if (device != nullptr)
            device->notifyUiListener (juce::MidiMessage (QVT_Controller_Messages::controlChangeOnChannelOne,
                                                         QVT_Tovin_Synth_Patch_Table::patchControllers[(size_t) i],
                                                         value, 0.0),
                                      3, false);
    }
}

void TovinSynth::handlePatchName (const juce::uint8* data, int size)
{
    const int number = data[6];

    if (nameExpected)
    {
        if (device != nullptr)
            device->stateReported = true;
        nameExpected = false;
    }

    // A preset comes as its dump and then its name, whether the instrument reports the preset it
    // plays or answers a fetch: the name right after a dump goes with that dump, whatever list a
    // page awaits meanwhile. Only a name with no dump before it (one of a list, or a fetched
    // preset's whose dump was lost) meets the oldest question it fits. A list's first name cannot
    // be told from the name of a preset 0 just picked: while a list waits for its first slot, it
    // takes it.
    const auto opensAnAwaitedList =
        number == 0 && answers.ledger().awaitsNextInOrder ({ OwedAnswers::Kind::patchNames, OwedAnswers::any, 0 });
    const auto followsItsDump = dumpBefore.preset == number && (dumpBefore.fetched || !opensAnAwaitedList);
    if (followsItsDump && !dumpBefore.fetched)
        return showCurrentName (data, size);

    // A list comes sixteen names long and ends with its last name. A store's echo names no slot:
    // it takes only a name no fetch or list awaits, so a gone page's store leaves a list its names.
    const auto type = data[QVT_Received_Sysex::typeOffset];
    // A name with no dump before it is a list's whenever a list claims its slot next: one asked
    // here (a closed page's too) or by another instance on this instrument, or the copy or late
    // rest of one asked here. The fetch's own name comes right after its dump: a list's name taken
    // for it would leave its slot without values, and the preset's answer behind the list comes
    // too late for it. Only a name no list claims is the fetch's, its dump lost.
    const OwedAnswers::Question listed { OwedAnswers::Kind::patchNames, OwedAnswers::any, number };
    const auto listAwaitsIt = !followsItsDump && answers.ledger().awaitsNextInOrder (listed);
    if (!followsItsDump && fetch != nullptr && !listAwaitsIt && answers.isAskedElsewhere (listed, type))
        return;
    if (!followsItsDump && !listAwaitsIt && answers.isCopyOrLate (listed, type, number == lastTransferPatch))
        return;
    const OwedAnswers::Question single { OwedAnswers::Kind::singleName, OwedAnswers::any, number };
    const OwedAnswers::Reading fetched { single }, ofAList { listed, number == lastTransferPatch };
    auto match = followsItsDump ? answers.matchOf ({ fetched }, type)
                 : listAwaitsIt ? answers.matchOf ({ ofAList, fetched }, type)
                                : answers.matchOf ({ fetched, ofAList }, type, AnswerGate::First::question);
    if (match.isUnasked() && !followsItsDump)
        match = answers.matchOf ({ { { OwedAnswers::Kind::storedName } } }, type);
    if (isFetchs (match))
    {
        // Each name asks for the next patch of the bank; the last one ends the transfer.
        fetch->withdrawAll(); // a dump that did not come before its name
        if (number < lastTransferPatch && device != nullptr)
        {
            askForPreset (number + 1);
            device->send (juce::MidiMessage::programChange (1, number + 1));
        }
        else if (device != nullptr)
        {
            device->presetTransfer.source = device->presetTransfer.bank = -1;
        }

        fetchListener->presetFetched (number, nameIn (data, size)); // last: the page may end the transfer
        return;
    }
    if (match.belongsToAPage())
        return toEditor (data, size, match.kind == OwedAnswers::Kind::storedName ? storeEchoSource : nameListSource);
    // A gone page's list or store, a copy of a whole list, or one past its wait. A gone fetch's
    // preset is the one the instrument now plays, and so is another preset's while the fetch waits.
    if (match.met (OwedAnswers::Kind::singleName))
        return showCurrentName (data, size);
    // The list is asked in slot order: its copy comes in that order too, from the bytes of its first name.
    if (match.owner == OwedAnswers::Owner::orphan ||
        answers.isCopyOrLate ({ OwedAnswers::Kind::patchNames, OwedAnswers::any, number }, type,
                              number == lastTransferPatch) ||
        answers.isCopyOrLate (single, type, true, OwedAnswers::Ended::unanswered))
        return;

    showCurrentName (data, size);
}

void TovinSynth::showCurrentName (const juce::uint8* data, int size)
{
    if (inChainMode())
        return;

    if (data[6] == patchNumber)
        patchName = nameIn (data, size);
    toEditor (data, size, size - QVT_Received_Sysex::framingSize);
}

void TovinSynth::handleValueReport (const juce::uint8* data, int size)
{
    if (transferRunning())
    {
        toEditor (data, size, size);
        return;
    }

    lastType4Value = data[6];
    toEditor (data, size, size);

    if (device != nullptr)
        device->send (tovinSynthSysEx ({ modelId, 0x07, (juce::uint8) (patchNumber & 0x7F) }));
}

void TovinSynth::handleReport08 (const juce::uint8* data, int size)
{
    toEditor (data, size, size - QVT_Received_Sysex::framingSize);
}

void TovinSynth::handleFirmwareVersion (const juce::uint8* data, int)
{
    const int major = data[6];
    const int minor = data[7];
    const int number = device != nullptr ? device->deviceIndex : -1;
    juce::Logger::writeToLog ("[TovinSynth] " + juce::String (number) +
                              " - Tovin Synth Firmware Version: " + juce::String (major) + "." + juce::String (minor));

    if (data[4] == modelId)
        firmwareVersion = juce::String (major) + "." + juce::String (minor);
}

void TovinSynth::handleMidiChannel (const juce::uint8* data, int size)
{
    const int channel = data[6];
    if (channel < 1 || channel > 16)
    {
        juce::Logger::writeToLog ("[TovinSynth] MIDI channel report out of range: " + juce::String (channel));
        return;
    }

    if (device != nullptr)
    {
        device->midiChannel = channel;
        device->notifyUiListener (juce::MidiMessage (data, size, 0.0), size - QVT_Received_Sysex::framingSize, false);
    }

    if (inChainMode())
        TovinPolySynth::getInstance()->setChainMidiChannel (channel);
}

void TovinSynth::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    auto* chain = TovinPolySynth::getInstance();
    if (tree != discovery || chain == nullptr)
        return;

    if (property == QVT_Tree_Ids::legacyPolyMaster && tree[property].toString() == "True")
        chain->setChainPatch (imageA);
    else if (property == QVT_Tree_Ids::stable)
        chain->syncChain();
}

std::unique_ptr<MidiDeviceState> createTovinSynthState (MidiDevice& device, const juce::String& displayName,
                                                        juce::ValueTree tree)
{
    return std::make_unique<TovinSynth> (device, displayName, tree);
}
