// Feeds the version readers what the update server sends: the input as a firmware version file,
// whose version is then compared with installed ones as the updater and the update checker do, and
// as the application-version text, compared with running versions as the application updater
// does. Comparisons must order consistently: a version equals itself, and swapping the
// sides turns the answer round.

#include "FuzzHarness.h"
#include "updates/server/QVT_Version_Numbers.h"

namespace
{
// An instrument that reports no version yet, and versions as instruments report them.
const juce::StringArray installedFirmware { "-", "1.0", "2.7", "1.12", "3-0" };
const juce::StringArray runningApplication { "2.8.7", "2.8", "10.0.1" };

void requireConsistentApplicationOrder (const juce::String& a, const juce::String& b)
{
    const auto forward = QVT_Version_Numbers::compareApplicationVersions (a, b);
    const auto backward = QVT_Version_Numbers::compareApplicationVersions (b, a);
    Fuzz::require ((forward > 0) == (backward < 0) && (forward == 0) == (backward == 0),
                   "application versions order the same both ways round");
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, size_t size)
{
    static Fuzz::Process process;

    const juce::MemoryBlock file (data, size);
    const auto newest = QVT_Version_Numbers::readVersionFile (file);

    if (newest.isNotEmpty())
    {
        Fuzz::require (!QVT_Version_Numbers::isOlderFirmware (newest, newest), "a firmware is not older than itself");

        for (const auto& installed : installedFirmware)
            Fuzz::require (!(QVT_Version_Numbers::isOlderFirmware (installed, newest) &&
                             QVT_Version_Numbers::isOlderFirmware (newest, installed)),
                           "of two firmware versions at most one is older");
    }

    const auto latestApplication = juce::String::createStringFromData (data, (int) size).trim();
    Fuzz::require (QVT_Version_Numbers::compareApplicationVersions (latestApplication, latestApplication) == 0,
                   "an application version equals itself");

    for (const auto& running : runningApplication)
        requireConsistentApplicationOrder (latestApplication, running);

    return 0;
}
