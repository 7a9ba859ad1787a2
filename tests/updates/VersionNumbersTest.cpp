/*
 * Pins down how version texts are read and compared. Firmware versions count by major and minor
 * number only, with a hyphen equal to a point, while application versions count in every part. The
 * tests feed in tables of texts, including malformed ones, which must still give a defined result.
 */
#include "updates/server/QVT_Version_Numbers.h"

#include "updates/UpdateTestSupport.h"

#include <gtest/gtest.h>

namespace
{
struct VersionFileCase
{
    const char* text;
    const char* version;
};

TEST (VersionNumbers, VersionFileGivesTheLeadingMajorAndMinor)
{
    // Both numbers are required, and the text must start with a digit: "2." and " 2.1" give an
    // empty version. A third part is dropped, but the separator stays as written, so "2-1" is not
    // turned into "2.1".
    const VersionFileCase cases[] = {
        { "2.1.5\n", "2.1" }, { "2-1", "2-1" }, { "1.10\r\n", "1.10" }, { "12.345 notes", "12.345" },
        { "v2.1", "" },       { " 2.1", "" },   { "2.", "" },           { "2", "" },
        { ".5", "" },         { "", "" },       { "2_1", "" },          { "2..1", "" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (QVT_Version_Numbers::readVersionFile (bytesOf (c.text)), juce::String (c.version)) << c.text;
}

struct FirmwareCase
{
    const char* installed;
    const char* newest;
    bool older;
    bool same; // equal by major and minor number
};

TEST (VersionNumbers, FirmwareComparesMajorAndMinorAsNumbers)
{
    const FirmwareCase cases[] = {
        { "1.9", "1.10", true, false }, // numbers, not text
        { "2.0", "1.10", false, false },
        { "2.0", "1.12", false, false },
        { "1-9", "1.9", false, true }, // a hyphen is a point
        { "1.2", "1-4", true, false },
        { "-", "0.1", true, false }, // unset counts as 0.0
        { "-", "0.0", false, true },
        { "1.2.5", "1.2", false, true }, // further parts are ignored
        { "1.2", "1.2.9", false, true },
        { "1.4", "2.0", true, false },
        { "3.1", "3.1", false, true },
        { "x", "1.0", true, false },
        { "99999999999999.0", "1.0", false, false }, // an absurd part saturates
    };

    for (const auto& c : cases)
    {
        EXPECT_EQ (QVT_Version_Numbers::isOlderFirmware (c.installed, c.newest), c.older)
            << c.installed << " against " << c.newest;
        // Checked apart from the order above, because a newer installed version, such as 2.0
        // against 1.10, is neither older nor the same.
        EXPECT_EQ (QVT_Version_Numbers::isSameFirmware (c.installed, c.newest), c.same)
            << c.installed << " against " << c.newest;
    }
}

struct ApplicationCase
{
    const char* latest;
    int sign; // of latest compared with 2.8.7
};

TEST (VersionNumbers, ApplicationComparesEveryPartAsANumber)
{
    const ApplicationCase cases[] = {
        { "2.9.0", 1 }, { "3", 1 },         { "2.8.7", 0 },     { "1.9.9", -1 },    { "2.8.10", 1 },
        { "2.8", -1 },  { "2.9.0\r\n", 1 }, { "2.8.8\r\n", 1 }, { " 2.8.7 \n", 0 }, { "v3.0", -1 },
        { "10", 1 },    { "2.8.7.0", 0 },   { "2.8.7.1", 1 },   { "", -1 },
    };

    for (const auto& c : cases)
    {
        const auto result = QVT_Version_Numbers::compareApplicationVersions (c.latest, "2.8.7");
        // Reduces the result to -1, 0 or 1, so the test relies on its sign and not its size: a
        // result of 5 gives 1 - 0 = 1.
        EXPECT_EQ ((result > 0) - (result < 0), c.sign) << juce::String (c.latest).quoted();
    }
}
} // namespace
