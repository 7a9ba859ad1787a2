// The update engine's conversation with the instrument's bootloader: the handshake, file requests,
// installation and error reports, and the paced sending of a firmware file.

#include "updates/engine/QVT_Updater.h"

#include "core/shared/QVT_Sysex_Helpers.h"
#include "core/shared/QVT_Text_Helpers.h"
#include "core/trees/QVT_Tree_Ids.h"
#include "updates/engine/QVT_Update_Errors.h"

namespace Ids = QVT_Tree_Ids;

namespace
{
// Control change 127 values of the bootloader's reports, and of the engine's handshake answer.
constexpr int reportController = 127;
constexpr int handshakeRequest = 0x76;    // 'v'
constexpr int installationEnded = 0x77;   // 'w'
constexpr int installationStarted = 0x78; // 'x', also the handshake answer
constexpr int reRequestComing = 0x7A;     // 'z'

// SysEx type bytes (byte 5) from the bootloader.
constexpr int fileRequestType = 0x7C;
constexpr int errorReportType = 0x7D;

constexpr int transferTypeIndex = 5;
constexpr int requestedIndexByte = 6;

// The engine's own pacing never goes slower than this.
constexpr int slowestSendIntervalMs = 150;
// A tick this much earlier than the interval is skipped.
constexpr int earlyTickToleranceMs = 5;

const juce::String expectingReRequest ("Update error, expecting re-request");

/** F0, the maker's identifier, the model id, `data`, F7. */
juce::MidiMessage makeFrame (int modelId, std::initializer_list<juce::uint8> data)
{
    juce::Array<juce::uint8> body;
    QVT_Shared::writeSysExHeader (body, modelId);
    body.addArray (data);
    return juce::MidiMessage::createSysExMessage (body.getRawDataPointer(), body.size());
}
} // namespace

//==============================================================================
int QVT_Updater::getRequestedFileIndex (const juce::uint8* message, int size) const
{
    // The index must be a data byte: F0, identifier, model, type and index come before the F7.
    if (!settings.requestsFiles || message == nullptr || size <= requestedIndexByte + 1 ||
        message[transferTypeIndex] != fileRequestType)
        return -1;

    return message[requestedIndexByte];
}

bool QVT_Updater::getRebootMessage (juce::MidiMessage& message) const
{
    if (!settings.hasRebootMessage)
        return false;

    message = makeFrame (getModelId(), { 0x7F });
    return true;
}

int QVT_Updater::getInstallTimeout (int fileIndex) const
{
    const auto& timeouts = settings.installTimeoutsMs;
    const auto size = (int) timeouts.size();
    return timeouts[(size_t) (((fileIndex % size) + size) % size)];
}

//==============================================================================
void QVT_Updater::handleIncomingMidi (const juce::MidiMessage& message)
{
    acted = true;
    setReceivedMidi (message);

    // A held update only records what the instrument says, for the log: a bootloader that goes on
    // asking must not end the failed update a second time.
    const auto state = getState();
    if (state == "Waiting" || state == "Holding")
        return;

    if (message.getRawDataSize() >= 3 && message.isController())
    {
        if (message.getControllerNumber() == reportController)
            handleReport (message.getControllerValue());
    }
    else if (message.isSysEx())
    {
        handleSysEx (message);
    }
}

void QVT_Updater::setReceivedMidi (const juce::MidiMessage& message)
{
    setUpdater (Ids::receivedMidi, QVT_Shared::messageBytesToText (message));
}

void QVT_Updater::handleReport (int value)
{
    if (value == handshakeRequest)
    {
        if (answersBootloaderHandshake())
            answerHandshake();
        return;
    }

    // Installation and re-request reports only mean something once a file has been served; before
    // that a control change 127 comes from the instrument's application, not its bootloader.
    if (currentFileIndex < 0)
        return;

    if (value == installationEnded)
    {
        installDurationCounting = false;

        if (currentFileIndex == 0)
            startProcessing();
        else
            setState ("Awaiting request " + juce::String (numFiles() - currentFileIndex + 1));
    }
    else if (value == installationStarted)
    {
        setState ("Installing firmware " + juce::String (numFiles() - currentFileIndex) + " of " +
                  juce::String (numFiles()));
        setUpdater (Ids::installDuration, "0s");
        installDurationCounting = true;
    }
    else if (value == reRequestComing)
    {
        expectReRequest();
    }
}

void QVT_Updater::handleSysEx (const juce::MidiMessage& message)
{
    const auto* bytes = message.getRawData();
    const auto size = message.getRawDataSize();

    if (const auto code = QVT_Shared::checkSysExHeader (bytes, size, getModelId()); code != QVT_Result::ok)
    {
        setError (code);
        return;
    }

    // The header check guarantees the type byte.
    if (bytes[transferTypeIndex] == fileRequestType)
        handleFileRequest (message);
    else if (bytes[transferTypeIndex] == errorReportType)
        handleErrorReport (message);
}

void QVT_Updater::handleFileRequest (const juce::MidiMessage& message)
{
    const auto index = getRequestedFileIndex (message.getRawData(), message.getRawDataSize());
    const auto state = getState();

    if (state == expectingReRequest)
    {
        if (!allowsReRequest())
        {
            setError (QVT_Update_Errors::reRequestsUnsupported);
            return;
        }

        countReRequest();
        startSendingFile (index);
    }
    else if (state == "Confirm")
    {
        setError (QVT_Update_Errors::unexpectedRequest);
    }
    else
    {
        startSendingFile (index);
    }
}

// The instrument has given up on what it was sent: nothing more goes out until it asks for a file
// again, whether or not a retry follows.
void QVT_Updater::handleErrorReport (const juce::MidiMessage& message)
{
    stopTimeout();
    stopSending();

    const auto* bytes = message.getRawData();
    juce::String report;

    if (message.getRawDataSize() > 8)
        report << "Synth responded with error: " << (int) bytes[6] << " - "
               << QVT_Update_Errors::describeDeviceError (bytes[6]) << " State: " << (int) bytes[7]
               << " Chip: " << (int) bytes[8];

    if (!tryAutoRetry())
        setError (QVT_Update_Errors::deviceError, report);
}

void QVT_Updater::countReRequest() { addToCounter (Ids::reRequests); }

//==============================================================================
void QVT_Updater::sendStartMessage()
{
    sendToDevice (makeFrame (getModelId(), { 0x01, 0x04, 0x01 }));

    if (awaitsFirstRequest())
        startTimeout (QVT_Update_Errors::request);
}

void QVT_Updater::answerHandshake()
{
    sendToDevice (juce::MidiMessage::controllerEvent (1, reportController, installationStarted));
    startTimeout (QVT_Update_Errors::request);
}

void QVT_Updater::startSendingFile (int index)
{
    // A negative index comes from a request the model cannot read; it names no downloaded file.
    if (index < 0 || index > numFiles())
    {
        setError (QVT_Update_Errors::fileNotDownloaded);
        return;
    }

    stopTimeout();
    setState ("Sending firmware " + juce::String (numFiles() - index) + " of " + juce::String (numFiles()));

    if (index == numFiles())
    {
        setError (QVT_Update_Errors::noFilesBuffered);
        return;
    }

    sendIndex = 0;

    // A re-request of the same file sends the messages already split, from the first.
    if (index != currentFileIndex)
    {
        fileMessages.clearQuick();
        currentFileIndex = index;

        if (const auto code = QVT_Shared::splitSysExMessages (firmwareFiles[(size_t) index], fileMessages);
            code != QVT_Result::ok)
        {
            fileMessages.clear();
            setError (code);
            return;
        }
    }

    const auto interval = updaterInt (Ids::sendInterval);
    setDiscovery (Ids::millisecondSendThrottle, interval);
    timer (sendTimer).start (interval);
}

void QVT_Updater::sendTick()
{
    if (shouldSkipTick())
        return;

    const auto count = fileMessages.size();

    if (sendIndex < count)
    {
        if (const auto message = tests.applyTests (fileMessages, currentFileIndex, sendIndex))
            sendToDevice (*message);

        ++sendIndex;
        setUpdater (Ids::sendProgress, juce::String (100.0 * sendIndex / count, 1));
    }

    if (sendIndex < count)
        return;

    timer (sendTimer).stop();

    if (waitsForInstallation())
        startTimeout (QVT_Update_Errors::installationEnd);
    else
        startProcessing();
}

bool QVT_Updater::shouldSkipTick()
{
    const auto now = (juce::uint32) (juce::int64) clock.nowMs();
    const auto earliest = updaterInt (Ids::sendInterval) - earlyTickToleranceMs;

    if (earliest <= 0 || now - lastTickTime >= (juce::uint32) earliest)
    {
        lastTickTime = now;
        return false;
    }

    setUpdater (Ids::skipTick, "Tick skipped at: " + QVT_Shared::makeTimeStamp (true));
    slowDownSending();
    return true;
}

void QVT_Updater::slowDownSending()
{
    const auto interval =
        juce::jmin (slowestSendIntervalMs, getSendInterval (isReflash()) + updaterInt (Ids::skippedTicks) + 1);
    timer (sendTimer).start (interval);
    addToCounter (Ids::skippedTicks);
    setUpdater (Ids::sendInterval, interval);
}

void QVT_Updater::stopSending()
{
    timer (sendTimer).stop();
    sendIndex = 0;
    setUpdater (Ids::sendProgress, "0.0");
    setDiscovery (Ids::millisecondSendThrottle, 0);
}

void QVT_Updater::expectReRequest()
{
    timer (sendTimer).stop();
    setState (expectingReRequest);
    startTimeout (QVT_Update_Errors::reRequest);
}

void QVT_Updater::startProcessing()
{
    setDiscovery (Ids::millisecondSendThrottle, 0);
    setDiscovery (Ids::expectingFirmwareType, "Application");
    setState ("Processing");
    startTimeout (QVT_Update_Errors::rebootAfterUpdate);
}
