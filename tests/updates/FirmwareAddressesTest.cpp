/*
 * Checks which web addresses a model id leads to. Each case looks up a scheme by model id, then
 * hands that scheme, a base address, a channel and, for the firmware files, a version to the
 * address builders, and compares the whole results. A second test covers ids whose lookup gives
 * null.
 */
#include "updates/server/QVT_Firmware_Addresses.h"

#include <gtest/gtest.h>

namespace
{
const juce::String base ("https://b.example/u");

struct AddressCase
{
    int modelId;
    const char* channel;
    const char* version;
    const char* versionFile;
    std::vector<const char*> firmwareFiles;
};

TEST (FirmwareAddresses, EveryModelBuildsItsVersionAndFirmwareAddresses)
{
    // In these cases the models from 100 to 120 get no channel folder for "release", but the match
    // is exact: "Release" does become a folder. Models 24 to 27 show the channel folder even for
    // "release" and write the version with hyphens, so 1.10.3 ends up as 1-10-3 in three file
    // names.
    const AddressCase cases[] = {
        { 100, "release", "1.2", "/Tovin/Synth/VERSION", { "/Tovin/Synth/tovinsynth_1.2.syx" } },
        { 100, "beta", "1.2", "/Tovin/Synth/beta/VERSION", { "/Tovin/Synth/beta/tovinsynth_1.2.syx" } },
        { 104, "release", "1.10.3", "/Tovin_2.0/Synth/VERSION", { "/Tovin_2.0/Synth/tovinsynth2_1.10.3.syx" } },
        { 102, "alpha", "2.0", "/Tovin/Rhythm/alpha/VERSION", { "/Tovin/Rhythm/alpha/tovinrhythm_2.0.syx" } },
        { 120, "Release", "3.1", "/Wendra/Synth/Release/VERSION", { "/Wendra/Synth/Release/wendrasynth_3.1.syx" } },
        { 24,
          "release",
          "2.1",
          "/Zelka_8/release/VERSION",
          { "/Zelka_8/release/Zelka8_panel_2-1.syx", "/Zelka_8/release/Zelka8_master_2-1.syx",
            "/Zelka_8/release/Zelka8_slave_2-1.syx" } },
        { 25,
          "dev",
          "1.10.3",
          "/Dravik_8/dev/VERSION",
          { "/Dravik_8/dev/Dravik8_panel_1-10-3.syx", "/Dravik_8/dev/Dravik8_master_1-10-3.syx",
            "/Dravik_8/dev/Dravik8_slave_1-10-3.syx" } },
        { 26,
          "release",
          "1.0",
          "/Dravik_S/release/VERSION",
          { "/Dravik_S/release/DravikS_panel_1-0.syx", "/Dravik_S/release/DravikS_master_1-0.syx",
            "/Dravik_S/release/DravikS_slave_1-0.syx" } },
        { 27,
          "boot_patch",
          "1.0",
          "/Zelka_S/boot_patch/VERSION",
          { "/Zelka_S/boot_patch/ZelkaS_panel_1-0.syx", "/Zelka_S/boot_patch/ZelkaS_master_1-0.syx",
            "/Zelka_S/boot_patch/ZelkaS_slave_1-0.syx" } },
    };

    for (const auto& c : cases)
    {
        const auto* scheme = QVT_Firmware_Addresses::findScheme (c.modelId);
        // Stops the test on null, because the lines below dereference the scheme.
        ASSERT_NE (scheme, nullptr) << c.modelId;

        EXPECT_EQ (QVT_Firmware_Addresses::getVersionFileUrl (*scheme, base, c.channel), base + c.versionFile);

        juce::StringArray expected;
        for (const auto* file : c.firmwareFiles)
            expected.add (base + file);

        // The order counts as well: panel, then master, then slave.
        EXPECT_EQ (QVT_Firmware_Addresses::getFirmwareFileUrls (*scheme, base, c.channel, c.version), expected)
            << c.modelId << " " << c.channel;
    }
}

TEST (FirmwareAddresses, OtherMakersHaveNoScheme)
{
    EXPECT_EQ (QVT_Firmware_Addresses::findScheme (-1), nullptr);
    // 101 lies between the known ids 100 and 102, so a lookup by range would fail here.
    EXPECT_EQ (QVT_Firmware_Addresses::findScheme (101), nullptr);
}
} // namespace
