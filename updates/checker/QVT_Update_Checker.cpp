#include "updates/checker/QVT_Update_Checker.h"

#include "updates/server/QVT_Firmware_Addresses.h"
#include "updates/server/QVT_Version_Numbers.h"

namespace
{
const juce::Identifier discoveryType ("Discovery");
const juce::Identifier updaterType ("Updater");
const juce::Identifier stateId ("State");
const juce::Identifier versionId ("Version");
const juce::Identifier latestVersionId ("LatestVersion");
const juce::Identifier firmwareVersionFileId ("FirmwareVersionFile");

const juce::String unset ("-");
} // namespace

QVT_Update_Checker::QVT_Update_Checker (juce::ValueTree deviceTree, QVT_Timer_Source& timers)
    : discovery (deviceTree.getChildWithName (discoveryType))
    , updater (deviceTree.getChildWithName (updaterType))
    , downloader (std::make_unique<QVT_File_Downloader>())
    , primeTimer (timers.createTimer ([this] { primeIfIdle(); }))
{
    discovery.addListener (this);
    downloader->setListener (this);
}

QVT_Update_Checker::~QVT_Update_Checker()
{
    downloader->setListener (nullptr);
    downloader = nullptr;
    discovery.removeListener (this);
    primeTimer = nullptr;
}

void QVT_Update_Checker::checkLatestVersion (const juce::String& versionFileUrl)
{
    if (discovery[stateId].toString() != "Running")
        return;

    discovery.setProperty (firmwareVersionFileId, QVT_Firmware_Addresses::fileNameOf (versionFileUrl), nullptr);
    downloader->addDownloads (juce::StringArray (versionFileUrl));
}

bool QVT_Update_Checker::isNewerVersionAvailable() const
{
    const auto latest = discovery[latestVersionId].toString();
    const auto installed = discovery[versionId].toString();

    if (latest == unset || installed == unset)
        return false;

    return QVT_Version_Numbers::isOlderFirmware (installed, latest);
}

void QVT_Update_Checker::downloadComplete (const juce::URL& address, juce::MemoryBlock data)
{
    if (QVT_Firmware_Addresses::fileNameOf (address.toString (true)) != discovery[firmwareVersionFileId].toString())
        return;

    const auto version = QVT_Version_Numbers::readVersionFile (data);

    if (version.isEmpty())
        return;

    discovery.setProperty (latestVersionId, version.replace ("-", "."), nullptr);
    scheduleIfNewer();
}

void QVT_Update_Checker::downloadFailed (const juce::URL&, int)
{
    discovery.setProperty (latestVersionId, unset, nullptr);
}

void QVT_Update_Checker::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    if (tree == discovery && property == versionId)
        scheduleIfNewer();
}

void QVT_Update_Checker::scheduleIfNewer()
{
    if (isNewerVersionAvailable())
        primeTimer->start (primeDelayMs);
}

void QVT_Update_Checker::primeIfIdle()
{
    primeTimer->stop();

    if (updater[stateId].toString() == "Waiting")
        updater.setProperty (stateId, "Primed", nullptr);
}
