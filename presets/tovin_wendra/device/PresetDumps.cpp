/*
 * Builds the SysEx message that sends one patch to a bank and slot, each value cut to seven bits.
 */
#include "presets/tovin_wendra/device/PresetDumps.h"

#include "core/shared/QVT_Sysex_Helpers.h"

juce::MidiMessage makeCurrentPatchDump (int modelId, int bank, int slot, const juce::Array<juce::uint8>& patch)
{
    juce::Array<juce::uint8> body;
    QVT_Shared::writeSysExHeader (body, modelId);
    body.addArray ({ (juce::uint8) 0x02, (juce::uint8) (bank & 0x7F), (juce::uint8) (slot & 0x7F) });
    for (const auto byte : patch)
        body.add (byte & 0x7F);
    // `createSysExMessage` adds F0 and F7 itself, so `body` must not contain them.
    return juce::MidiMessage::createSysExMessage (body.getRawDataPointer(), body.size());
}
