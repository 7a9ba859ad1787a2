#pragma once

#include <juce_core/juce_core.h>

#include <vector>

/** How one model's files are laid out on the update server. Every address is
    base + model folder + channel folder + file name, where the channel folder ("/" + channel) is
    left out for "release" by the models that keep their release files in the model folder itself. */
struct QVT_Firmware_Address_Scheme
{
    int modelId;
    const char* modelFolder;
    bool releaseHasChannelFolder;

    /** The firmware files' name prefixes in file-index order, each with its leading "/". */
    std::vector<const char*> filePrefixes;

    /** File names carry the version with every "." replaced by "-". */
    bool dashedVersionInFileNames;
};

/** The server layout of every model, and the addresses built from it. */
namespace QVT_Firmware_Addresses
{
/** One row per model; nullptr for a model id without firmware on the server. */
const QVT_Firmware_Address_Scheme* findScheme (int modelId);

/** base + model folder [+ "/" + channel] + "/VERSION". */
juce::String getVersionFileUrl (const QVT_Firmware_Address_Scheme& scheme, const juce::String& baseUrl,
                                const juce::String& channel);

/** One address per firmware file, in file-index order: base + model folder [+ "/" + channel] +
    prefix + version + ".syx". */
juce::StringArray getFirmwareFileUrls (const QVT_Firmware_Address_Scheme& scheme, const juce::String& baseUrl,
                                       const juce::String& channel, const juce::String& version);

/** The file name of an address: the text after its last "/". */
juce::String fileNameOf (const juce::String& address);

inline constexpr const char* versionFileName = "VERSION";
} // namespace QVT_Firmware_Addresses
