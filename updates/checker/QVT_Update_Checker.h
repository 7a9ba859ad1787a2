#pragma once

#include "core/time/QVT_Timer_Source.h"
#include "updates/net/QVT_File_Downloader.h"

#include <juce_data_structures/juce_data_structures.h>

/** Learns the newest firmware the update server offers for one instrument, keeps it in the device
    tree's `Discovery` `LatestVersion` next to the instrument's `Version`, and primes an idle update
    engine (`Updater` `State` "Waiting" to "Primed") 500 ms after it finds the instrument older.

    It fetches the version file with a downloader of its own. Everything runs on the message thread. */
class QVT_Update_Checker final : private QVT_File_Downloader::Listener, private juce::ValueTree::Listener
{
public:
    /** `deviceTree` is the instrument's `Device` tree; the timer source drives the 500 ms delay. */
    explicit QVT_Update_Checker (juce::ValueTree deviceTree, QVT_Timer_Source& timers = QVT_Timer_Source::system());
    ~QVT_Update_Checker() override;

    /** Fetches the version file at `versionFileUrl`, only while the instrument is "Running". */
    void checkLatestVersion (const juce::String& versionFileUrl);

    /** True when both versions are known and the instrument's is below the newest. */
    bool isNewerVersionAvailable() const;

    /** True while an update is due to be primed (the instrument was found older). */
    bool isPriming() const { return primeTimer->isRunning(); }

    static constexpr int primeDelayMs = 500;

private:
    void downloadComplete (const juce::URL& address, juce::MemoryBlock data) override;
    void downloadFailed (const juce::URL& address, int statusCode) override;
    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;

    void primeIfIdle();
    void scheduleIfNewer();

    juce::ValueTree discovery;
    juce::ValueTree updater;
    std::unique_ptr<QVT_File_Downloader> downloader;
    std::unique_ptr<QVT_Timer_Source::Timer> primeTimer;

    JUCE_DECLARE_NON_COPYABLE (QVT_Update_Checker)
};
