// The update engine's life and state machine: construction, the reactions to its two nodes, the
// start of an update, the instrument's firmware type and connection, and the end of an update.
// The server side, the transfer and the failures are in the other QVT_Updater_*.cpp files.

#include "updates/engine/QVT_Updater.h"

#include "core/shared/QVT_Text_Helpers.h"
#include "core/trees/QVT_Tree_Ids.h"
#include "updates/engine/QVT_Update_Errors.h"
#include "updates/server/QVT_Update_Server.h"
#include "updates/server/QVT_Version_Numbers.h"

namespace Ids = QVT_Tree_Ids;

namespace
{
constexpr int secondMs = 1000;
// The state text in scheduleLoopRepeat() names these 10 seconds, so change both together.
constexpr int loopDelayMs = 10000;
// How long the log of a failed update stays open for late messages before it is written.
constexpr int logWriteDelayMs = 15000;

// Replacement time sources for tests; a null pointer means the system's own.
struct TestTime
{
    QVT_Clock* clock = nullptr;
    QVT_Timer_Source* timers = nullptr;
};

TestTime& testTime()
{
    static TestTime time;
    return time;
}

QVT_Clock& defaultClock() { return testTime().clock != nullptr ? *testTime().clock : QVT_Clock::system(); }

QVT_Timer_Source& defaultTimers()
{
    return testTime().timers != nullptr ? *testTime().timers : QVT_Timer_Source::system();
}

int modelIdOf (const juce::ValueTree& deviceTree)
{
    return QVT_Shared::readLeadingInt (deviceTree.getChildWithName (Ids::discovery)[Ids::modelId].toString());
}
} // namespace

const char* const QVT_Updater::unreachableServerText = "The Update Server is currently unreachable so updates are "
                                                       "disabled.\n\nIs your internet connection working properly?";

// Picks the settings row by the model id in the tree, then passes through the next constructor,
// which adds the default clock and timers, to the last one, which does the work.
QVT_Updater::QVT_Updater (juce::ValueTree tree)
    : QVT_Updater (tree, QVT_Model_Update_Settings::forModel (modelIdOf (tree)))
{
}

QVT_Updater::QVT_Updater (juce::ValueTree tree, const QVT_Model_Update_Settings& settingsToUse)
    : QVT_Updater (tree, settingsToUse, defaultClock(), defaultTimers())
{
}

QVT_Updater::QVT_Updater (juce::ValueTree tree, const QVT_Model_Update_Settings& settingsToUse, QVT_Clock& clockToUse,
                          QVT_Timer_Source& timerSource)
    : settings (settingsToUse)
    , clock (clockToUse)
    , deviceTree (tree)
    , logger (tree.getChildWithName (Ids::updater))
    , tests (tree.getChildWithName (Ids::updater))
    , updateChecker (tree, timerSource)
    , discovery (tree.getChildWithName (Ids::discovery))
    , updaterTree (tree.getChildWithName (Ids::updater))
{
    // The array index is the timer's id, and the callback carries that id to the switch in
    // timerCallback().
    for (int id = 0; id < numTimers; ++id)
        timers[(size_t) id] = timerSource.createTimer ([this, id] { timerCallback (id); });

    // Only to learn early which server answers, so the first version lookup can go out at once.
    checkUpdateServerReachable();

    // This engine and the logger each listen to both nodes: the engine reacts to changes and the
    // logger gets the same notifications.
    updaterTree.addListener (this);
    discovery.addListener (this);
    updaterTree.addListener (&logger);
    discovery.addListener (&logger);
    downloader.setListener (this);
}

QVT_Updater::~QVT_Updater()
{
    // Undoes the constructor's registrations in reverse order, before the members that would
    // receive the callbacks are destroyed.
    downloader.setListener (nullptr);
    discovery.removeListener (&logger);
    updaterTree.removeListener (&logger);
    discovery.removeListener (this);
    updaterTree.removeListener (this);
}

// Affects engines built afterwards without an explicit clock and timer source, since the defaults
// are read at construction. Null pointers bring the system's time back.
void QVT_Updater::useTimeForTesting (QVT_Clock* clockToUse, QVT_Timer_Source* timerSource)
{
    testTime() = { clockToUse, timerSource };
}

bool QVT_Updater::checkUpdateServerReachable() { return QVT_Update_Server::checkUpdateServerReachable(); }

int QVT_Updater::getModelId() const { return modelIdOf (deviceTree); }

juce::String QVT_Updater::getDeviceName() const { return deviceTree[Ids::name].toString(); }

void QVT_Updater::sendToDevice (const juce::MidiMessage& message)
{
    // Without a listener the message is dropped and the caller is not told.
    if (auto* target = listener.get())
        target->sendToDevice (message);
}

void QVT_Updater::updateVersionFileUrl()
{
    acted = true;
    versionText = getVersionFileUrl (QVT_Update_Server::getRememberedBaseUrl(), updaterText (Ids::type));
    // The checker ignores this unless the instrument's state is "Running".
    updateChecker.checkLatestVersion (versionText);
}

//==============================================================================
void QVT_Updater::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    if (tree == discovery)
    {
        if (property == Ids::connected)
        {
            acted = true;
            handleConnectionChange (discoveryText (Ids::connected) == "True");
        }
        else if (property == Ids::firmwareType)
        {
            // In other states the type is just stored; the "Confirmed" state calls
            // handleFirmwareType() itself and reads it then.
            const auto state = getState();
            if (state == "Identifying" || state == "Processing")
                handleFirmwareType();
        }
        else if (awaitingVersionReport && getState() == "Processing")
        {
            // finishOnTheInstalledApplication() found no version earlier; now that one has arrived
            // it runs again and decides.
            if (property == Ids::version)
                finishOnTheInstalledApplication();
            else if (property == Ids::state && discoveryText (Ids::state) == "Updating")
                finishUpdate (true); // its handshake replies are all handed on, and none told a version
        }
        return;
    }

    if (tree != updaterTree || property != Ids::state)
        return;

    acted = true;
    const auto state = getState();

    if (state == "Primed")
    {
        handlePrimed();
    }
    else if (state == "Stopping")
    {
        handleStopping();
    }
    else if (state == "Confirmed")
    {
        // Must be written before handleFirmwareType() reads it, or the engine would go back to
        // "Confirm" and ask again.
        setUpdater (Ids::updateConfirmed, "True");
        handleFirmwareType();
    }
}

void QVT_Updater::timerCallback (int timerId)
{
    switch (timerId)
    {
        case sendTimer:
            sendTick();
            break;
        case secondTimer:
            tickDuration();
            break;
        case timeoutTimer:
            // An expired time-out ends up as error 111.
            setError (QVT_Update_Errors::timedOut);
            break;
        case retryTimer:
            performRetry();
            break;
        case loopTimer:
            // Timers keep firing until stopped, as the seconds count relies on; the loop and log
            // timers are stopped at their first tick so that they act once.
            timer (loopTimer).stop();
            startUpdate();
            break;
        case logTimer:
            timer (logTimer).stop();
            logger.writeLog();
            break;
        default:
            break;
    }
}

// A stop of an instrument that is gone ends on the next turn of the message loop: the device
// manager takes "Stopping" of a disconnected device as its cue to remove it, and must still read
// it when this write reaches it. A connected instrument stops at once, so nothing more is sent.
void QVT_Updater::handleStopping()
{
    if (discoveryText (Ids::connected) == "True")
    {
        finishUpdate (false);
        return;
    }

    juce::MessageManager::callAsync (
        [alive = juce::WeakReference<QVT_Updater> (this)]
        {
            // By this turn the engine may be destroyed, or its state may have moved on from
            // "Stopping"; both cases leave nothing to finish.
            if (auto* engine = alive.get(); engine != nullptr && engine->getState() == "Stopping")
                engine->finishUpdate (false);
        });
}

//==============================================================================
void QVT_Updater::handlePrimed()
{
    if (checkUpdateServerReachable())
    {
        setUpdater (Ids::error, "-");
        // startUpdate() returns without doing anything unless the state is "Starting" or a repeat,
        // so this must come first.
        setState ("Starting");
        startUpdate();
        return;
    }

    juce::Logger::writeToLog ("[QVT_Updater] No update server answers; the update of " + getDeviceName() +
                              " does not start.");
    // The error is written before the state returns to "Waiting", so whoever reacts to that state
    // already finds the reason.
    setUpdater (Ids::error, unreachableServerText);
    setState ("Waiting");
}

void QVT_Updater::startUpdate()
{
    const auto deviceState = discoveryText (Ids::state);

    // "Updating" is accepted as well as "Running", because an instrument keeps that state between
    // looped updates and while a failed update is "Holding".
    if (deviceState != "Running" && deviceState != "Updating")
    {
        setState ("Waiting");
        return;
    }

    const auto state = getState();
    // A loop repeat arrives here with the state text "Update success, repeating in 10 seconds...",
    // hence the search for "repeating".
    if (state != "Starting" && !state.contains ("repeating"))
        return;

    setDiscovery (Ids::state, "Updating");

    // A running log timer means that the previous, failed update's log is still open. It is
    // written now, before startLog() begins the next one.
    if (timer (logTimer).isRunning())
    {
        timer (logTimer).stop();
        logger.writeLog();
    }

    setUpdater (Ids::error, "-");
    setUpdater (Ids::success, "-");
    setUpdater (Ids::sendInterval, getSendInterval (isReflash()));
    setUpdater (Ids::date, QVT_Shared::makeTimeStamp (false));
    logger.startLog (getDeviceName());
    tests.beginTests();
    timer (secondTimer).start (secondMs);
    startVersionDownload();
}

void QVT_Updater::handleFirmwareType()
{
    const auto firmware = discoveryText (Ids::firmwareType);
    // Either the user has confirmed this update or none is required. finishUpdate() resets the
    // first flag, so one confirmation does not carry over to the next update.
    const auto confirmed =
        updaterText (Ids::updateConfirmed) == "True" || updaterText (Ids::requiresConfirmation) == "False";

    if (firmware == "Bootloader")
    {
        if (!confirmed)
        {
            setState ("Confirm");
            return;
        }

        setUpdater (Ids::instruction, "-");

        if (bootloaderRequestsFiles())
        {
            // The state is set before the message goes out, so the engine is already waiting when
            // the bootloader learns of the start.
            setState ("Awaiting request 1");
            sendStartMessage();
        }
        else
        {
            startSendingFile (0);
        }
    }
    else if (firmware == "Application")
    {
        // In "Processing" an application means the instrument has come back after its files. In
        // "Identifying" or "Confirmed" it has yet to enter the bootloader, so it is rebooted.
        // Other states ignore it.
        const auto state = getState();

        if (state == "Processing")
        {
            finishOnTheInstalledApplication();
        }
        else if (state == "Identifying" || state == "Confirmed")
        {
            if (!confirmed)
            {
                setState ("Confirm");
                return;
            }

            // The instrument still runs its application, so getBootloaderInstruction() is later
            // asked for the text of an ordinary update, not of a reflash.
            setUpdater (Ids::reflash, "False");
            rebootToBootloader();
        }
    }
    else if (firmware == "Unidentified")
    {
        setDiscovery (Ids::expectingFirmwareType, "Bootloader");
        setError (QVT_Update_Errors::notResponsive);
    }
}

void QVT_Updater::rebootToBootloader()
{
    stopTimeout();
    juce::MidiMessage reboot;

    // With a reboot message the instrument must go within the time-out. Without one the user
    // switches it off by hand, so no time-out is armed. Either way handleConnectionChange()
    // carries on from "Rebooting".
    if (getRebootMessage (reboot))
    {
        setUpdater (Ids::instruction, "-");
        sendToDevice (reboot);
        startTimeout (QVT_Update_Errors::reboot);
    }
    else
    {
        setUpdater (Ids::instruction, "Please turn your " + getDeviceName() + " off");
    }

    setState ("Rebooting");
}

void QVT_Updater::handleConnectionChange (bool connected)
{
    const auto state = getState();

    // Here a lost connection is progress, not an error. The drop shows how to start the
    // bootloader; the return leads to "Identifying", where the next firmware type report picks the
    // next step.
    if (state == "Rebooting")
    {
        if (connected)
        {
            setState ("Identifying");
            return;
        }

        setDiscovery (Ids::expectingFirmwareType, "Bootloader");
        setUpdater (Ids::instruction, getBootloaderInstruction (isReflash()));
    }
    else if (state == "Up to date")
    {
        if (!connected)
            setState ("Stopping");
    }
    else if (state == "Holding")
    {
        // A failed update starts over when the instrument returns: "Primed" runs handlePrimed(),
        // with its server check, before this call ends.
        if (connected)
            setState ("Primed");
        else
            setUpdater (Ids::instruction, getBootloaderInstruction (isReflash()));
    }
    else if (state == "Processing" || state == "Waiting" || state.contains ("repeating"))
    {
        // The instrument is expected to go and come back, or nothing runs.
    }
    else if (!connected)
    {
        // In the remaining states, such as "Identifying" or "Awaiting request 1", the update
        // depends on the connection, so losing it is an error.
        setDiscovery (Ids::expectingFirmwareType, "Bootloader");
        setError (QVT_Update_Errors::lostConnection);
    }
}

// An application that reports another version than the one installed is not the instrument
// updated (or it did not take the update): it never ends the update as a success, and the "Reboot
// after update" time-out ends it instead. An instrument back on new ports tells its version just
// after its firmware type, once its device has taken it back.
void QVT_Updater::finishOnTheInstalledApplication()
{
    const auto reported = discoveryText (Ids::version);
    const auto installed = updaterText (Ids::version);
    // Say 1.2.0 was installed. A report of "-" waits for the version, 1.2.0 ends the update as a
    // success, and 1.1.0 is logged while the update goes on waiting. If the installed version is
    // "-" there is nothing to compare, and the update succeeds at once.
    awaitingVersionReport = reported == "-" && installed != "-";

    if (awaitingVersionReport)
        return;

    if (installed == "-" || QVT_Version_Numbers::isSameFirmware (reported, installed))
    {
        finishUpdate (true);
        return;
    }

    juce::Logger::writeToLog ("[QVT_Updater] " + getDeviceName() + " came back running " + reported + ", not the " +
                              installed + " installed; the update waits for the instrument it updated.");
}

//==============================================================================
void QVT_Updater::finishUpdate (bool success)
{
    awaitingVersionReport = false;
    setUpdater (Ids::success, success ? "True" : "False");
    tests.reportResult();
    // Reads the retry and re-request counters, so it must run before they are set to 0 below.
    recordStatistics (success);
    logger.logUpdateEnd();

    if (success)
    {
        timer (logTimer).stop();
        logger.writeLog();
    }
    else
    {
        // The instrument's messages of the next moments still belong to this update's log.
        logger.setMidiOnly();
        timer (logTimer).start (logWriteDelayMs);
    }

    versionText.clear();
    firmwareUrls.clear();
    firmwareFiles.clear();
    fileMessages.clear();
    // -1 means that no file is being sent.
    currentFileIndex = -1;
    sendIndex = 0;

    setUpdater (Ids::skippedTicks, 0);
    setUpdater (Ids::reRequests, 0);
    setUpdater (Ids::retries, 0);
    setUpdater (Ids::installDuration, "0s");
    setUpdater (Ids::version, "-");
    setUpdater (Ids::filesDownloaded, 0);
    setUpdater (Ids::updateConfirmed, "False");
    setUpdater (Ids::instruction, "-");
    setDiscovery (Ids::millisecondSendThrottle, 0);

    // Stops the timers that drive an update. The log timer is left out because a failure has just
    // started it above.
    timer (sendTimer).stop();
    timer (secondTimer).stop();
    stopTimeout();
    timer (retryTimer).stop();
    timer (loopTimer).stop();

    if (success)
    {
        setUpdater (Ids::reflash, "False");

        // When a repeat is scheduled, the instrument's state stays "Updating" and the loop timer
        // starts the next update.
        if (!scheduleLoopRepeat())
        {
            setState ("Waiting");
            setDiscovery (Ids::state, "Running");
        }
    }
    else if (getState() == "Stopping")
    {
        setUpdater (Ids::reflash, "False");
        setState ("Waiting");
        setDiscovery (Ids::state, "Running");
    }
    else
    {
        // After a failure the instrument's state is not set back to "Running". "Holding" waits for
        // it to be switched off and on again, and the reflash flag selects the reflash instruction
        // for that.
        setDiscovery (Ids::expectingFirmwareType, "Bootloader");
        setUpdater (Ids::reflash, "True");
        setState ("Holding");
        // Follows the state change and replaces the "-" written above. A connected instrument must
        // first go off; one already gone gets the bootloader instruction directly.
        setUpdater (Ids::instruction, discoveryText (Ids::connected) == "True"
                                          ? "Please turn your " + getDeviceName() + " off"
                                          : getBootloaderInstruction (true));
    }
}

void QVT_Updater::recordStatistics (bool success)
{
    // An update adds to one counter, the most serious that applies: with 1 retry and 3 re-requests
    // it counts as a major recovery and not as a minor one.
    if (!success)
        addToCounter (Ids::failures);
    else if (updaterInt (Ids::retries) > 0)
        addToCounter (Ids::majorRecoveries);
    else if (updaterInt (Ids::reRequests) > 0)
        addToCounter (Ids::minorRecoveries);
    else
        addToCounter (Ids::successes);
}

bool QVT_Updater::scheduleLoopRepeat()
{
    // False tells finishUpdate() to return both nodes to rest itself.
    if (updaterText (Ids::loopUpdate) != "True")
        return false;

    setState ("Update success, repeating in 10 seconds...");
    timer (loopTimer).start (loopDelayMs);
    return true;
}

void QVT_Updater::tickDuration()
{
    // The value is text with a unit: "9s" is read as 9 and written back as "10s".
    const auto addSecond = [this] (const juce::Identifier& property)
    { setUpdater (property, juce::String (updaterInt (property) + 1) + "s"); };

    addSecond (Ids::duration);

    if (installDurationCounting)
        addSecond (Ids::installDuration);
}

//==============================================================================
juce::String QVT_Updater::updaterText (const juce::Identifier& property) const
{
    return updaterTree[property].toString();
}

juce::String QVT_Updater::discoveryText (const juce::Identifier& property) const
{
    return discovery[property].toString();
}

int QVT_Updater::updaterInt (const juce::Identifier& property) const
{
    return QVT_Shared::readLeadingInt (updaterText (property));
}

// Every value is written as text, as the template holds it.
void QVT_Updater::setUpdater (const juce::Identifier& property, const juce::String& value)
{
    // ValueTree calls its listeners before setProperty() returns, and just when the value differs
    // from the old one. A write can therefore re-enter this engine, so the order of writes
    // matters; the null argument means no undo history.
    updaterTree.setProperty (property, value, nullptr);
}

void QVT_Updater::setDiscovery (const juce::Identifier& property, const juce::String& value)
{
    discovery.setProperty (property, value, nullptr);
}

void QVT_Updater::addToCounter (const juce::Identifier& property) { setUpdater (property, updaterInt (property) + 1); }

// Writing "Primed", "Stopping" or "Confirmed" runs that state's handler within this call, so the
// state may have changed again when it returns.
void QVT_Updater::setState (const juce::String& newState) { setUpdater (Ids::state, newState); }

juce::String QVT_Updater::getState() const { return updaterText (Ids::state); }

bool QVT_Updater::isReflash() const { return updaterText (Ids::reflash) == "True"; }
