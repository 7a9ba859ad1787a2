/*
 * Compares the installed and the newest firmware version held in the discovery node and, when the
 * installed one is older, moves the updater node on after a short delay. checkLatestVersion()
 * notes the file name and queues the download; downloadComplete() stores the version it reads. A
 * new latest version and a changed installed version both lead to scheduleIfNewer(), whose timer
 * ends in primeIfIdle().
 */
#include "updates/checker/QVT_Update_Checker.h"

#include "core/trees/QVT_Tree_Ids.h"
#include "updates/server/QVT_Firmware_Addresses.h"
#include "updates/server/QVT_Version_Numbers.h"

namespace
{
const juce::String unset ("-");
} // namespace

QVT_Update_Checker::QVT_Update_Checker (juce::ValueTree deviceTree, QVT_Timer_Source& timers)
    : discovery (deviceTree.getChildWithName (QVT_Tree_Ids::discovery))
    , updater (deviceTree.getChildWithName (QVT_Tree_Ids::updater))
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
    if (discovery[QVT_Tree_Ids::state].toString() != "Running")
        return;

    // Noted before the download is queued, because downloadComplete() accepts a file by this name.
    discovery.setProperty (QVT_Tree_Ids::firmwareVersionFile, QVT_Firmware_Addresses::fileNameOf (versionFileUrl),
                           nullptr);
    downloader->addDownloads (juce::StringArray (versionFileUrl));
}

bool QVT_Update_Checker::isNewerVersionAvailable() const
{
    const auto latest = discovery[QVT_Tree_Ids::latestVersion].toString();
    const auto installed = discovery[QVT_Tree_Ids::version].toString();

    // "-" stands for a version not known yet, which cannot be compared.
    if (latest == unset || installed == unset)
        return false;

    return QVT_Version_Numbers::isOlderFirmware (installed, latest);
}

void QVT_Update_Checker::downloadComplete (const juce::URL& address, juce::MemoryBlock data)
{
    // Drops the reply to an earlier check that asked for a file of another name.
    if (QVT_Firmware_Addresses::fileNameOf (address.toString (true)) !=
        discovery[QVT_Tree_Ids::firmwareVersionFile].toString())
        return;

    const auto version = QVT_Version_Numbers::readVersionFile (data);

    if (version.isEmpty())
        return;

    // A file that says "1-2-0" is stored as "1.2.0".
    discovery.setProperty (QVT_Tree_Ids::latestVersion, version.replace ("-", "."), nullptr);
    scheduleIfNewer();
}

void QVT_Update_Checker::downloadFailed (const juce::URL&, int)
{
    // Also forgets a version found earlier, so isNewerVersionAvailable() is false until a later
    // fetch succeeds.
    discovery.setProperty (QVT_Tree_Ids::latestVersion, unset, nullptr);
}

void QVT_Update_Checker::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    if (tree == discovery && property == QVT_Tree_Ids::version)
        scheduleIfNewer();
}

void QVT_Update_Checker::scheduleIfNewer()
{
    if (isNewerVersionAvailable())
        primeTimer->start (primeDelayMs);
}

void QVT_Update_Checker::primeIfIdle()
{
    // Makes the timer fire once, and makes isPriming() false before listeners hear of "Primed".
    primeTimer->stop();

    if (updater[QVT_Tree_Ids::state].toString() == "Waiting")
        updater.setProperty (QVT_Tree_Ids::state, "Primed", nullptr);
}
