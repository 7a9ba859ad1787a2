#pragma once

#include "core/time/QVT_Clock.h"
#include "core/time/QVT_Timer_Source.h"
#include "updates/checker/QVT_Update_Checker.h"
#include "updates/engine/QVT_Model_Update_Settings.h"
#include "updates/log/QVT_Updater_Logger.h"
#include "updates/log/QVT_Updater_Tests.h"
#include "updates/net/QVT_File_Downloader.h"

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_data_structures/juce_data_structures.h>

#include <array>

/** The firmware-update engine of one instrument. Its visible state is the device tree's `Updater`
    node, which others steer by writing its `State` ("Primed", "Confirmed", "Stopping"); it also
    reads and writes a few `Discovery` properties. One update: probe the update server, fetch the
    version file and compare, fetch the firmware files, bring the instrument into its bootloader,
    serve its file requests with paced SysEx messages, wait for it to come back running the new
    firmware, and record the outcome. A failure holds the engine until the instrument reconnects.

    The model's settings row decides everything in which the models differ; the model classes of
    QVT_Model_Updaters.h choose the row. Everything runs on the message thread. */
class QVT_Updater : private juce::ValueTree::Listener, private QVT_File_Downloader::Listener
{
public:
    /** How the engine reaches its instrument. Held by weak reference, so a destroyed device is
        never called. */
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void sendToDevice (const juce::MidiMessage& message) = 0;

    private:
        JUCE_DECLARE_WEAK_REFERENCEABLE (Listener)
    };

    /** The engine of the tree's model (its `Discovery` `ModelId`), on the program's clock and
        timers, or on those set with `useTimeForTesting`. */
    explicit QVT_Updater (juce::ValueTree deviceTree);

    /** The engine with the settings of `settings`, on the given clock and timers, which must
        outlive it. */
    QVT_Updater (juce::ValueTree deviceTree, const QVT_Model_Update_Settings& settings, QVT_Clock& clock,
                 QVT_Timer_Source& timers);

    ~QVT_Updater() override;

    void setListener (Listener* newListener) { listener = newListener; }

    /** True until the engine first does anything: a change of its `State` or of the instrument's
        connection, a message or a version lookup handed to it, or its checker priming an update.
        Until then it holds nothing a newly made engine would not. */
    bool isAsMade() const { return !acted && !updateChecker.isPriming(); }

    /** One message from the instrument while the device is "Updating": the bootloader's handshake,
        file requests, installation and error reports. Anything else is only recorded. */
    virtual void handleIncomingMidi (const juce::MidiMessage& message);

    /** Has the newest firmware version of the model looked up once the device is "Running". */
    virtual void updateVersionFileUrl();

    /** Whether an update server answers; remembers the one that did. */
    static bool checkUpdateServerReachable();

    int getModelId() const;
    juce::String getDeviceName() const;

    /** What `Error` holds after "Primed" when no update server answers. */
    static const char* const unreachableServerText;

    //==============================================================================
    // What the model decides (its settings row).

    virtual int getRequestedFileIndex (const juce::uint8* message, int size) const;
    virtual bool bootloaderRequestsFiles() const { return settings.requestsFiles; }
    virtual juce::String getVersionFileUrl (const juce::String& baseUrl, const juce::String& channel) const;
    virtual juce::StringArray getFirmwareFileUrls (const juce::String& baseUrl, const juce::String& channel,
                                                   const juce::String& version) const;
    virtual bool awaitsFirstRequest() const { return settings.awaitsFirstRequest; }
    virtual bool getRebootMessage (juce::MidiMessage& message) const;
    virtual int getSendInterval (bool /*reflash*/) const { return settings.sendIntervalMs; }
    virtual bool waitsForInstallation() const { return settings.waitsForInstallation; }
    virtual int getRequestTimeout() const { return settings.requestTimeoutMs; }
    virtual int getRebootTimeout() const { return settings.rebootTimeoutMs; }
    virtual int getInstallTimeout (int fileIndex) const;
    virtual bool allowsReRequest() const;
    virtual bool allowsAutoRetry() const { return settings.autoRetry; }
    virtual juce::String getBootloaderInstruction (bool reflash) const;
    virtual bool answersBootloaderHandshake() const { return settings.answersHandshake; }

    //==============================================================================
    /** Tests only: engines built from now on with the one-argument constructor use this clock and
        these timers (nullptr for either: the program's own again). */
    static void useTimeForTesting (QVT_Clock* clock, QVT_Timer_Source* timers);

protected:
    /** The engine with the settings of `settings`, on the program's clock and timers (or those set
        with `useTimeForTesting`). */
    QVT_Updater (juce::ValueTree deviceTree, const QVT_Model_Update_Settings& settings);

    /** Sends through the listener, when there still is one; otherwise the message is dropped. */
    void sendToDevice (const juce::MidiMessage& message);

private:
    enum TimerId
    {
        sendTimer,
        secondTimer,
        timeoutTimer,
        retryTimer,
        loopTimer,
        logTimer,
        numTimers
    };

    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;
    void timerCallback (int timerId);

    // The run: start, instrument side, end.
    void handlePrimed();
    void handleStopping();
    void startUpdate();
    void handleFirmwareType();
    void rebootToBootloader();
    void handleConnectionChange (bool connected);
    /** "Processing" and the application is back: ends the update once it shows it is the
        application installed. */
    void finishOnTheInstalledApplication();
    void finishUpdate (bool success);
    void recordStatistics (bool success);
    bool scheduleLoopRepeat();
    void tickDuration();

    // Server, version file and firmware files.
    void startVersionDownload();
    void startFirmwareDownload();
    void allDownloadsComplete() override;
    void downloadComplete (const juce::URL& address, juce::MemoryBlock data) override;
    void downloadFailed (const juce::URL& address, int statusCode) override;
    void readVersionFile (const juce::MemoryBlock& data);
    void addFirmwareFile (const juce::String& address, juce::MemoryBlock data);

    // The conversation with the bootloader.
    void handleReport (int value);
    void handleSysEx (const juce::MidiMessage& message);
    void handleFileRequest (const juce::MidiMessage& message);
    void handleErrorReport (const juce::MidiMessage& message);
    void sendStartMessage();
    void answerHandshake();
    void startSendingFile (int index);
    void sendTick();
    bool shouldSkipTick();
    void slowDownSending();
    void stopSending();
    void expectReRequest();
    void startProcessing();
    void countReRequest();
    void setReceivedMidi (const juce::MidiMessage& message);

    // Failures, time-outs and retries.
    void setError (int code, const juce::String& extra = {});
    void startTimeout (int timeoutId);
    void stopTimeout();
    bool tryAutoRetry();
    void performRetry();

    // Small readers and writers of the two nodes.
    juce::String updaterText (const juce::Identifier& property) const;
    juce::String discoveryText (const juce::Identifier& property) const;
    int updaterInt (const juce::Identifier& property) const;
    void setUpdater (const juce::Identifier& property, const juce::String& value);
    void setUpdater (const juce::Identifier& property, int value) { setUpdater (property, juce::String (value)); }
    void setDiscovery (const juce::Identifier& property, const juce::String& value);
    void setDiscovery (const juce::Identifier& property, int value) { setDiscovery (property, juce::String (value)); }
    void addToCounter (const juce::Identifier& property);
    void setState (const juce::String& newState);
    juce::String getState() const;
    bool isReflash() const;
    int numFiles() const { return (int) firmwareFiles.size(); }
    QVT_Timer_Source::Timer& timer (int id) { return *timers[(size_t) id]; }

    const QVT_Model_Update_Settings& settings;
    QVT_Clock& clock;

    QVT_File_Downloader downloader;
    juce::String versionText;
    juce::StringArray firmwareUrls;
    std::vector<juce::MemoryBlock> firmwareFiles;
    int currentFileIndex = -1;
    juce::Array<juce::MidiMessage> fileMessages;
    int sendIndex = 0;
    juce::uint32 lastTickTime = 0;
    juce::ValueTree deviceTree;
    juce::WeakReference<Listener> listener;
    bool installDurationCounting = false;
    /** The application came back after the last file and has not yet said its version. */
    bool awaitingVersionReport = false;
    /** See `isAsMade`: every timer, download and log of the engine starts from one of those. */
    bool acted = false;
    QVT_Updater_Logger logger;
    QVT_Updater_Tests tests;
    QVT_Update_Checker updateChecker;
    juce::ValueTree discovery;
    juce::ValueTree updaterTree;
    std::array<std::unique_ptr<QVT_Timer_Source::Timer>, numTimers> timers;

    JUCE_DECLARE_WEAK_REFERENCEABLE (QVT_Updater)
    JUCE_DECLARE_NON_COPYABLE (QVT_Updater)
};
