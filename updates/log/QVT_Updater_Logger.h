#pragma once

#include "core/shared/QVT_Text_Helpers.h"

#include <juce_data_structures/juce_data_structures.h>

#include <functional>

/** The plain-text log of every firmware update: a start line, one line per change of the device's
    `Discovery` and `Updater` properties while the update runs, an end line with the outcome, then
    for a while only the MIDI the instrument sends. Collected in memory and appended to the day's
    file once, at the end, so no file is touched while firmware is sent.

    The engine registers it as a listener of its `Updater` and `Discovery` nodes. Message thread. */
class QVT_Updater_Logger final : public juce::ValueTree::Listener
{
public:
    using Now = std::function<juce::Time()>;

    explicit QVT_Updater_Logger (
        juce::ValueTree updaterNode, const QVT_App_Data_Location& location = QVT_App_Data_Location::system(),
        Now now = [] { return juce::Time::getCurrentTime(); });

    /** Starts a new log for the device named `deviceName`; its first property line is the `State`
        "Logging started..." this call writes. */
    void startLog (const juce::String& deviceName);

    /** Appends the outcome, read from the `Updater` node's `Success`. Logging goes on. */
    void logUpdateEnd();

    /** From now on only `ReceivedMidi` changes are collected. */
    void setMidiOnly();

    /** Ends the log and appends it to the day's file in the folder `LogPath` names ("-" writes
        nothing). A log that cannot be written is reported in the diagnostic output. */
    void writeLog();

    /** The day's log file for the folder `LogPath` resolves to; empty for "-". */
    juce::File logFileFor (juce::Time day);

    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;

private:
    juce::String resolveLogFolder();
    juce::String timeStamp() const;
    bool appendToFile (const juce::File& file, const juce::String& text) const;

    juce::String logText;
    juce::ValueTree updater;
    const QVT_App_Data_Location& location;
    Now now;
    bool logging = false;
    bool midiOnly = false;
};
