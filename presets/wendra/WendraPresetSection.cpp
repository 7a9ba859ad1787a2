/*
 * Fits the shared preset page to the Wendra by answering its calls from three places: the local
 * library files, the frame and the instrument's state object. In the methods that take a `kind`,
 * `patches` picks the patch side and any other value the sequence side. The state is looked up
 * through the frame on each call and may be missing, so the methods that use it have an answer for
 * null. Loading a local item sends it to the instrument and also updates the editor from the same
 * bytes, without reading them back.
 */
#include "presets/wendra/WendraPresetSection.h"

#include <BinaryData.h>

#include "core/shared/QVT_Controller_Messages.h"
#include "frames/TovinWendraFrames.h"
#include "instruments/wendra/state/Wendra.h"
#include "library/device/LocalWendraFileManager.h"
#include "pages/device/TovinWendraSoundCodes.h"
#include "presets/tovin_wendra/device/PresetDumps.h"

namespace
{
constexpr int wendraSlotsPerBank = 16;
// Step data comes first in a sequence and the settings follow: 1536 + 270 = 1806, which is
// ToolboxContents::sequenceSize.
constexpr int stepBytes = 1536;
constexpr int settingsBytes = 270;

std::vector<PresetAreaSpec> wendraAreas()
{
    const juce::StringArray clearButtons { "Clear", "Cancel" };
    return {
        { "WENDRA", "PATCH", 8, wendraSlotsPerBank, 3, 32, true, true, true, 0, 7, "Delete Local Patch Bank", "patch",
          "Clear Toolbox Patch Slots", "patch", clearButtons },
        { "WENDRA", "SEQ", 4, wendraSlotsPerBank, 2, 16, false, false, false, 1, 8, "Delete Local Sequence Bank",
          "sequence", "Clear Toolbox Seq Slots", "sequence", clearButtons },
    };
}
} // namespace

WendraPresetSection::WendraPresetSection (WendraSection& owner, int)
    : TovinWendraPresetPage (wendraAreas(), TovinAppLayoutHelper::getInstance()->wendraLookAndFeel,
                             BinaryData::wendralogo_svg, BinaryData::wendralogo_svgSize, wendraButtonAccent.accent(),
                             "WENDRA")
    , frame (owner)
    , localFiles (LocalWendraFileManager::open (PresetLibraryLocation::get()))
{
    setName ("PRESETS");
    // Called in the constructor's body, where `frame` and `localFiles` are set and virtual calls
    // reach this class's overrides; in the base constructor neither would hold.
    build();
}

// Ended here and not left to the base destructor, where the overrides and `localFiles` would
// already be gone.
WendraPresetSection::~WendraPresetSection() { endWork(); }

Wendra* WendraPresetSection::state() const
{
    auto* device = frame.getMidiDevice();
    // Null without a device and also when the device's state is of another type. Callers have to
    // check the result each time and should not keep it.
    return device != nullptr ? dynamic_cast<Wendra*> (device->getState()) : nullptr;
}

int WendraPresetSection::patchSize() const { return Wendra::patchDataSize; }

int WendraPresetSection::localBankCount (int kind) const
{
    return kind == patches ? localFiles->getNumPatchBanks() : localFiles->getNumSequenceBanks();
}

juce::StringArray WendraPresetSection::localNames (int kind, int bank) const
{
    return kind == patches ? localFiles->getPatchNames (bank) : localFiles->getSequenceNames (bank);
}

void WendraPresetSection::addLocalBank (int kind)
{
    if (kind == patches)
        localFiles->addPatchBank();
    else
        localFiles->addSequenceBank();
}

void WendraPresetSection::deleteLocalBank (int kind, int bank)
{
    if (kind == patches)
        localFiles->deletePatchBank (bank);
    else
        localFiles->deleteSequenceBank (bank);
}

LocalRecordBanks& WendraPresetSection::localBanksOf (int kind)
{
    return kind == patches ? localFiles->getPatchBanks() : localFiles->getSequenceBanks();
}

std::pair<int, int> WendraPresetSection::currentItem (int kind) const
{
    const auto* wendra = state();
    // Without an instrument the answer is bank 0, slot 0, which a caller cannot tell from that
    // slot being the current one.
    if (wendra == nullptr)
        return { 0, 0 };
    return kind == patches ? std::make_pair (wendra->patchBank, wendra->patchSlot)
                           : std::make_pair (wendra->sequenceBank, wendra->sequenceSlot);
}

void WendraPresetSection::selectOnInstrument (int kind, int number)
{
    frame.sendMidi (TovinWendraRouting::Bit::preset,
                    kind == patches
                        ? juce::MidiMessage::programChange (1, number)
                        : juce::MidiMessage::controllerEvent (1, TovinWendraSoundCodes::Cc::sequenceSelect, number));
}

void WendraPresetSection::loadLocal (int kind, int bank, int slot)
{
    if (kind == sequences)
        return loadLocalSequence (bank, slot);

    juce::Array<juce::uint8> patch;
    localFiles->getPatch (bank, slot, patch);
    // The dump and the pages get a full-length patch: missing bytes become 0 and surplus ones are
    // cut. Only this call's array changes, not the library.
    patch.resize (Wendra::patchDataSize);

    // The local patch becomes the instrument's current one.
    const auto [currentBank, currentSlot] = currentItem (patches);
    // The dump is addressed to the slot the instrument is on now, not to the local bank and slot
    // the patch came from.
    frame.sendMidi (TovinWendraRouting::Bit::preset,
                    makeCurrentPatchDump (Wendra::modelId, currentBank, currentSlot, patch));

    frame.setPatchNameLabel (localFiles->getPatchName (bank, slot));
    frame.loadPatchIntoPages (patch);
}

void WendraPresetSection::loadLocalSequence (int bank, int slot)
{
    auto* wendra = state();
    if (wendra == nullptr)
        return;

    juce::Array<juce::uint8> sequence;
    localFiles->getSequence (bank, slot, sequence);
    // Brought to 1806 bytes before the upload, so the settings copied below are there even if the
    // stored sequence was shorter.
    sequence.resize (ToolboxContents::sequenceSize);

    // A refused upload sends nothing and shows nothing as sent; the user may click again.
    if (!wendra->startSequenceUpload (sequence, wendra->sequenceBank * wendraSlotsPerBank + wendra->sequenceSlot))
    {
        juce::Logger::writeToLog ("[WendraPresetSection] sequence upload refused: another one is running");
        return;
    }

    wendra->sequenceSettings.resize (settingsBytes + 1);
    // Settings byte i sits at 1536 + i, so the last one read is 1805, the final byte of the
    // sequence. They are stored before the messages below, so a page that reads them on the notice
    // gets the new ones.
    for (int i = 0; i < settingsBytes; ++i)
        wendra->sequenceSettings.set (i, sequence[stepBytes + i]);

    // The editor's pages take the sequence as arrived: record off, then the NRPN notice.
    namespace Codes = TovinWendraSoundCodes;
    // These go in through receiveMidi(), as if they had come from the instrument; they are for the
    // editor and are not sent out with sendMidi().
    frame.receiveMidi (QVT_Controller_Messages::controlChange (1, Codes::Cc::record, 0), UiSection::valueSource);
    for (const auto& message :
         QVT_Controller_Messages::nrpn (1, { Codes::Nrpn::rowSteps, Codes::Nrpn::sequenceNoticeLsb, 0, 1 }))
        frame.receiveMidi (message, UiSection::valueSource);

    frame.setSequenceNameLabel (localFiles->getSequenceName (bank, slot));
}

void WendraPresetSection::requestNames (int kind, int bank)
{
    // The frame has a separate request for each kind: requestPresetNames() is the one used for
    // sequences, despite its general name.
    if (kind == patches)
        frame.requestBank (bank);
    else
        frame.requestPresetNames (bank);
}

//==============================================================================
QVT_Timer_Source& WendraPresetSection::transferTimers() { return frame.getTimers(); }

void WendraPresetSection::readLocal (int kind, int bank, int slot, juce::Array<juce::uint8>& data, juce::String& name)
{
    if (kind == patches)
    {
        localFiles->getPatch (bank, slot, data);
        name = localFiles->getPatchName (bank, slot);
    }
    else
    {
        localFiles->getSequence (bank, slot, data);
        name = localFiles->getSequenceName (bank, slot);
    }
}

void WendraPresetSection::writeLocal (int kind, int bank, int slot, const juce::Array<juce::uint8>& data,
                                      const juce::String& name)
{
    // Data and name are stored in one call, so a moved item does not keep the name of the one it
    // replaces.
    if (kind == patches)
        localFiles->setPatch (bank, slot, data, name);
    else
        localFiles->setSequence (bank, slot, data, name);
}

void WendraPresetSection::renameLocal (int kind, int bank, int slot, const juce::String& name)
{
    if (kind == patches)
        localFiles->setPatchName (bank, slot, name);
    else
        localFiles->setSequenceName (bank, slot, name);
}

void WendraPresetSection::showNameOnFrame (int kind, const juce::String& name)
{
    if (kind == patches)
        frame.setPatchNameLabel (name);
    else
        frame.setSequenceNameLabel (name);
}

void WendraPresetSection::sendToInstrument (const juce::MidiMessage& message)
{
    frame.sendMidi (TovinWendraRouting::Bit::preset, message);
}

// Sent without the preset routing bit that sendToInstrument() passes along.
void WendraPresetSection::sendNameToInstrument (const juce::MidiMessage& message) { frame.sendMidi (message); }

// MoveModel::wendra has pauseBeforeData off, so a transfer queue using that model does not ask for
// this pause.
void WendraPresetSection::pauseOnDeviceClock (int milliseconds) { frame.getClock().sleepMs (milliseconds); }

bool WendraPresetSection::instrumentPassesOnAnAnswer() const
{
    const auto* wendra = state();
    return wendra != nullptr && wendra->passingOnAnAnswer();
}

OwedAnswers* WendraPresetSection::instrumentLedger()
{
    auto* wendra = state();
    // Null when there is no instrument. A read that finds no ledger is timed by the transfer
    // queue's own timer instead.
    return wendra != nullptr ? wendra->owedAnswers() : nullptr;
}

void WendraPresetSection::setFrameEnabled (bool enabled) { frame.setEnabled (enabled); }

bool WendraPresetSection::uploadSequence (const juce::Array<juce::uint8>& data, int number)
{
    auto* wendra = state();
    // False both for a missing instrument and for a refused upload; the transfer queue ends with
    // "Operation Failed" in either case.
    return wendra != nullptr && wendra->startSequenceUpload (data, number);
}

bool WendraPresetSection::isSequenceUploading() const
{
    const auto* wendra = state();
    // An instrument that disappears during an upload counts as no longer uploading, so the
    // transfer queue stops polling and its 2000 ms wait for the acknowledgement can end the
    // transfer.
    return wendra != nullptr && wendra->isUploading();
}

void WendraPresetSection::receivedSequence (juce::Array<juce::uint8>& notes, juce::Array<juce::uint8>& settings)
{
    // Without a state object both arrays are left as the caller passed them.
    if (const auto* wendra = state())
    {
        notes = wendra->answeredSequenceNotes();
        settings = wendra->answeredSequenceSettings();
    }
}
