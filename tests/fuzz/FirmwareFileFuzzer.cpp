// Feeds the firmware-file structure check a downloaded file's bytes. A file it passes must be what
// it promises, walked here independently: SysEx messages one after another, each F0 ... F7 of at
// most 256 bytes, nothing above 0x7F inside and nothing after the last; a file it refuses must get
// one of its two refusal codes.

#include "FuzzHarness.h"
#include "core/shared/QVT_Sysex_Helpers.h"
#include "updates/server/QVT_Firmware_File_Check.h"

namespace
{
constexpr size_t longestMessage = 256;

bool isRunOfWholeSysEx (const std::uint8_t* data, size_t size)
{
    if (size == 0)
        return false;

    for (size_t start = 0; start < size;)
    {
        if (data[start] != 0xF0)
            return false;

        auto end = start + 1;

        while (end < size && data[end] <= 0x7F)
            ++end;

        if (end == size || data[end] != 0xF7 || end - start + 1 > longestMessage)
            return false;

        start = end + 1;
    }

    return true;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, size_t size)
{
    static Fuzz::Process process;

    const auto code = QVT_Firmware_File_Check::check (juce::MemoryBlock (data, size));

    Fuzz::require (code == QVT_Result::ok || code == QVT_Result::noCompleteMessage ||
                       code == QVT_Result::malformedSysExFile,
                   "the check answers ok or one of its refusals");
    Fuzz::require ((code == QVT_Result::ok) == isRunOfWholeSysEx (data, size),
                   "the check passes exactly the files that are whole SysEx messages one after another");
    return 0;
}
