// The update engine's failures: the one error routine, the time-out that guards every wait for the
// instrument, the automatic retries, and the model decisions about re-requests and instructions.

#include "updates/engine/QVT_Updater.h"

#include "core/shared/QVT_Text_Helpers.h"
#include "core/trees/QVT_Tree_Ids.h"
#include "updates/engine/QVT_Update_Errors.h"

#include <regex>

namespace Ids = QVT_Tree_Ids;

namespace
{
constexpr int maxRetries = 4;
constexpr int retryDelayMs = 3000;
} // namespace

void QVT_Updater::setError (int code, const juce::String& extra)
{
    const auto description =
        code == QVT_Update_Errors::timedOut
            ? "Timed out at stage: " + updaterText (Ids::timeoutId) + " after " + updaterText (Ids::timeoutDuration)
            : QVT_Update_Errors::describe (code);

    auto text = "Error code: " + juce::String (code) + " - " + description;

    if (extra.isNotEmpty())
        text << "\n" << extra;

    juce::Logger::writeToLog ("[QVT_Updater] " + getDeviceName() + ": " + text.replace ("\n", " | "));
    setUpdater (Ids::error, text);
    finishUpdate (false);
}

void QVT_Updater::startTimeout (int id)
{
    if (timer (timeoutTimer).isRunning())
        stopTimeout();

    const auto stage = QVT_Update_Errors::stageOf (id);
    auto durationMs = stage.durationMs;
    juce::String name (stage.name);

    switch (id)
    {
        case QVT_Update_Errors::reboot:
        case QVT_Update_Errors::rebootAfterUpdate:
            durationMs = getRebootTimeout();
            break;
        case QVT_Update_Errors::request:
            durationMs = getRequestTimeout();
            break;
        case QVT_Update_Errors::installationEnd:
            durationMs = getInstallTimeout (currentFileIndex);
            if (currentFileIndex >= 0)
                name << " (Step " << (numFiles() - currentFileIndex) << ")";
            break;
        default:
            break;
    }

    if (durationMs <= 0)
        return;

    setUpdater (Ids::timeoutId, name + " - " + QVT_Shared::makeTimeStamp (true));
    setUpdater (Ids::timeoutDuration, juce::String (durationMs) + "ms");
    timer (timeoutTimer).start (durationMs);
}

void QVT_Updater::stopTimeout()
{
    if (!timer (timeoutTimer).isRunning())
        return;

    timer (timeoutTimer).stop();
    setUpdater (Ids::timeoutId, "Stopped - " + QVT_Shared::makeTimeStamp (true));
    setUpdater (Ids::timeoutDuration, "-");
}

bool QVT_Updater::tryAutoRetry()
{
    if (!allowsAutoRetry() || updaterText (Ids::retry) != "True" || updaterInt (Ids::retries) >= maxRetries)
        return false;

    setState ("Update failed, retrying...");
    timer (retryTimer).start (retryDelayMs);
    return true;
}

// The files, the confirmation and the counters stay: once back in its bootloader the instrument is
// taken through the transfer again. Sending stays stopped until it asks for a file.
void QVT_Updater::performRetry()
{
    timer (retryTimer).stop();
    addToCounter (Ids::retries);
    rebootToBootloader();
}

//==============================================================================
// A bootloader from version 1.2 on serves re-requests; the version is compared as a whole, so 2.0
// is newer than 1.2.
bool QVT_Updater::allowsReRequest() const
{
    using ReRequestPolicy = QVT_Model_Update_Settings::ReRequests;

    if (settings.reRequests != ReRequestPolicy::servedFromBootloader1_2)
        return settings.reRequests == ReRequestPolicy::served;

    const auto text = updaterText (Ids::bootloaderVersion).toStdString();
    std::smatch match;

    if (!std::regex_search (text, match, std::regex ("([0-9]+)[.]([0-9]+)")))
        return false;

    const auto major = QVT_Shared::readLeadingInt (juce::String (match[1].str()));
    const auto minor = QVT_Shared::readLeadingInt (juce::String (match[2].str()));
    return major > 1 || (major == 1 && minor >= 2);
}

juce::String QVT_Updater::getBootloaderInstruction (bool reflash) const
{
    if (reflash || settings.instructionShown == QVT_Model_Update_Settings::Instruction::always)
        return settings.bootloaderInstruction;

    return "-";
}
