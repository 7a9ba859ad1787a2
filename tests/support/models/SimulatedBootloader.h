#pragma once

#include "support/models/SimulatedModels.h"

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

/** An instrument that can be updated, on virtual ports: it runs its application until it is sent
    into its bootloader, drops its ports and comes back on new ones as a rebooted instrument does,
    takes the firmware files and, after the last one, restarts with the new firmware version.

    Its bootloader follows the model's protocol: the Zelka and Dravik bootloaders take the start
    message (the 5S models first shake hands with control change 127 'v', answered by 'x'), ask for
    each file from the highest index down and report each installation ('x', then 'w'); the Tovin
    and Wendra bootloaders take file 0 unasked. Every firmware message is checked against the served
    file. On request it misbehaves: no answer, a corrupted-packet report, a re-request.

    Messages arrive on the host's send thread; everything else (the reboot itself included) is done
    on the test thread by `poll`, as driven time passes. */
class SimulatedBootloader
{
public:
    using Firmware = SimulatedModels::Firmware;

    struct Misbehaviour
    {
        bool ignoresReboot = false;     // takes the reboot message and stays as it is
        bool silentAfterStart = false;  // takes the start message and asks for nothing
        bool staysInBootloader = false; // after the last file it never comes back
        int noInstallReportForFile = -1;
        int noInstallEndForFile = -1; // reports that the installation started, never that it ended

        /** After this file: 'z', then the same request again (once), unless it stays silent. */
        int reRequestFile = -1;
        bool silentAfterReRequestReport = false;

        /** After the first message of this file: an error report (code 5, a corrupted packet),
            as many times as `corruptedReports` (once per transfer of that file). */
        int corruptedReportFile = -1;
        int corruptedReports = 0;
    };

    /** Files in file-index order; `newVersion` ("major.minor") is what the application reports
        once the update is installed. */
    SimulatedBootloader (QVT_Virtual_Midi_Port_Layer& ports, QVT_Clock& clock, int modelId,
                         std::vector<juce::MemoryBlock> files, juce::String newVersion);
    ~SimulatedBootloader();

    /** Appears on its ports running `firmware` (the application reports its original version
        until an update is installed). */
    void plugIn (Firmware firmware);

    /** Drops its ports at once (unplugged, or switched off). */
    void unplug();

    void misbehave (Misbehaviour newMisbehaviour);

    /** As one updated before: from its next start on, its application reports the new version. */
    void markUpdated();

    /** One reboot of the instrument: the how-many-th it takes (from 0) and what it comes back as. */
    struct Reboot
    {
        int index;
        Firmware comingBackAs;
    };

    /** Teaches every application it starts after a reboot more than the update needs: the answers
        of an instrument a librarian talks to, say. Called after the update's own rows. */
    void whenApplicationStarts (std::function<void (SimulatedInstrument&)> teach);

    /** Takes over an instrument of its model that runs its application in another simulation (one
        taught all a librarian asks) and was just sent the reboot message: it drops `running`'s
        ports as its own reboot does and comes back in its bootloader. Any thread; `running` must
        stay until the ports go. */
    void rebootFrom (SimulatedInstrument& running);

    /** Teaches `instrument` its application as it runs now (on the new version once updated),
        with the update's rows: another simulation of it, plugged in anew. Test thread. */
    void teachApplication (SimulatedInstrument& instrument);

    /** Hands over the instrument it runs now, which it no longer drives; the rows it taught it
        still call it, so it must outlive it. */
    std::unique_ptr<SimulatedInstrument> handOver();

    /** Called on the polling thread each time the instrument's ports go for a reboot, before it
        comes back: the moment to switch on another instrument of the model beside it, say. */
    void whenPortsGoForReboot (std::function<void (Reboot)> hook);

    /** From now on it comes back from each reboot on the ports it has now, as a platform that hands
        a returning instrument its old port identifiers reports it; otherwise on fresh ones. */
    void keepPortsAcrossReboots();

    /** Carries out a pending reboot: drops the ports `settleMs` after it was asked for (once its
        last replies are out) and comes back `rebootMs` of driven time later. Call it as time
        advances. */
    void poll();

    bool isPluggedIn() const;
    /** The identifiers of its input and output as the host sees them; empty while unplugged. */
    juce::StringArray getPortIdentifiers() const;
    /** Waits (real time, at most `timeoutMs`) until what it answered so far has been handed to the
        host's input. Call it from the thread that plugs it in, polls and unplugs it. */
    bool waitUntilRepliesSent (int timeoutMs = 5000) const;
    Firmware getFirmware() const;

    /** File indexes whose every message arrived intact, in the order they were installed. */
    std::vector<int> getInstalledFiles() const;

    /** Firmware messages that differed from the served file at their position, or came unasked. */
    int getMismatches() const;
    int getFirmwareMessagesReceived() const;
    int getRebootsTaken() const;

    /** Whether it was sent anything of an update: a reboot, start or firmware message. */
    bool wasSentAnUpdate() const;

    /** Every message the instrument received that was neither a firmware message nor part of the
        connection handshake, as bytes, in order. */
    std::vector<std::vector<int>> getProtocolMessages() const;

    /** A firmware file of `messages` SysEx messages of `size` bytes each, for model `modelId`. */
    static juce::MemoryBlock makeFile (int modelId, int fileIndex, int messages, int size = 24);

    static constexpr double rebootMs = 1200.0;

    /** How long after the reason to reboot the ports go. */
    static constexpr double settleMs = 100.0;

private:
    enum class Pending
    {
        nothing,
        rebootToBootloader,
        rebootToApplication
    };

    using Replies = std::vector<juce::MidiMessage>;

    juce::StringArray keptPortIdentifiers() const;
    void teachBootloader (SimulatedInstrument& instrument);

    // Reply-thread side, under `mutex`.
    Replies onReboot();
    Replies onStart();
    Replies onHandshakeAnswer();
    Replies onFirmwareMessage (const juce::MidiMessage& message);
    Replies finishFile();

    /** Asks for a file and expects its messages from the first. */
    Replies request (int fileIndex);
    void record (const juce::MidiMessage& message);
    void schedule (Pending reboot);

    bool requestsFiles() const;
    bool answersHandshake() const;
    bool hasRebootMessage() const;
    bool isFirmwareMessage (const juce::MidiMessage& message) const;
    bool matches (const juce::MidiMessage& message, std::initializer_list<int> data) const;

    QVT_Virtual_Midi_Port_Layer& ports;
    QVT_Clock& clock;
    const SimulatedModels::Protocol& protocol;
    std::vector<std::vector<juce::MidiMessage>> files;
    juce::String newVersion;

    mutable std::mutex mutex;
    std::unique_ptr<SimulatedInstrument> instrument;
    Firmware firmware = Firmware::application;
    bool updated = false;
    Misbehaviour misbehaviour;
    juce::StringArray keptPorts; // input and output identifiers; empty: fresh ports at each start
    Pending pending = Pending::nothing;
    double pendingSinceMs = 0.0;
    double reappearAtMs = -1.0;
    Firmware reappearAs = Firmware::application;

    int currentFile = -1;
    int position = 0;
    bool fileIntact = true;
    bool awaitingRetry = false;
    bool reRequested = false;
    std::vector<int> installed;
    int mismatches = 0;
    int firmwareMessages = 0;
    int reboots = 0;
    int portDrops = 0;
    std::function<void (Reboot)> rebootHook;
    std::function<void (SimulatedInstrument&)> applicationTeach;
    SimulatedInstrument* rebootingFrom = nullptr; // another simulation's instrument, taken over
    std::vector<std::vector<int>> protocolMessages;
};
