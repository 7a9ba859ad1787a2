/*
 * Connects the shared preset page to one instrument and its local patch files. The base page
 * decides when something happens and calls these overrides. Local banks, names and patches go to
 * localFiles, while MIDI, timers, the clock and the name label go through the frame. There is one
 * kind of preset here, so the kind arguments are ignored. Whatever needs the instrument's state
 * asks state() and has an answer ready for null.
 */
#include "presets/tovin_synth2/TovinSynth2PresetSection.h"

#include <BinaryData.h>

#include "frames/TovinWendraFrames.h"
#include "instruments/tovin/state/TovinSynth2.h"
#include "library/device/LocalTovinSynth2FileManager.h"
#include "presets/tovin_wendra/device/PresetDumps.h"

namespace
{
std::vector<PresetAreaSpec> tovinSynth2Areas()
{
    // The values are matched to PresetAreaSpec's fields by position, so their order must follow
    // that struct. The single entry is kind 0.
    return { { "TSTWO",
               "PATCH",
               8,
               8,
               3,
               32,
               false,
               false,
               true,
               0,
               6,
               "Delete Local Patch Bank",
               "patch",
               "Clear Toolbox Patch Slots",
               "patch",
               { "Cancel", "Clear" },
               true } };
}
} // namespace

TovinSynth2PresetSection::TovinSynth2PresetSection (TovinSynth2Section& owner, int)
    : TovinWendraPresetPage (tovinSynth2Areas(), TovinAppLayoutHelper::getInstance()->tovinSynth2LookAndFeel,
                             BinaryData::tovin2LOGO_svg, BinaryData::tovin2LOGO_svgSize,
                             tovinSynth2ButtonAccent.accent(), "SYNTH")
    , frame (owner)
    , localFiles (LocalTovinSynth2FileManager::open (PresetLibraryLocation::get()))
{
    setName ("PRESETS");
    wordmarkInset = 0.1;
    // Runs in this body, not in the base constructor: by now frame and localFiles are set and
    // virtual calls reach this class's overrides.
    build();
}

// Work ends here, while the overrides and the members they use still exist; in the base destructor
// virtual calls would no longer reach this class.
TovinSynth2PresetSection::~TovinSynth2PresetSection() { endWork(); }

TovinSynth2* TovinSynth2PresetSection::state() const
{
    auto* device = frame.getMidiDevice();
    // Null without a device, and also when the device's state is of another type.
    return device != nullptr ? dynamic_cast<TovinSynth2*> (device->getState()) : nullptr;
}

int TovinSynth2PresetSection::patchSize() const { return ToolboxContents::tovinSynth2PatchSize; }
int TovinSynth2PresetSection::localBankCount (int) const { return localFiles->getNumBanks(); }
juce::StringArray TovinSynth2PresetSection::localNames (int, int bank) const
{
    return localFiles->getPatchNames (bank);
}
void TovinSynth2PresetSection::addLocalBank (int) { localFiles->addBank(); }
void TovinSynth2PresetSection::deleteLocalBank (int, int bank) { localFiles->deleteBank (bank); }

LocalRecordBanks& TovinSynth2PresetSection::localBanksOf (int) { return localFiles->getPatchBanks(); }

std::pair<int, int> TovinSynth2PresetSection::currentItem (int) const
{
    const auto* synth = state();
    // Without an instrument state the current item is bank 0, slot 0.
    return synth != nullptr ? std::make_pair (synth->patchBank, synth->patchSlot) : std::make_pair (0, 0);
}

void TovinSynth2PresetSection::selectOnInstrument (int, int number)
{
    // JUCE counts channels from 1 but programs from 0, so number 0 selects the first program.
    frame.sendMidi (TovinWendraRouting::Bit::preset, juce::MidiMessage::programChange (1, number));
}

void TovinSynth2PresetSection::loadLocal (int, int bank, int slot)
{
    juce::Array<juce::uint8> patch;
    localFiles->getPatch (bank, slot, patch);
    // Fixes the length before the dump is made: a shorter patch is filled up with zeros, a longer
    // one cut.
    patch.resize (ToolboxContents::tovinSynth2PatchSize);

    const auto [currentBank, currentSlot] = currentItem (0);
    // The dump carries the instrument's current position, not the local one. Loading local bank 5,
    // slot 2 while the instrument is on bank 1, slot 3 sends 1 and 3.
    frame.sendMidi (TovinWendraRouting::Bit::preset, makeCurrentPatchDump (0x68, currentBank, currentSlot, patch));

    frame.setPatchNameLabel (localFiles->getPatchName (bank, slot));
    // The pages get the same resized bytes as the instrument, so the editor shows what was sent.
    frame.loadPatchIntoPages (patch);
}

void TovinSynth2PresetSection::requestNames (int, int bank) { frame.requestBank (bank); }

//==============================================================================
QVT_Timer_Source& TovinSynth2PresetSection::transferTimers() { return frame.getTimers(); }

void TovinSynth2PresetSection::readLocal (int, int bank, int slot, juce::Array<juce::uint8>& data, juce::String& name)
{
    // Hands the data over as the file manager gives it, without the resizing loadLocal does.
    localFiles->getPatch (bank, slot, data);
    name = localFiles->getPatchName (bank, slot);
}

void TovinSynth2PresetSection::writeLocal (int, int bank, int slot, const juce::Array<juce::uint8>& data,
                                           const juce::String& name)
{
    localFiles->setPatch (bank, slot, data, name);
}

void TovinSynth2PresetSection::renameLocal (int, int bank, int slot, const juce::String& name)
{
    localFiles->setPatchName (bank, slot, name);
}

void TovinSynth2PresetSection::showNameOnFrame (int, const juce::String& name) { frame.setPatchNameLabel (name); }

void TovinSynth2PresetSection::sendToInstrument (const juce::MidiMessage& message)
{
    frame.sendMidi (TovinWendraRouting::Bit::preset, message);
}

void TovinSynth2PresetSection::pauseOnDeviceClock (int milliseconds) { frame.getClock().sleepMs (milliseconds); }

bool TovinSynth2PresetSection::instrumentPassesOnAnAnswer() const
{
    const auto* synth = state();
    // With no instrument state nothing is being passed on, so the answer is false.
    return synth != nullptr && synth->passingOnAnAnswer();
}

OwedAnswers* TovinSynth2PresetSection::instrumentLedger()
{
    auto* synth = state();
    // Null without an instrument state, so callers must check before using the ledger.
    return synth != nullptr ? synth->owedAnswers() : nullptr;
}

void TovinSynth2PresetSection::setFrameEnabled (bool enabled) { frame.setEnabled (enabled); }
