/*
 * Sorts the instrument's SysEx messages by type byte and turns them into kept state, editor
 * notifications and, while a bank fetch runs, stored presets. Dumps and names first pass through
 * `presets`, which decides whose answer they are, so a fetched preset leaves the current images
 * alone. A fetch runs as a loop: a preset is asked for, its dump is kept, and its name asks for
 * the next one. The handle is held weakly, so `device` is tested before it is used.
 */
#include "instruments/tovin/synth1/TovinSynth.h"

#include "core/midi/QVT_Message_Numbers.h"
#include "core/shared/QVT_Controller_Messages.h"
#include "core/trees/QVT_Tree_Ids.h"
#include "instruments/decoding/QVT_Received_Sysex.h"
#include "instruments/decoding/QVT_Tovin_Synth_Patch_Table.h"
#include "instruments/polychain/TovinPolySynth.h"

#include <algorithm>

namespace
{
constexpr int synth1PatchValueOffset = 7;

/** The characters of a name report, between its number and the closing F7. */
juce::String nameIn (const juce::uint8* data, int size)
{
    juce::String name;
    for (int i = 7; i < size - 1; ++i)
        name += (juce::juce_wchar) data[i];
    return name;
}

// Frames `body` with the start byte, the manufacturer id and the end byte. The MidiMessage copies
// the bytes, so the local array may go. SysEx data bytes have seven bits, so callers keep each
// body value below 0x80.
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

// One message type `handleSysEx` understands: a message reaches `handle` only when its type
// matches and it passes the form check with `minSize`, so handlers read their fixed bytes without
// checking the size again.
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
    // A ValueTree keeps its listeners in the object they were added to, not in the shared data, so
    // the listener hangs on the member, which lives as long as this unit.
    discovery.addListener (this);
    // Both images hold 32 zeros from the start, so `set` replaces entries in place and the chain
    // gets a full-length patch even before the first dump.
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
        presets.presetMessageArrives();
    // The ledger keeps an answer's bytes: a list's copy is told from the instrument's own name by them.
    const auto read = answers.reading (message);

    for (const auto& row : rows)
        if (row.type == type)
            if (QVT_Received_Sysex::isWellFormed (data, size, row.minSize, row.type))
                (this->*(row.handle)) (data, size);
}

// `kind` is either a number derived from the message length or one of the two named sources, by
// which the editor can tell a list's name or a store's echo from the current one.
void TovinSynth::toEditor (const juce::uint8* data, int size, int kind)
{
    if (device != nullptr)
        device->notifyUiListener (juce::MidiMessage (data, size, 0.0), kind, false);
}

const juce::Array<juce::int16>& TovinSynth::getTransferDump (int patch) const
{
    // The result is a reference, so a patch number out of range needs an empty array that outlives
    // the call.
    static const juce::Array<juce::int16> none;
    return patch >= 0 && patch < (int) transferDumps.size() ? transferDumps[(size_t) patch] : none;
}

long TovinSynth::getTransferDumpNumber (int patch) const
{
    return patch >= 0 && patch < (int) transferDumpNumbers.size() ? transferDumpNumbers[(size_t) patch]
                                                                  : QVT_Message_Numbers::none;
}

void TovinSynth::clearTransferDumps()
{
    for (auto& dump : transferDumps)
        dump.clear();
    transferDumpNumbers.fill (QVT_Message_Numbers::none);
}

void TovinSynth::startBankTransfer (int bank, int source, BankFetchListener& listener)
{
    clearTransferDumps();
    if (device == nullptr)
        return;

    fetchListener = &listener;
    // `fetchBegins` comes before `ask`, which needs the asker it creates. The callback reads
    // `fetchListener` when the wait ends; `fetchEnds` drops the callback before that pointer is
    // cleared.
    presets.fetchBegins (fetchAnswerTimeoutMs, [this] { fetchListener->presetsStoppedArriving(); });
    // This only enters the question for preset 0; no program change is sent here, unlike in
    // `askForPreset`.
    presets.ask (0);

    auto& transfer = device->presetTransfer;
    transfer.active = true;
    transfer.model = modelId;
    transfer.bank = bank;
    transfer.source = source;
}

void TovinSynth::endBankTransfer()
{
    presets.fetchEnds();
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
    // The question is entered before the program change goes out, so the answers already owed for
    // this preset are counted ahead of it.
    presets.ask (patch);
    if (device != nullptr)
        device->send (juce::MidiMessage::programChange (1, patch));
}

void TovinSynth::keepTransferDump (const juce::uint8* data, int size)
{
    const int number = data[6];
    // Only a whole dump of a slot the bank has is kept.
    if (number >= (int) transferDumps.size() || size - 1 - synth1PatchValueOffset < patchSize)
        return;

    // A whole dump has at least 40 bytes: 7 before the values, 32 values and the closing byte. A
    // shorter one leaves the slot as it was.
    transferDumpNumbers[(size_t) number] = QVT_Message_Numbers::handedOut();
    auto& dump = transferDumps[(size_t) number];
    dump.clearQuick();
    for (int i = 0; i < patchSize; ++i)
        dump.add (data[synth1PatchValueOffset + i]);
}

// Only a dump that is current, or owed to an earlier asker, reaches the images. If a pick of
// preset 5 is still owed when the fetch asks for 5, the first dump of 5 updates the images and 5
// is asked for again; the next one fills slot 5.
void TovinSynth::handlePatchDump (const juce::uint8* data, int size)
{
    switch (presets.readDump (data[6], data[QVT_Received_Sysex::typeOffset]))
    {
        case TovinSynthPresetReports::DumpIs::theFetchs:
            return keepTransferDump (data, size);
        case TovinSynthPresetReports::DumpIs::late:
            return;
        case TovinSynthPresetReports::DumpIs::anEarlierAskers:
            // It fills no slot; asked again, the preset comes after the fetch's question.
            if (device != nullptr)
                device->send (juce::MidiMessage::programChange (1, data[6]));
            break;
        case TovinSynthPresetReports::DumpIs::current:
            break;
    }

    patchNumber = data[6];
    // A dump with fewer than 32 values changes only the leading parameters; the others keep their
    // old values. Bytes beyond the 32nd value are ignored.
    const int valueCount = juce::jmin (size - 1 - synth1PatchValueOffset, patchSize);

    for (int i = 0; i < valueCount; ++i)
    {
        const auto value = data[synth1PatchValueOffset + i];
        imageA.set (i, value);
        imageB.set (i, value);

        // The editor gets one control change per value: the byte at index 9 is value 2 and goes
        // out under the table's third controller. The 3 is the length of such a message.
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

    // The first name after `nameExpected` was set marks the state as reported, whoever the name
    // turns out to belong to.
    if (nameExpected)
    {
        if (device != nullptr)
            device->stateReported = true;
        nameExpected = false;
    }

    switch (presets.readName (number, data[QVT_Received_Sysex::typeOffset]))
    {
        // This result comes only while a fetch runs, so `fetchListener` is set. After the last
        // preset the source and bank are cleared, but `active` stays true until `endBankTransfer`.
        case TovinSynthPresetReports::NameIs::theFetchs:
            // Each name asks for the next patch of the bank; the last one ends the transfer.
            if (number < TovinSynthPresetReports::lastPreset)
                askForPreset (number + 1);
            else if (device != nullptr)
                device->presetTransfer.source = device->presetTransfer.bank = -1;
            fetchListener->presetFetched (number, nameIn (data, size)); // last: the page may end the transfer
            return;
        case TovinSynthPresetReports::NameIs::aListsName:
            return toEditor (data, size, nameListSource);
        case TovinSynthPresetReports::NameIs::aStoresEcho:
            return toEditor (data, size, storeEchoSource);
        case TovinSynthPresetReports::NameIs::current:
            return showCurrentName (data, size);
        case TovinSynthPresetReports::NameIs::nobodys:
            return;
    }
}

void TovinSynth::showCurrentName (const juce::uint8* data, int size)
{
    if (inChainMode())
        return;

    // The name is kept only if it belongs to the patch whose dump was decoded last; the editor is
    // shown it either way. In chain mode neither happens.
    if (data[6] == patchNumber)
        patchName = nameIn (data, size);
    toEditor (data, size, size - QVT_Received_Sysex::framingSize);
}

// While a transfer runs the report is only passed on: nothing is kept, and no message is sent in
// between the fetch's program changes.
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

    // Versions are logged whatever the model byte says, but kept only for this model. Bytes 2 and
    // 5 give "2.5".
    if (data[4] == modelId)
        firmwareVersion = juce::String (major) + "." + juce::String (minor);
}

void TovinSynth::handleMidiChannel (const juce::uint8* data, int size)
{
    const int channel = data[6];
    // Channels are counted from 1, so 0 and 17 are logged and dropped before they reach the
    // handle, the editor or the chain.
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
    // A listener also hears changes in the children of its tree, so only those of the `Discovery`
    // node itself count.
    if (tree != discovery || chain == nullptr)
        return;

    // The comparison is with the text "True"; a boolean true would read as "1" and not match. For
    // `stable`, a change to whatever value syncs the chain.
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
