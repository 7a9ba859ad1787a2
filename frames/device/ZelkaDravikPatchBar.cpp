/*
 * Does the arithmetic and text handling behind the patch bar and builds its SysEx messages,
 * keeping no state between calls. A patch number is treated as one running count, bank times 100
 * plus slot, for both stepping and display.
 */
#include "frames/device/ZelkaDravikPatchBar.h"

#include "core/devices/QVT_Velto_Messages.h"

namespace ZelkaDravikPatchBar
{
namespace
{
constexpr int initType = 0x1C;
constexpr int randomType = 0x64;
constexpr int saveType = 0x08;
constexpr int saveToSlot = 0x41;
constexpr int patchBarPlayType = 0x24;
} // namespace

int lastBank (bool fiveS) { return fiveS ? 2 : 4; }

PatchNumber stepped (PatchNumber number, int direction, int lastBankNumber)
{
    const auto banks = lastBankNumber + 1;
    const auto total = banks * slotsPerBank;
    // Adding the total before the second remainder keeps a step back from zero positive: with 500
    // patches, -1 becomes 499, which is bank 4, slot 99.
    const auto position = ((number.bank * slotsPerBank + number.slot + direction) % total + total) % total;
    return { position / slotsPerBank, position % slotsPerBank };
}

juce::String numberText (PatchNumber number)
{
    return juce::String (number.bank * slotsPerBank + number.slot).paddedLeft ('0', 3);
}

juce::String cleanedName (const juce::String& typed)
{
    juce::String kept;
    for (const auto character : typed)
        if (character >= 1 && character <= 127)
            kept += juce::String::charToString (character);

    // Cutting after the filter means dropped characters do not use up the 16 places.
    return kept.substring (0, maxNameLength);
}

juce::String renumbered (const juce::String& name, int slot)
{
    if (!name.contains ("Init Patch") && !name.contains ("User Patch"))
        return name;

    // The last space is kept, so "Init Patch 007" going to slot 12 becomes "Init Patch 012".
    return name.upToLastOccurrenceOf (" ", true, false) + juce::String (slot).paddedLeft ('0', 3);
}

juce::MidiMessage initMessage (int modelId) { return QVT_Velto_Messages::makeFrame (modelId, { initType, 0 }); }

juce::MidiMessage randomMessage (int modelId) { return QVT_Velto_Messages::makeFrame (modelId, { randomType, 0 }); }

juce::MidiMessage playMessage (int modelId, bool playing)
{
    return QVT_Velto_Messages::makeFrame (modelId, { patchBarPlayType, playing ? 1 : 0 });
}

juce::MidiMessage saveMessage (int modelId, PatchNumber number, const juce::String& name)
{
    juce::Array<int> payload { saveType, saveToSlot, number.bank, number.slot };
    const auto bytes = name.toRawUTF8();
    // The length is in bytes; a name from cleanedName has one byte per character, so the 16-byte
    // limit cannot split one.
    const auto length = (int) name.getNumBytesAsUTF8();
    for (int i = 0; i < maxNameLength; ++i)
        payload.add (i < length ? (juce::uint8) bytes[i] : 0);

    return QVT_Velto_Messages::makeFrame (modelId, payload);
}
} // namespace ZelkaDravikPatchBar
