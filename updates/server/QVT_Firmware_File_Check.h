#pragma once

#include <juce_core/juce_core.h>

/** Whether a downloaded firmware file may be sent to an instrument at all. */
namespace QVT_Firmware_File_Check
{
/** The file's structure, checked with the same splitting that later sends it: only SysEx messages,
    each F0 ... F7 within the size limit, no byte above 0x7F inside a message and nothing after the
    last F7. Returns 0 (`QVT_Result::ok`) for a file that may be sent, otherwise the split's error
    code. The messages' content is not looked at: they go to the instrument unchanged. */
int check (const juce::MemoryBlock& file);
} // namespace QVT_Firmware_File_Check
