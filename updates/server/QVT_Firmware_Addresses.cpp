/*
 * Builds the update server's addresses from a constant table of models. A caller gets its row from
 * `findScheme` and passes it back with a base address and a channel. The version file and the
 * firmware files share `channelFolder`, so both are looked for in the same folder. Parts are
 * joined as they stand: the base must come without a trailing slash, because the model folder
 * begins with one.
 */
#include "updates/server/QVT_Firmware_Addresses.h"

namespace QVT_Firmware_Addresses
{
namespace
{
// clang-format off
const std::vector<QVT_Firmware_Address_Scheme> schemes {
    // model  folder               release in own folder  file prefixes (file index order)                           dashed
    { 100,  "/Tovin/Synth",      false, { "/tovinsynth_" },                                                    false },
    {  25,  "/Dravik_8",         true,  { "/Dravik8_panel_", "/Dravik8_master_", "/Dravik8_slave_" },          true  },
    {  26,  "/Dravik_S",         true,  { "/DravikS_panel_", "/DravikS_master_", "/DravikS_slave_" },          true  },
    {  27,  "/Zelka_S",          true,  { "/ZelkaS_panel_", "/ZelkaS_master_", "/ZelkaS_slave_" },             true  },
    { 104,  "/Tovin_2.0/Synth",  false, { "/tovinsynth2_" },                                                   false },
    { 102,  "/Tovin/Rhythm",     false, { "/tovinrhythm_" },                                                   false },
    { 120,  "/Wendra/Synth",     false, { "/wendrasynth_" },                                                   false },
    {  24,  "/Zelka_8",          true,  { "/Zelka8_panel_", "/Zelka8_master_", "/Zelka8_slave_" },             true  },
};
// clang-format on

juce::String channelFolder (const QVT_Firmware_Address_Scheme& scheme, const juce::String& baseUrl,
                            const juce::String& channel)
{
    // For "release", model 100 stays in "/Tovin/Synth" while model 25 uses "/Dravik_8/release";
    // for "beta", model 100 gets "/Tovin/Synth/beta".
    const auto ownFolder = scheme.releaseHasChannelFolder || channel != "release";
    return baseUrl + scheme.modelFolder + (ownFolder ? "/" + channel : juce::String());
}
} // namespace

const QVT_Firmware_Address_Scheme* findScheme (int modelId)
{
    // The result points into the constant table, so the caller must not delete it.
    for (const auto& scheme : schemes)
        if (scheme.modelId == modelId)
            return &scheme;

    return nullptr;
}

juce::String getVersionFileUrl (const QVT_Firmware_Address_Scheme& scheme, const juce::String& baseUrl,
                                const juce::String& channel)
{
    return channelFolder (scheme, baseUrl, channel) + "/" + versionFileName;
}

juce::StringArray getFirmwareFileUrls (const QVT_Firmware_Address_Scheme& scheme, const juce::String& baseUrl,
                                       const juce::String& channel, const juce::String& version)
{
    const auto folder = channelFolder (scheme, baseUrl, channel);
    // Version "2.1" gives "/Dravik8_panel_2-1.syx" as the first file of model 25, but
    // "/tovinsynth_2.1.syx" for model 100.
    const auto versionInName = scheme.dashedVersionInFileNames ? version.replace (".", "-") : version;
    juce::StringArray urls;

    for (const auto* prefix : scheme.filePrefixes)
        urls.add (folder + prefix + versionInName + ".syx");

    return urls;
}

// A text without any "/" comes back whole.
juce::String fileNameOf (const juce::String& address) { return address.fromLastOccurrenceOf ("/", false, false); }
} // namespace QVT_Firmware_Addresses
