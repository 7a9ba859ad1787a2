/*
 * Plays the instrument's side of a firmware update over virtual MIDI ports, as a small state
 * machine driven by two threads. Rows taught to a SimulatedInstrument recognise each incoming
 * message and answer it under `mutex`, moving through the files, which are split into single
 * messages at construction for comparison. A row does no more than schedule a reboot; `poll`
 * carries it out later, as the clock advances, and plugs in a new instrument running the other
 * firmware. A usual run is `plugIn`, the reboot message, polls until the ports go and return, the
 * start message, the files, then polls again for the restart into the application.
 */
#include "SimulatedBootloader.h"

#include <utility>

namespace
{
constexpr int reportController = 127;
constexpr int handshakeRequest = 0x76;    // 'v'
constexpr int installationEnded = 0x77;   // 'w'
constexpr int installationStarted = 0x78; // 'x', also the host's handshake answer
constexpr int reRequestComing = 0x7A;     // 'z'

// Message types, the first data byte of a framed message: byte 5, right after the model at byte 4.
constexpr int versionType = 0x09;
constexpr int firmwareType = 0x30;
constexpr int fileRequestType = 0x7C;
constexpr int errorReportType = 0x7D;

// Goes out on channel 1, so the handshake request is B0 7F 76.
juce::MidiMessage report (int value) { return juce::MidiMessage::controllerEvent (1, reportController, value); }

// The sizes are compared first, so memcmp does not read past the end of the shorter message.
bool sameBytes (const juce::MidiMessage& a, const juce::MidiMessage& b)
{
    return a.getRawDataSize() == b.getRawDataSize() &&
           std::memcmp (a.getRawData(), b.getRawData(), (size_t) a.getRawDataSize()) == 0;
}

// Cuts after each F7, which can only be a terminator because SysEx data bytes stay below 0x80.
// With messages of 24 bytes, the first F7 is at i = 23, gives a length of 24 and moves `start` to
// 24. Bytes after the last F7 are dropped, and an empty block gives no messages.
std::vector<juce::MidiMessage> split (const juce::MemoryBlock& file)
{
    std::vector<juce::MidiMessage> messages;
    const auto* bytes = static_cast<const juce::uint8*> (file.getData());
    size_t start = 0;

    for (size_t i = 0; i < file.getSize(); ++i)
    {
        if (bytes[i] == 0xF7)
        {
            messages.emplace_back (bytes + start, (int) (i + 1 - start));
            start = i + 1;
        }
    }

    return messages;
}
} // namespace

SimulatedBootloader::SimulatedBootloader (QVT_Virtual_Midi_Port_Layer& portsToUse, QVT_Clock& clockToUse, int modelId,
                                          std::vector<juce::MemoryBlock> fileBlocks, juce::String versionAfterUpdate)
    : ports (portsToUse)
    , clock (clockToUse)
    , protocol (SimulatedModels::forModel (modelId))
    , newVersion (std::move (versionAfterUpdate))
{
    // The order is kept, so a position in `files` is the file index that goes into a request.
    for (const auto& block : fileBlocks)
        files.push_back (split (block));
}

// The rows capture `this` and use the mutex and the counters, so the instrument has to go while
// the other members still exist.
SimulatedBootloader::~SimulatedBootloader() { unplug(); }

juce::MemoryBlock SimulatedBootloader::makeFile (int modelId, int fileIndex, int messages, int size)
{
    juce::MemoryBlock file;

    for (int i = 0; i < messages; ++i)
    {
        // The message index is sent as two 7-bit halves, low half first: message 200 gives 72 and
        // 1.
        std::vector<int> bytes { firmwareType, fileIndex, i & 0x7F, (i >> 7) & 0x7F };

        // The filler depends on message, position and file, so a message taken from the wrong
        // place shows up as a mismatch. A size of 24 pads the data to 18 bytes; a size below 10
        // adds nothing and leaves a message of 10 bytes.
        while ((int) bytes.size() < size - 6) // F0, identifier, model and F7 make 6
            bytes.push_back ((i * 7 + (int) bytes.size() * 3 + fileIndex) & 0x7F);

        const auto message = SimulatedModels::frame (modelId, bytes);
        file.append (message.getRawData(), (size_t) message.getRawDataSize());
    }

    return file;
}

//==============================================================================
void SimulatedBootloader::plugIn (Firmware firmwareToRun)
{
    // Built and taught before the lock is taken: `keptPortIdentifiers` locks the same
    // non-recursive mutex, and the instrument should have its rows before other methods can see
    // it.
    auto fresh = std::make_unique<SimulatedInstrument> (ports, protocol.portName, clock, keptPortIdentifiers());

    if (firmwareToRun == Firmware::application)
        teachApplication (*fresh);
    else
        teachBootloader (*fresh);

    SimulatedModels::acceptCommands (*fresh, protocol.modelId);
    // Runs for every start of the application through `plugIn`, the first one included, and not
    // just after a reboot.
    if (firmwareToRun == Firmware::application && applicationTeach)
        applicationTeach (*fresh);

    const std::lock_guard<std::mutex> lock (mutex);
    instrument = std::move (fresh);
    firmware = firmwareToRun;
    // Only the transfer in progress is forgotten. The installed files, the counters, `reRequested`
    // and what is left of the misbehaviour survive a reboot, so a test can read totals at the end.
    // This is also the one place that clears `awaitingRetry`.
    currentFile = -1;
    position = 0;
    awaitingRetry = false;
    pending = Pending::nothing;
    reappearAtMs = -1.0;
}

void SimulatedBootloader::unplug()
{
    std::unique_ptr<SimulatedInstrument> dropped;
    {
        const std::lock_guard<std::mutex> lock (mutex);
        dropped = std::move (instrument);
        // Cancels a reboot asked for as well as a return already due, so no later `poll` brings
        // the instrument back by itself.
        pending = Pending::nothing;
        reappearAtMs = -1.0;
    }
    // Outside the lock: the instrument waits for a delivery in progress, which may need the lock.
    dropped.reset();
}

// Input first, then output, the order in which `plugIn` passes them on. While unplugged there is
// nothing to keep and the call changes nothing.
void SimulatedBootloader::keepPortsAcrossReboots()
{
    const std::lock_guard<std::mutex> lock (mutex);
    if (instrument != nullptr)
        keptPorts = { instrument->getHostInput().identifier, instrument->getHostOutput().identifier };
}

void SimulatedBootloader::markUpdated()
{
    const std::lock_guard<std::mutex> lock (mutex);
    updated = true;
}

void SimulatedBootloader::whenApplicationStarts (std::function<void (SimulatedInstrument&)> teach)
{
    // Set without the lock, as `plugIn` reads it without the lock: call this on the thread that
    // plugs in and polls.
    applicationTeach = std::move (teach);
}

void SimulatedBootloader::rebootFrom (SimulatedInstrument& running)
{
    const std::lock_guard<std::mutex> lock (mutex);
    rebootingFrom = &running;
    // Needs the mutex held, like the other steps. Its replies are always empty, so nothing is lost
    // by ignoring them here.
    onReboot();
}

std::unique_ptr<SimulatedInstrument> SimulatedBootloader::handOver()
{
    const std::lock_guard<std::mutex> lock (mutex);
    return std::move (instrument);
}

void SimulatedBootloader::whenPortsGoForReboot (std::function<void (Reboot)> hook) { rebootHook = std::move (hook); }

juce::StringArray SimulatedBootloader::getPortIdentifiers() const
{
    const std::lock_guard<std::mutex> lock (mutex);
    if (instrument == nullptr)
        return {};
    return { instrument->getHostInput().identifier, instrument->getHostOutput().identifier };
}

juce::StringArray SimulatedBootloader::keptPortIdentifiers() const
{
    const std::lock_guard<std::mutex> lock (mutex);
    return keptPorts;
}

void SimulatedBootloader::misbehave (Misbehaviour newMisbehaviour)
{
    const std::lock_guard<std::mutex> lock (mutex);
    misbehaviour = newMisbehaviour;
}

// Decides under the lock and acts after releasing it, because waiting for replies, dropping an
// instrument, the hook and `plugIn` may all need the mutex. One call either drops the ports or
// brings them back, not both.
void SimulatedBootloader::poll()
{
    std::unique_ptr<SimulatedInstrument> dropped;
    SimulatedInstrument* takenOver = nullptr;
    auto comeBack = false;
    Reboot reboot {};
    {
        const std::lock_guard<std::mutex> lock (mutex);

        // With a reboot asked for at 1000 ms, the ports go at the first poll from 1100 ms on. The
        // return is counted from that poll, not from the request: dropped at 1150 ms, it is back
        // from 2350 ms on.
        if (pending != Pending::nothing && (instrument != nullptr || rebootingFrom != nullptr) &&
            clock.nowMs() >= pendingSinceMs + settleMs)
        {
            dropped = std::move (instrument);
            takenOver = std::exchange (rebootingFrom, nullptr);
            reappearAs = pending == Pending::rebootToApplication ? Firmware::application : Firmware::bootloader;
            // Set before the instrument returns, so that the `plugIn` that follows already teaches
            // the new version.
            updated = updated || pending == Pending::rebootToApplication;
            pending = Pending::nothing;
            reappearAtMs = clock.nowMs() + rebootMs;
            // Counts from 0 every time the ports go, the restart into the application included,
            // whereas `reboots` counts the reboot messages taken.
            reboot = { portDrops++, reappearAs };
        }
        else if (instrument == nullptr && reappearAtMs >= 0.0 && clock.nowMs() >= reappearAtMs)
        {
            comeBack = true;
        }
    }

    // What it said last (an installation report, say) reaches the host before the ports go.
    if (dropped != nullptr)
        dropped->waitUntilRepliesSent();
    if (takenOver != nullptr)
    {
        takenOver->waitUntilRepliesSent();
        // Owned by another simulation, so it is withdrawn from its ports here rather than
        // destroyed.
        takenOver->withdraw();
    }

    // Has to be read before the reset, which leaves `dropped` null.
    const auto wentForReboot = dropped != nullptr || takenOver != nullptr;
    dropped.reset();

    // The ports are gone and the mutex is free by now, so the hook may call the locking methods of
    // this class.
    if (wentForReboot && rebootHook)
        rebootHook (reboot);

    if (comeBack)
        plugIn (reappearAs);
}

bool SimulatedBootloader::isPluggedIn() const
{
    const std::lock_guard<std::mutex> lock (mutex);
    return instrument != nullptr;
}

bool SimulatedBootloader::waitUntilRepliesSent (int timeoutMs) const
{
    // Only the calling thread replaces the instrument, so it outlives the wait without the lock,
    // which the answers being sent may need.
    const SimulatedInstrument* current = nullptr;
    {
        const std::lock_guard<std::mutex> lock (mutex);
        current = instrument.get();
    }
    // While unplugged there is nothing left to send, which counts as success.
    return current == nullptr || current->waitUntilRepliesSent (timeoutMs);
}

SimulatedBootloader::Firmware SimulatedBootloader::getFirmware() const
{
    const std::lock_guard<std::mutex> lock (mutex);
    return firmware;
}

std::vector<int> SimulatedBootloader::getInstalledFiles() const
{
    const std::lock_guard<std::mutex> lock (mutex);
    return installed;
}

int SimulatedBootloader::getMismatches() const
{
    const std::lock_guard<std::mutex> lock (mutex);
    return mismatches;
}

int SimulatedBootloader::getFirmwareMessagesReceived() const
{
    const std::lock_guard<std::mutex> lock (mutex);
    return firmwareMessages;
}

int SimulatedBootloader::getRebootsTaken() const
{
    const std::lock_guard<std::mutex> lock (mutex);
    return reboots;
}

bool SimulatedBootloader::wasSentAnUpdate() const
{
    const std::lock_guard<std::mutex> lock (mutex);
    // The recorded messages cover a reboot message that was ignored: `reboots` stays 0 then, but
    // the message was recorded first.
    return reboots > 0 || firmwareMessages > 0 || !protocolMessages.empty();
}

std::vector<std::vector<int>> SimulatedBootloader::getProtocolMessages() const
{
    const std::lock_guard<std::mutex> lock (mutex);
    return protocolMessages;
}

//==============================================================================
bool SimulatedBootloader::requestsFiles() const { return protocol.modelId < 100; }

// These models answer the start message with a handshake request and hold back the first file
// request until the host has replied.
bool SimulatedBootloader::answersHandshake() const { return protocol.modelId == 26 || protocol.modelId == 27; }

bool SimulatedBootloader::hasRebootMessage() const
{
    return protocol.modelId != 100 && protocol.modelId != 102 && protocol.modelId != 120;
}

bool SimulatedBootloader::matches (const juce::MidiMessage& message, std::initializer_list<int> data) const
{
    return sameBytes (message, SimulatedModels::frame (protocol.modelId, data));
}

bool SimulatedBootloader::isFirmwareMessage (const juce::MidiMessage& message) const
{
    const auto* bytes = message.getRawData();
    // The length test keeps byte 4 in range. The type at byte 5 is not looked at; telling a wrong
    // message from a right one is left to the comparison in `onFirmwareMessage`.
    return message.isSysEx() && message.getRawDataSize() > 5 && bytes[4] == protocol.modelId;
}

void SimulatedBootloader::teachApplication (SimulatedInstrument& target)
{
    if (hasRebootMessage())
        target.addReply ([this] (const juce::MidiMessage& m) { return matches (m, { 0x7F }); },
                         [this] (const juce::MidiMessage& m)
                         {
                             const std::lock_guard<std::mutex> lock (mutex);
                             record (m);
                             return onReboot();
                         });

    // A copy, since `protocol` refers to a shared constant description and the version answer may
    // differ for this instrument.
    auto running = protocol;

    if (updated)
    {
        // Built afresh rather than assigned over: the framework's move assignment of a message
        // does not free the storage it replaces.
        const auto major = newVersion.upToFirstOccurrenceOf (".", false, false).getIntValue();
        // Both parts are read as whole numbers, so "2.10" gives minor 10, not 1.
        const auto minor = newVersion.fromFirstOccurrenceOf (".", false, false).getIntValue();
        std::vector<juce::MidiMessage> answers;

        // Swaps the version answer and keeps the others in their places; the length test guards
        // the read of byte 5.
        for (const auto& answer : protocol.syncAnswers)
            answers.push_back (answer.getRawDataSize() > 5 && answer.getRawData()[5] == versionType
                                   ? SimulatedModels::frame (protocol.modelId, { versionType, major, minor })
                                   : answer);

        running.syncAnswers = std::move (answers);
    }

    SimulatedModels::teach (target, running, Firmware::application);
}

void SimulatedBootloader::teachBootloader (SimulatedInstrument& target)
{
    // Turns a step into a row's answer that locks, records the message and then runs the step. The
    // steps must therefore not lock the mutex themselves.
    const auto locked = [this] (Replies (SimulatedBootloader::*step)())
    {
        return [this, step] (const juce::MidiMessage& m)
        {
            const std::lock_guard<std::mutex> lock (mutex);
            record (m);
            return (this->*step)();
        };
    };

    target.addReply ([this] (const juce::MidiMessage& m) { return matches (m, { 0x7F }); },
                     locked (&SimulatedBootloader::onReboot));
    target.addReply (
        [this] (const juce::MidiMessage& m) {
            return matches (m, { 0x01, 0x04, 0x01 });
        },
        locked (&SimulatedBootloader::onStart));
    target.addReply ([] (const juce::MidiMessage& m) { return sameBytes (m, report (installationStarted)); },
                     locked (&SimulatedBootloader::onHandshakeAnswer));
    target.addReply ([this] (const juce::MidiMessage& m) { return isFirmwareMessage (m); },
                     [this] (const juce::MidiMessage& m)
                     {
                         const std::lock_guard<std::mutex> lock (mutex);
                         // Firmware messages are counted but not recorded, which keeps
                         // `getProtocolMessages` to the talk around the transfer.
                         return onFirmwareMessage (m);
                     });
    // Any other channel or system message is no part of an update: it is kept, to be seen.
    target.addReply ([] (const juce::MidiMessage& m) { return !m.isSysEx(); },
                     [this] (const juce::MidiMessage& m)
                     {
                         const std::lock_guard<std::mutex> lock (mutex);
                         record (m);
                         return Replies();
                     });

    SimulatedModels::teach (target, protocol, Firmware::bootloader);
}

//==============================================================================
void SimulatedBootloader::record (const juce::MidiMessage& message)
{
    const auto* data = message.getRawData();
    protocolMessages.emplace_back (data, data + message.getRawDataSize());
}

// A second call replaces the reboot that was pending and starts the settling time again.
void SimulatedBootloader::schedule (Pending reboot)
{
    pending = reboot;
    pendingSinceMs = clock.nowMs();
}

SimulatedBootloader::Replies SimulatedBootloader::onReboot()
{
    // Leaves before counting, so an ignored reboot does not show in `getRebootsTaken`.
    if (misbehaviour.ignoresReboot)
        return {};

    ++reboots;
    schedule (Pending::rebootToBootloader);
    return {};
}

SimulatedBootloader::Replies SimulatedBootloader::onStart()
{
    if (misbehaviour.silentAfterStart || !requestsFiles())
        return {};

    if (answersHandshake())
        return { report (handshakeRequest) };

    // The highest index comes first: with three files it asks for 2, and `finishFile` then works
    // down to 0.
    return request ((int) files.size() - 1);
}

SimulatedBootloader::Replies SimulatedBootloader::onHandshakeAnswer() { return request ((int) files.size() - 1); }

// Sets what is expected before the request goes out, so the host's first message is compared with
// position 0. Asking again for the same file starts it over in the same way.
SimulatedBootloader::Replies SimulatedBootloader::request (int fileIndex)
{
    currentFile = fileIndex;
    position = 0;
    fileIntact = true;
    return { SimulatedModels::frame (protocol.modelId, { fileRequestType, fileIndex }) };
}

SimulatedBootloader::Replies SimulatedBootloader::onFirmwareMessage (const juce::MidiMessage& message)
{
    ++firmwareMessages;

    // The streaming bootloaders take file 0 from its first message on, unasked.
    if (!requestsFiles() && currentFile < 0 && !awaitingRetry)
    {
        currentFile = 0;
        position = 0;
        fileIntact = true;
    }

    // After its error report the bootloader drops what still comes until it is rebooted.
    if (awaitingRetry)
        return {};

    if (currentFile < 0 || currentFile >= (int) files.size())
    {
        ++mismatches;
        return {};
    }

    const auto& file = files[(size_t) currentFile];

    // The position is tested first, which keeps the index in range.
    if (position >= (int) file.size() || !sameBytes (message, file[(size_t) position]))
    {
        ++mismatches;
        fileIntact = false;
    }

    // Advances after a mismatch too. A corrupted message costs one mismatch, but a lost one shifts
    // all that follow and leaves a file of 10 messages waiting at position 9.
    ++position;

    // Position 1 means the first message was just taken, so a transfer gets at most one report.
    // With `corruptedReports` at 2, two transfers of the file fail and the third goes through.
    if (misbehaviour.corruptedReportFile == currentFile && misbehaviour.corruptedReports > 0 && position == 1)
    {
        --misbehaviour.corruptedReports;
        awaitingRetry = true;
        return { SimulatedModels::frame (protocol.modelId, { errorReportType, 5, 2, 1 }) };
    }

    return position == (int) file.size() ? finishFile() : Replies();
}

SimulatedBootloader::Replies SimulatedBootloader::finishFile()
{
    // Kept aside because `currentFile` is cleared next and `request` may set it again.
    const auto file = currentFile;
    currentFile = -1;

    // The first pass returns before the file is listed as installed, so a file sent twice is
    // listed once, after its second pass.
    if (requestsFiles() && misbehaviour.reRequestFile == file && !reRequested)
    {
        reRequested = true;

        if (misbehaviour.silentAfterReRequestReport)
            return { report (reRequestComing) };

        Replies replies { report (reRequestComing) };
        replies.push_back (request (file).front());
        return replies;
    }

    // A damaged file is left out of the list, but the reports and the next request go on as usual.
    if (fileIntact)
        installed.push_back (file);

    if (!requestsFiles())
    {
        if (!misbehaviour.staysInBootloader)
            schedule (Pending::rebootToApplication);
        return {};
    }

    // This case and the next return without asking for another file or scheduling a restart, so
    // the update stops here for the host to notice.
    if (misbehaviour.noInstallReportForFile == file)
        return {};

    if (misbehaviour.noInstallEndForFile == file)
        return { report (installationStarted) };

    // The reports and the next request leave as one batch, in this order. With three files, file 2
    // ends in 'x', 'w' and the request for 1; file 0 ends in 'x', 'w' and a scheduled restart.
    Replies replies { report (installationStarted), report (installationEnded) };

    if (file > 0)
    {
        replies.push_back (request (file - 1).front());
    }
    else if (!misbehaviour.staysInBootloader)
    {
        schedule (Pending::rebootToApplication);
    }

    return replies;
}
