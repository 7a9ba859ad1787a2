// The update engine's server side: the version file, the comparison with the instrument's firmware
// and the firmware files, all fetched by the engine's downloader.

#include "updates/engine/QVT_Updater.h"

#include "core/trees/QVT_Tree_Ids.h"
#include "updates/engine/QVT_Update_Errors.h"
#include "updates/server/QVT_Firmware_Addresses.h"
#include "updates/server/QVT_Firmware_File_Check.h"
#include "updates/server/QVT_Update_Server.h"
#include "updates/server/QVT_Version_Numbers.h"

namespace Ids = QVT_Tree_Ids;

namespace
{
const juce::String downloadingVersion ("Downloading version file...");
const juce::String downloadingFirmware ("Downloading firmware files...");
} // namespace

juce::String QVT_Updater::getVersionFileUrl (const juce::String& baseUrl, const juce::String& channel) const
{
    if (const auto* scheme = QVT_Firmware_Addresses::findScheme (settings.modelId))
        return QVT_Firmware_Addresses::getVersionFileUrl (*scheme, baseUrl, channel);

    return {};
}

juce::StringArray QVT_Updater::getFirmwareFileUrls (const juce::String& baseUrl, const juce::String& channel,
                                                    const juce::String& version) const
{
    if (const auto* scheme = QVT_Firmware_Addresses::findScheme (settings.modelId))
        return QVT_Firmware_Addresses::getFirmwareFileUrls (*scheme, baseUrl, channel, version);

    return {};
}

void QVT_Updater::startVersionDownload()
{
    setState (downloadingVersion);
    versionText = getVersionFileUrl (QVT_Update_Server::getRememberedBaseUrl(), updaterText (Ids::type));
    downloader.addDownloads (juce::StringArray (versionText));
}

void QVT_Updater::startFirmwareDownload()
{
    firmwareFiles.clear();
    setUpdater (Ids::filesDownloaded, 0);
    setState (downloadingFirmware);
    firmwareUrls =
        getFirmwareFileUrls (QVT_Update_Server::getRememberedBaseUrl(), updaterText (Ids::type), versionText);
    downloader.addDownloads (firmwareUrls);
}

// The downloader goes on with its list after an update has ended (stopped, or failed on an earlier
// file); what arrives then belongs to no update and is dropped, so it can never join the files of
// the next one.
void QVT_Updater::downloadComplete (const juce::URL& address, juce::MemoryBlock data)
{
    const auto fileName = QVT_Firmware_Addresses::fileNameOf (address.toString (true));

    if (fileName == QVT_Firmware_Addresses::versionFileName)
    {
        if (getState() == downloadingVersion)
            readVersionFile (data);
        return;
    }

    if (getState() != downloadingFirmware)
        return;

    for (const auto& url : firmwareUrls)
        if (QVT_Firmware_Addresses::fileNameOf (url) == fileName)
            return addFirmwareFile (fileName, std::move (data));
}

void QVT_Updater::readVersionFile (const juce::MemoryBlock& data)
{
    const auto newest = QVT_Version_Numbers::readVersionFile (data);

    if (newest.isEmpty())
    {
        setError (QVT_Update_Errors::invalidVersionFile);
        return;
    }

    versionText = newest;
    setUpdater (Ids::version, newest);

    if (updaterText (Ids::force) == "True" || isReflash() ||
        QVT_Version_Numbers::isOlderFirmware (discoveryText (Ids::version), newest))
        startFirmwareDownload();
    else
        setState ("Up to date");
}

// A file that is not a clean run of SysEx messages never reaches the instrument: it fails the
// download as a broken transfer would.
void QVT_Updater::addFirmwareFile (const juce::String& fileName, juce::MemoryBlock data)
{
    if (const auto code = QVT_Firmware_File_Check::check (data); code != 0)
    {
        setError (QVT_Update_Errors::downloadFailed,
                  "The file " + fileName + " is not a valid firmware file (" + juce::String (code) + ")");
        return;
    }

    firmwareFiles.push_back (std::move (data));
    addToCounter (Ids::filesDownloaded);
}

void QVT_Updater::allDownloadsComplete()
{
    if (getState() != downloadingFirmware || updaterText (Ids::success) != "-" || firmwareUrls.isEmpty() ||
        updaterInt (Ids::filesDownloaded) != firmwareUrls.size() || numFiles() != firmwareUrls.size())
        return;

    if (discoveryText (Ids::connected) == "True")
    {
        setState ("Identifying");

        if (discoveryText (Ids::firmwareType) != "-")
            handleFirmwareType();
        return;
    }

    // Off, or waiting in its bootloader to be switched on: the update goes on when it connects.
    stopTimeout();
    setDiscovery (Ids::expectingFirmwareType, "Bootloader");
    setUpdater (Ids::instruction, getBootloaderInstruction (isReflash()));
    setState ("Rebooting");
}

void QVT_Updater::downloadFailed (const juce::URL&, int statusCode)
{
    const auto state = getState();

    if (state == downloadingVersion || state == downloadingFirmware)
        setError (QVT_Update_Errors::downloadFailed, "HTTP status code: " + juce::String (statusCode));
}
