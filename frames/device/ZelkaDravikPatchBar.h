#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

/** The rules of the Zelka and Dravik patch bar and transport, without a screen: stepping through
    the instrument's patches, the name a patch is saved under, and the SysEx messages of "Init",
    "Rand", "Save" and "Play". */
namespace ZelkaDravikPatchBar
{
inline constexpr int slotsPerBank = 100;
/** The instruments keep 16 characters of a name; the sequence preset editor cuts to the same. */
inline constexpr int maxNameLength = 16;

struct PatchNumber
{
    int bank = 0, slot = 0;
    bool operator== (const PatchNumber& other) const { return bank == other.bank && slot == other.slot; }
};

/** The last bank: 4 on the 8 models, 2 on the 5S models. */
int lastBank (bool fiveS);

/** One slot on (+1) or back (-1), wrapping through every bank: past the last slot of the last
    bank comes slot 0 of bank 0, and before slot 0 of bank 0 the last slot of the last bank. */
PatchNumber stepped (PatchNumber number, int direction, int lastBankNumber);

/** Bank digit, then the slot with two digits: "105" is bank 1, slot 5. */
juce::String numberText (PatchNumber number);

/** A typed name as the instrument can take it: characters of codes 1-127 only, at most 16. */
juce::String cleanedName (const juce::String& typed);

/** A factory name ("Init Patch ..." or "User Patch ...") follows the slot it goes to: everything
    after its last space becomes the slot in three digits. Other names come back unchanged. */
juce::String renumbered (const juce::String& name, int slot);

juce::MidiMessage initMessage (int modelId);
juce::MidiMessage randomMessage (int modelId);
juce::MidiMessage playMessage (int modelId, bool playing);
/** Type 0x08 0x41, bank, slot and 16 name bytes (zeros after the name): 26 bytes in all. */
juce::MidiMessage saveMessage (int modelId, PatchNumber number, const juce::String& name);
} // namespace ZelkaDravikPatchBar
