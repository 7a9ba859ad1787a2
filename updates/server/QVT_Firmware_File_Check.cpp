/*
 * Runs the file through the SysEx splitter and returns its result code, dropping the split
 * messages.
 */
#include "updates/server/QVT_Firmware_File_Check.h"

#include "core/shared/QVT_Sysex_Helpers.h"

namespace QVT_Firmware_File_Check
{
int check (const juce::MemoryBlock& file)
{
    juce::Array<juce::MidiMessage> messages;
    return QVT_Shared::splitSysExMessages (file, messages);
}
} // namespace QVT_Firmware_File_Check
